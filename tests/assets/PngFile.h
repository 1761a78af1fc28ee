#pragma once

#include "Raster.h"

#include <cstdint>
#include <vector>

// A PNG file: its header fields, and its pixels when it is 8-bit RGBA (the theme icons' kind).
// Every chunk's checksum is verified.
struct PngFile {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    Raster raster;

    static PngFile parse(const std::vector<std::uint8_t>& bytes);
};
