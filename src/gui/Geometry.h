#pragma once

#include <algorithm>
#include <cstdint>

namespace gui {

// Twips are 1/1440 inch; the game maps them to logical pixels at 15 to 1.
inline constexpr double kTwipsPerPixel = 15.0;

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const TwipRect&) const = default;

    // The smallest rectangle holding both; an empty side does not count.
    TwipRect united(const TwipRect& other) const
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        const double l = std::min(left, other.left);
        const double t = std::min(top, other.top);
        return { l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t };
    }
};

// Space that the platform's frame and caption bar take around a window's client area.
struct FrameMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// What a frame is taken to be until the platform has drawn one: a 4-pixel border and a 24-pixel
// caption bar.
inline constexpr FrameMargins kDefaultFrame { 4 * kTwipsPerPixel, 24 * kTwipsPerPixel, 4 * kTwipsPerPixel,
    4 * kTwipsPerPixel };

// #RRGGBB.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Colour fromRgb(std::uint32_t rrggbb)
    {
        return { std::uint8_t(rrggbb >> 16), std::uint8_t(rrggbb >> 8), std::uint8_t(rrggbb) };
    }
    std::uint32_t rgb() const { return std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue; }
    bool operator==(const Colour&) const = default;
};

} // namespace gui
