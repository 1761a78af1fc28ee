#pragma once

#include <cstdint>
#include <vector>

// A decoded picture: one 0xAARRGGBB value per pixel, rows from the top; alpha 0 is transparent.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    unsigned alpha(int x, int y) const { return at(x, y) >> 24; }
    bool transparent(int x, int y) const { return alpha(x, y) == 0; }
    std::uint32_t rgb(int x, int y) const { return at(x, y) & 0xFFFFFFu; }
};
