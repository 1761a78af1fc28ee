#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

#include <string>

namespace gui::qt {

// The compiled-in pictures, each loaded once from ":/assets/<name>.bmp". A picture that is not
// there is remembered as a null pixmap and draws nothing.
class PictureCache {
public:
    const QPixmap& picture(const std::string& name);
    void clear() { pictures_.clear(); }

private:
    QHash<QString, QPixmap> pictures_;
};

} // namespace gui::qt
