#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace gui::win32 {

// The program's pictures, loaded from its resources once, by name ("invader1" is the BITMAP
// resource INVADER1 of the resource script), each in a memory DC of its own to copy from: no
// bitmap is selected per picture drawn (a selection makes the DC's drivers take up its font again).
class PictureCache {
public:
    struct Picture {
        HBITMAP bitmap = nullptr;
        // The bitmap is selected into it for good.
        HDC dc = nullptr;
        HGDIOBJ oldBitmap = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit PictureCache(HINSTANCE instance);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    // A picture with no bitmap when the program has none of that name.
    const Picture& find(const std::string& name);

private:
    HINSTANCE instance_;
    std::map<std::string, Picture> pictures_;
};

} // namespace gui::win32
