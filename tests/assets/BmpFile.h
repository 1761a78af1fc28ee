#pragma once

#include "Raster.h"

#include <cstdint>
#include <vector>

// A Windows bitmap file: the fields of its file and info headers as stored, and its pixels when
// they are 24-bit uncompressed (the only kind the game's pictures use).
struct BmpFile {
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows stored bottom-up
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    Raster raster;

    static BmpFile parse(const std::vector<std::uint8_t>& bytes);
};
