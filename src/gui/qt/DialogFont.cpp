#include "gui/qt/DialogFont.h"

#include "gui/backend/FontSize.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace gui::qt {

namespace {
    // Among the families of Qt's font database, which lists a family made by several foundries
    // as "Family [Foundry]".
    bool installed(const QString& face)
    {
        const QStringList families = QFontDatabase::families();
        return std::any_of(families.begin(), families.end(), [&face](const QString& family) {
            return family.section(QStringLiteral(" ["), 0, 0).compare(face, Qt::CaseInsensitive) == 0;
        });
    }
}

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
        const QString fallback = serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans");
        // A face the system lacks is not asked for: Qt would draw the fallback all the same, but
        // only after asking fontconfig twice for every font close to the missing one, a good part
        // of the start window's start-up.
        if (installed(face))
            result.setFamilies({ face, fallback });
        else
            result.setFamilies({ fallback });
        result.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
        result.setStretch(QFont::Unstretched);
    }
    if (font.points > 0)
        result.setPointSizeF(font.points);
    return result;
}

} // namespace gui::qt
