#include "QtFixture.h"
#include "RecorderWindow.h"

#include "gui/qt/DialogPeer.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

void place(gui::BoxElement& element, double left, double top, double width, double height)
{
    element.Left = left;
    element.Top = top;
    element.Width = width;
    element.Height = height;
}

// A small window like the start window: a label, two option buttons, two command buttons, their
// tab indexes not in the order of the elements.
class DialogPeerTest : public QtFixture {
protected:
    DialogPeerTest()
    {
        auto owned = std::make_unique<RecorderWindow>(*platform, gui::WindowStyle::Dialog, "Dialog", "Nombre de joueurs");
        window = owned.get();
        title = &window->addElement<gui::Label>("Label1", gui::Colour::fromRgb(0x000000),
            gui::Colour::fromRgb(0xF0F0F0), gui::Font { "MS Sans Serif", 13.5 });
        option1 = &window->addElement<gui::OptionButton>("Option1", "Option1");
        option2 = &window->addElement<gui::OptionButton>("Option2", "Option2");
        big = &window->addElement<gui::CommandButton>("Command1", "GAGNE", gui::Font { "Roman", 72 });
        ok = &window->addElement<gui::CommandButton>("Command2", "OK");
        title->Caption = "1 Joueur";
        place(*title, 1200, 480, 1215, 375);
        place(*option1, 600, 600, 255, 255);
        place(*option2, 600, 1560, 255, 255);
        place(*big, 360, 1440, 5535, 2295);
        place(*ok, 960, 2640, 1215, 375);
        big->hasBackground = true;
        big->background = gui::Colour::fromRgb(0xC0FFFF);
        title->tabIndex = 0;
        option2->tabIndex = 1;
        ok->tabIndex = 2;
        option1->tabIndex = 3;
        big->tabIndex = 4;
        ok->onClick = [this] { ++okClicks; };
        platform->load(std::move(owned));
        peer = dynamic_cast<gui::qt::DialogPeer*>(gui::Backend::peer(*window));
        settle();
    }

    template <typename W>
    W* control(const gui::Element& element)
    {
        return peer ? qobject_cast<W*>(peer->control(element)) : nullptr;
    }

    RecorderWindow* window = nullptr;
    gui::Label* title = nullptr;
    gui::OptionButton* option1 = nullptr;
    gui::OptionButton* option2 = nullptr;
    gui::CommandButton* big = nullptr;
    gui::CommandButton* ok = nullptr;
    gui::qt::DialogPeer* peer = nullptr;
    int okClicks = 0;
};

TEST_F(DialogPeerTest, EveryControlIsAQtControlAtItsPixels)
{
    ASSERT_NE(peer, nullptr);
    struct Row {
        const gui::Element* element;
        const char* className;
        QRect geometry;
        const char* text;
    };
    const Row rows[] = {
        { title, "QLabel", QRect(80, 32, 81, 25), "1 Joueur" },
        { option1, "QRadioButton", QRect(40, 40, 17, 17), "Option1" },
        { option2, "QRadioButton", QRect(40, 104, 17, 17), "Option2" },
        { big, "QPushButton", QRect(24, 96, 369, 153), "GAGNE" },
        { ok, "QPushButton", QRect(64, 176, 81, 25), "OK" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element->name());
        QWidget* widget = peer->control(*row.element);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_TRUE(widget->isVisibleTo(gui::qt::QtPlatform::nativeWindow(*window)));
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        EXPECT_EQ(text.toStdString(), row.text);
    }
}

TEST_F(DialogPeerTest, FontsAndTheButtonColour)
{
    auto* label = control<QLabel>(*title);
    auto* gagne = control<QPushButton>(*big);
    auto* okButton = control<QPushButton>(*ok);
    ASSERT_TRUE(label && gagne && okButton);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 13.5);
    EXPECT_DOUBLE_EQ(gagne->font().pointSizeF(), 72);
    EXPECT_FALSE(gagne->font().bold());
    EXPECT_EQ(QFontInfo(gagne->font()).styleHint(), QFont::Serif) << "a serif face stands in for Roman";
    EXPECT_EQ(gagne->palette().color(QPalette::Button), QColor(192, 255, 255));
    EXPECT_NE(okButton->palette().color(QPalette::Button), QColor(192, 255, 255));
    EXPECT_EQ(QFontInfo(okButton->font()).family().toStdString(), "DejaVu Sans") << "the default dialog font";
}

TEST_F(DialogPeerTest, AClickOnACommandButtonRunsItsHandler)
{
    auto* okButton = control<QPushButton>(*ok);
    ASSERT_NE(okButton, nullptr);
    QTest::mouseClick(okButton, Qt::LeftButton);
    EXPECT_EQ(okClicks, 1);
    okButton->setFocus();
    QTest::keyClick(okButton, Qt::Key_Space);
    EXPECT_EQ(okClicks, 2) << "Space presses the focused button";
}

TEST_F(DialogPeerTest, OptionButtonsFollowTheGameAndTheGameFollowsClicks)
{
    auto* radio1 = control<QRadioButton>(*option1);
    auto* radio2 = control<QRadioButton>(*option2);
    ASSERT_TRUE(radio1 && radio2);
    struct Row {
        const char* what;
        std::function<void()> act;
        bool value1;
        bool value2;
    };
    const Row rows[] = {
        { "the game selects Option1", [&] { option1->Value = true; }, true, false },
        { "the player clicks Option2", [&] { QTest::mouseClick(radio2, Qt::LeftButton, {}, QPoint(8, 8)); }, false,
            true },
        { "the player clicks Option2 again", [&] { QTest::mouseClick(radio2, Qt::LeftButton, {}, QPoint(8, 8)); },
            false, true },
        { "the game clears Option2", [&] { option2->Value = false; }, false, false },
        { "the player clicks Option1", [&] { QTest::mouseClick(radio1, Qt::LeftButton, {}, QPoint(8, 8)); }, true,
            false },
        { "the player presses Down on Option1", [&] {
             radio1->setFocus();
             QTest::keyClick(radio1, Qt::Key_Down);
         },
            false, true },
        { "the player presses Up on Option2", [&] {
             radio2->setFocus();
             QTest::keyClick(radio2, Qt::Key_Up);
         },
            true, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        EXPECT_EQ(bool(option1->Value), row.value1);
        EXPECT_EQ(bool(option2->Value), row.value2);
        EXPECT_EQ(radio1->isChecked(), row.value1);
        EXPECT_EQ(radio2->isChecked(), row.value2);
    }
}

TEST_F(DialogPeerTest, AClickWhileAMessageBoxIsOpenChangesNothing)
{
    auto* radio2 = control<QRadioButton>(*option2);
    ASSERT_NE(radio2, nullptr);
    option1->Value = true;
    MessageBoxCloser closer;
    QTimer::singleShot(0, [&] { QTest::mouseClick(radio2, Qt::LeftButton, {}, QPoint(8, 8)); });
    platform->messageBox("si, si");
    EXPECT_TRUE(option1->Value);
    EXPECT_FALSE(option2->Value);
    EXPECT_FALSE(radio2->isChecked()) << "the dropped click does not stay on screen";
}

TEST_F(DialogPeerTest, TabOrderFollowsTheTabIndexes)
{
    std::vector<QWidget*> wanted;
    for (const gui::Element* element : { static_cast<gui::Element*>(option2), static_cast<gui::Element*>(ok),
             static_cast<gui::Element*>(option1), static_cast<gui::Element*>(big) })
        wanted.push_back(peer->control(*element));
    // The focus starts at the first control in tab order that can take it.
    EXPECT_EQ(QApplication::focusWidget(), wanted.front());
    // The focus chain from there, without the labels (which take no focus) and the window itself.
    std::vector<QWidget*> chain;
    for (QWidget* w = wanted.front(); chain.size() < wanted.size(); w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            chain.push_back(w);
    }
    EXPECT_EQ(chain, wanted);
}

} // namespace
