#pragma once

#include "gui/backend/Canvas.h"

#include <cstdio>
#include <string>
#include <vector>

// A canvas that writes down every operation, one line each: "fill 10,20 30x5 #ff0000",
// "picture cannon 10,20 14x13", "line 1,2 - 30,40 #00ff00", "text 'Score' 10,20 40x15 #ffffff".
class RecordingCanvas final : public gui::Canvas {
public:
    std::vector<std::string> ops;

    void fill(const gui::PixelRect& r, gui::Colour colour) override { ops.push_back("fill " + box(r) + " " + hex(colour)); }
    void drawPicture(const std::string& image, const gui::PixelRect& r) override
    {
        ops.push_back("picture " + image + " " + box(r));
    }
    void drawLine(gui::PixelPoint from, gui::PixelPoint to, gui::Colour colour) override
    {
        ops.push_back("line " + point(from) + " - " + point(to) + " " + hex(colour));
    }
    void drawText(const gui::PixelRect& r, const std::string& text, const gui::Font& font, gui::Colour colour) override
    {
        // A font of its own shows as its size; the dialog font (no size) as nothing.
        std::string op = "text '" + text + "' " + box(r) + " " + hex(colour);
        if (font.points > 0)
            op.append(" ").append(std::to_string(int(font.points))).append("pt");
        ops.push_back(op);
    }

private:
    static std::string point(gui::PixelPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string box(const gui::PixelRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x"
            + std::to_string(r.height);
    }
    static std::string hex(gui::Colour c)
    {
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", unsigned(c.rgb()));
        return text;
    }
};
