/*
 * Fits captions to buttons of given sizes and measures the outcome with Qt's own font metrics.
 * fitButtonCaption returns the text with its line breaks and narrows the font it is handed by
 * lowering that font's stretch.
 */
#include "gui/qt/ButtonCaption.h"
#include "gui/qt/DialogFont.h"

#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// lines is the expected number of lines, and narrowed tells whether the font's stretch must have
// dropped.
struct Case {
    const char* what;
    const char* caption;
    gui::Font font;
    QSize button;
    int lines;
    bool narrowed;
};

TEST(ButtonCaptionTest, ACaptionIsWrappedOrNarrowedUntilItFits)
{
    const Case cases[] = {
        { "a short caption stays as it is", "Quitter", {}, QSize(65, 25), 1, false },
        { "a long caption wraps at its blanks", "Vous pouvez réessayer après avoir quitté.", {}, QSize(185, 33), 2, false },
        { "a single wide word is narrowed", "GAGNE", { "Roman", 72 }, QSize(369, 153), 1, true },
        { "wrapped lines that would not fit the height are narrowed instead", "Vous pouvez réessayer après avoir",
            {}, QSize(150, 17), 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFont font = gui::qt::dialogFont(c.font);
        // Read before the call, which may change the font.
        const int stretchBefore = font.stretch();
        const QString shown = gui::qt::fitButtonCaption(QString::fromUtf8(c.caption), font, c.button);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(QStringList(lines).join(QLatin1Char(' ')).toStdString(), c.caption) << "only blanks become breaks";
        EXPECT_EQ(font.stretch() < stretchBefore, c.narrowed);
        // Built after the call, so the lines are measured in the font as narrowed.
        const QFontMetrics metrics(font);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), c.button.width()) << line.toStdString();
        // A single line may be taller than its button, since narrowing does not reduce height; two
        // or more lines must fit.
        EXPECT_LE(lines.size() * metrics.lineSpacing(), std::max(c.button.height(), metrics.lineSpacing()));
    }
}

} // namespace
