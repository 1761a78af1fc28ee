#include "gui/qt/PictureCache.h"

#include <QImage>

namespace gui::qt {

const QPixmap& PictureCache::picture(const std::string& name)
{
    const QString key = QString::fromStdString(name);
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        const QImage image(QStringLiteral(":/assets/%1.bmp").arg(key));
        found = pictures_.insert(key, image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    return *found;
}

} // namespace gui::qt
