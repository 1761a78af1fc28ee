/*
 * Measures the texts of three real windows against the room their native controls give them. Each
 * test loads one window and passes it to expectEveryTextFits, which waits for the layout to
 * settle, walks the labels and push buttons, and finally compares how many it found with the
 * number the test expects.
 */
#include "QtFixture.h"

#include "windows/DefeatWindow.h"
#include "windows/GameLauncher.h"
#include "windows/StartWindow.h"
#include "windows/VictoryWindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

#include <string>

namespace {

// The start, victory and defeat windows as they are on screen: every text of their labels and
// buttons shows in full with the fonts that stand in for the classic desktop's.
class DialogTextsFit : public QtFixture {
protected:
    // The expected count keeps the test from passing emptily: with no control found, neither loop
    // would check anything.
    void expectEveryTextFits(gui::Window& window, int labelsAndButtons)
    {
        QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
        ASSERT_NE(native, nullptr);
        settle();
        int checked = 0;
        for (QLabel* label : native->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->text().toStdString());
            const QFontMetrics metrics(label->font());
            // Lays the text out in the label's own width with word wrap. A text too long for one
            // line grows in height, and a single word too wide for the label grows in width, so
            // both are compared.
            const QRect needed = metrics.boundingRect(QRect(QPoint(0, 0), label->contentsRect().size()),
                int(label->alignment()) | Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.width(), label->contentsRect().width());
            EXPECT_LE(needed.height(), label->contentsRect().height()) << "wrapped onto a line that is cut off";
            ++checked;
        }
        for (QPushButton* button : native->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->text().toStdString());
            QStyleOptionButton option;
            option.initFrom(button);
            // The style's contents rectangle leaves out the button's frame, so a line may not run
            // into the border.
            const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QFontMetrics metrics(button->font());
            const QStringList lines = button->text().split(QLatin1Char('\n'));
            // A button's text breaks only at its newlines, so each line must fit by itself; two
            // lines then need twice the font's height.
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), inside.width()) << line.toStdString();
            EXPECT_LE(int(lines.size()) * metrics.height(), button->height());
            ++checked;
        }
        EXPECT_EQ(checked, labelsAndButtons) << "labels and buttons found";
    }
};

// The start window alone: closing it starts no game.
struct NoGame final : vormex::GameLauncher {
    void startWindowUnloaded() override { }
};

TEST_F(DialogTextsFit, StartWindow)
{
    // Static, so that the launcher outlives this body: the fixture's platform, which holds the
    // window, is torn down later.
    static NoGame noGame;
    vormex::ProgramState program;
    expectEveryTextFits(platform->load<vormex::StartWindow>(program, noGame), 5);
}

TEST_F(DialogTextsFit, VictoryWindow) { expectEveryTextFits(platform->load<vormex::VictoryWindow>(), 2); }

TEST_F(DialogTextsFit, DefeatWindow) { expectEveryTextFits(platform->load<vormex::DefeatWindow>(), 5); }

} // namespace
