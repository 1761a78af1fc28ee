#include "gui/qt/ButtonCaption.h"

#include <QFontMetrics>
#include <QStringList>

namespace gui::qt {

namespace {
    // What a button's bevel and padding leave of its width for the text.
    constexpr int kPadding = 8;
    constexpr int kNarrowestStretch = 60;

    // The caption broken at blanks into lines no wider than `room`; empty if a word alone is wider.
    QStringList wrap(const QString& caption, const QFontMetrics& metrics, int room)
    {
        QStringList lines;
        QString line;
        for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > room)
                return {};
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(longer) <= room) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
        }
        if (!line.isEmpty())
            lines << line;
        return lines;
    }
}

QString fitButtonCaption(const QString& caption, QFont& font, const QSize& button)
{
    const int room = button.width() - kPadding;
    const QFontMetrics metrics(font);
    if (room <= 0 || metrics.horizontalAdvance(caption) <= room)
        return caption;
    const QStringList lines = wrap(caption, metrics, room);
    if (!lines.isEmpty() && lines.size() * metrics.lineSpacing() <= button.height())
        return lines.join(QLatin1Char('\n'));
    const int start = font.stretch() > 0 ? font.stretch() : 100;
    for (int stretch = start - 5; stretch >= kNarrowestStretch; stretch -= 5) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(caption) <= room)
            return caption;
    }
    return caption;
}

} // namespace gui::qt
