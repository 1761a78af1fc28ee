#include "gui/qt/DialogFont.h"

#include "gui/backend/FontSize.h"

#include <QString>
#include <QStringList>

namespace gui::qt {

QFont defaultDialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kDialogFontPoints);
    // DejaVu Sans is wider than the small dialog fonts that the labels were sized for: narrowed a
    // little, "Score Joueur 1" fits its 1100-twip label.
    font.setStretch(82);
    return font;
}

QFont dialogFont(const Font& font)
{
    if (font.face.empty() && font.points <= 0)
        return defaultDialogFont();
    QFont result = defaultDialogFont();
    if (!font.face.empty()) {
        const QString face = QString::fromStdString(font.face);
        const bool serif = face.compare(QStringLiteral("Roman"), Qt::CaseInsensitive) == 0
            || face.contains(QStringLiteral("Times"), Qt::CaseInsensitive);
        result.setFamilies({ face, serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans") });
        result.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
        result.setStretch(QFont::Unstretched);
    }
    if (font.points > 0)
        result.setPointSizeF(font.points);
    return result;
}

} // namespace gui::qt
