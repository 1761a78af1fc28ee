#include "gui/qt/PictureCache.h"

#include <QImage>
#include <QImageReader>

namespace gui::qt {

const QPixmap& PictureCache::picture(const std::string& name)
{
    const QString key = QString::fromStdString(name);
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        // Read by Qt's own BMP reader alone: otherwise Qt loads its image plug-ins one after the
        // other (GIF, JPEG with libjpeg, ICO...) to ask each whether it reads the file, some
        // 200 kB resident for pictures that are all BMP.
        QImageReader reader(QStringLiteral(":/assets/%1.bmp").arg(key), "bmp");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        found = pictures_.insert(key, image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    return *found;
}

} // namespace gui::qt
