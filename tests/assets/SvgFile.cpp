/*
 * Reads a small SVG by matching its tags with a regular expression rather than a full XML parser,
 * then paints its rectangles into a raster. Parsing sorts tags into the svg attributes, the rects
 * and the others; fill colours stay text until painting, so a bad one throws only then. Painting
 * ignores the others, so a caller who needs a faithful picture must check that list too.
 */
#include "SvgFile.h"

#include <cmath>
#include <regex>
#include <stdexcept>

namespace {

// A missing attribute and an empty one both give an empty string. The leading whitespace in the
// pattern keeps a search for width from matching inside stroke-width.
std::string attribute(const std::string& element, const std::string& name)
{
    const std::regex pattern("\\s" + name + "=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(element, match, pattern) ? match[1].str() : std::string();
}

double number(const std::string& element, const std::string& name)
{
    const std::string value = attribute(element, name);
    if (value.empty())
        throw std::runtime_error("a rect without " + name + ": " + element);
    std::size_t used = 0;
    const double parsed = std::stod(value, &used);
    // stod stops quietly at the first character it can't use: "12px" gives 12 with 2 of 4
    // characters used, and is refused here.
    if (used != value.size())
        throw std::runtime_error(name + " is not a plain number: " + element);
    return parsed;
}

std::uint32_t colour(const std::string& fill)
{
    if (!std::regex_match(fill, std::regex("#[0-9A-Fa-f]{6}")))
        throw std::runtime_error("fill is not #RRGGBB: " + fill);
    return 0xFF000000u | static_cast<std::uint32_t>(std::stoul(fill.substr(1), nullptr, 16));
}

} // namespace

SvgFile SvgFile::parse(const std::string& text)
{
    SvgFile svg;
    const std::regex element("<([A-Za-z?!/][^>]*)>");
    bool inside = false;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string whole = (*it)[1].str();
        // A closing tag starts with the slash, so its name comes out empty; that is why "/svg" is
        // compared with the whole tag below.
        const std::string name = whole.substr(0, whole.find_first_of(" \t\r\n/"));
        if (name == "?xml")
            continue;
        if (name == "svg") {
            if (inside)
                throw std::runtime_error("a nested <svg>");
            inside = true;
            svg.width = attribute(whole, "width");
            svg.height = attribute(whole, "height");
            svg.viewBox = attribute(whole, "viewBox");
            svg.shapeRendering = attribute(whole, "shape-rendering");
        } else if (whole == "/svg") {
            inside = false;
        } else if (name == "rect" && inside) {
            svg.rects.push_back({number(whole, "x"), number(whole, "y"), number(whole, "width"),
                                 number(whole, "height"), attribute(whole, "fill")});
        } else {
            // Closing tags such as "/g", and a rect outside the svg element, land here as well.
            svg.others.push_back(whole);
        }
    }
    return svg;
}

Raster SvgFile::paintWholeUnits(int units) const
{
    Raster raster;
    raster.width = raster.height = units;
    raster.argb.assign(static_cast<std::size_t>(units) * units, 0);
    for (const Rect& r : rects) {
        // Whole values make the int conversions in the painting loops exact.
        for (const double v : {r.x, r.y, r.width, r.height})
            if (v != std::floor(v))
                throw std::runtime_error("a rect edge between two units");
        // This check keeps the writes below inside argb. An edge may touch the border: x 40 with
        // width 8 fits in 48 units.
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > units || r.y + r.height > units)
            throw std::runtime_error("a rect outside the view box, or empty");
        const std::uint32_t c = colour(r.fill);
        // The far edge is excluded, so x 2 with width 3 fills columns 2 to 4. Colours are opaque,
        // so later rectangles simply replace earlier ones.
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                raster.argb[static_cast<std::size_t>(y) * units + x] = c;
    }
    return raster;
}
