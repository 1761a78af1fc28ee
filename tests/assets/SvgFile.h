#pragma once

#include "Raster.h"

#include <string>
#include <vector>

// The SVG of the launcher icon, as draw.py writes it: one <svg> element with its size, view box
// and shape rendering, and filled rectangles. Anything else inside it (a path, a gradient, a
// transform) is listed in `others`, since a renderer would draw it and the raster below would not.
struct SvgFile {
    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
        std::string fill;
    };

    std::string width;
    std::string height;
    std::string viewBox;
    std::string shapeRendering;
    std::vector<Rect> rects;
    std::vector<std::string> others;

    static SvgFile parse(const std::string& text);

    // The rectangles painted in order on a transparent raster of the view box's size, one pixel
    // per unit; every rectangle must cover whole units. Throws if one does not.
    Raster paintWholeUnits(int units) const;
};
