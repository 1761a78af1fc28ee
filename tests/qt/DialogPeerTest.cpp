/*
 * Loads a dialog of five elements into the Qt platform and checks the native controls that come
 * out of it: class, pixel rectangle, text, font and button colour. The fixture's constructor fills
 * in the elements, hands the window to the platform and then asks the backend for the window's
 * peer, through which the tests reach each control. Places are given in twips and expected in
 * pixels, 15 twips to the pixel.
 */
#include "QtFixture.h"
#include "duties/RecorderWindow.h"

#include "gui/qt/DialogPeer.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

// Takes left, top, width, height in that order, unlike vormex::PLACE, which wants the height
// first.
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
        // The platform owns the window from here on; the fixture keeps bare pointers to it and its
        // elements, good only while the platform holds the window.
        platform->load(std::move(owned));
        // Asked for after the load. The cast gives null for a peer of another kind, and control()
        // passes that null on instead of crashing.
        peer = dynamic_cast<gui::qt::DialogPeer*>(gui::Backend::peer(*window));
        settle();
    }

    // Null as well when the control is not a W, so a test's null check also proves the control's
    // class.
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
    // Each number is the twips of the constructor divided by 15: the title at (1200, 480), sized
    // 1215 × 375, lands at (80, 32) with 81 × 25 pixels.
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
        // Tells whether the control is hidden, not whether another covers it: option2 and ok lie
        // inside big's rectangle and still count as visible.
        EXPECT_TRUE(widget->isVisibleTo(gui::qt::QtPlatform::nativeWindow(*window)));
        QString text;
        // Radio and push buttons share QAbstractButton's text, a label does not. A control that is
        // neither leaves the text empty and fails below.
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
    // The other button must keep its own colour, which shows that the background is set for one
    // control and not for the whole dialog.
    EXPECT_NE(okButton->palette().color(QPalette::Button), QColor(192, 255, 255));
    EXPECT_EQ(QFontInfo(okButton->font()).family().toStdString(), "DejaVu Sans") << "the default dialog font";
}

} // namespace
