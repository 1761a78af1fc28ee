/*
 * Loads a bitmap resource at its first request and answers later ones from a map that owns the
 * handles until destruction.
 */
#include "gui/win32/PictureCache.h"

#include "gui/win32/WideText.h"

namespace gui::win32 {

PictureCache::PictureCache(HINSTANCE instance)
    : instance_(instance)
{
}

PictureCache::~PictureCache()
{
    for (const auto& [name, picture] : pictures_) {
        if (picture.dc) {
            // A bitmap still selected into a DC cannot be deleted, so the DC's original one goes
            // back first.
            SelectObject(picture.dc, picture.oldBitmap);
            DeleteDC(picture.dc);
        }
        if (picture.bitmap)
            DeleteObject(picture.bitmap);
    }
}

const PictureCache::Picture& PictureCache::find(const std::string& name)
{
    auto found = pictures_.find(name);
    if (found != pictures_.end())
        return found->second;
    Picture picture;
    picture.bitmap = static_cast<HBITMAP>(
        LoadImageW(instance_, widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info {};
    if (picture.bitmap && GetObjectW(picture.bitmap, sizeof info, &info)) {
        picture.width = info.bmWidth;
        picture.height = info.bmHeight;
        picture.dc = CreateCompatibleDC(nullptr);
        picture.oldBitmap = SelectObject(picture.dc, picture.bitmap);
    }
    // A failed load is stored too, so a missing name is not tried again; map nodes never move, so
    // returned references survive later inserts.
    return pictures_.emplace(name, picture).first->second;
}

} // namespace gui::win32
