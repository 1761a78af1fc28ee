#pragma once

#include "Raster.h"

#include <cstdint>
#include <vector>

// One image of an icon file: its directory entry, the header of its bitmap, and its pixels:
// the colour bits through the palette, transparent where the AND mask is set (the colour under
// a transparent pixel is kept, since it must be black for the mask to show the background).
struct IcoImage {
    int entryWidth = 0;
    int entryHeight = 0;
    int entryColours = 0;
    int entryPlanes = 0;
    int entryBitsPerPixel = 0;
    std::uint32_t entryBytes = 0;
    std::uint32_t entryOffset = 0;

    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // the colour bits and the mask together: twice the image's height
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t paletteSize = 0;
    Raster raster;
};

struct IcoFile {
    std::uint16_t reserved = 0;
    std::uint16_t type = 0;
    std::vector<IcoImage> images;

    static IcoFile parse(const std::vector<std::uint8_t>& bytes);
};
