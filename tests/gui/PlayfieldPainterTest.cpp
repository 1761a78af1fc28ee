/*
 * Paints small windows onto canvases that record instead of drawing, and checks which operations
 * the painter issues, in what order and over which pixels. The first test pins the operations for
 * each kind of element, the second which elements a damaged area brings in, and the third compares
 * the pixels drawn with the element's own painted area. Elements are placed in twips, 15 to the
 * pixel, by helpers whose arguments run height, left, top, width for a box and x1, x2, y1, y2 for
 * a line.
 */
#include "BareWindow.h"
#include "RecordingCanvas.h"

#include "gui/backend/PlayfieldPainter.h"
#include "playfield/Place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using gui::Colour;
using gui::PixelRect;
using Ops = std::vector<std::string>;

constexpr Colour kRed = Colour::fromRgb(0xFF0000);
constexpr Colour kGreen = Colour::fromRgb(0x00FF00);
constexpr Colour kBlue = Colour::fromRgb(0x0000FF);

// The whole client area of a small window, in pixels.
constexpr PixelRect kEverything { 0, 0, 400, 300 };

// Uses a fresh canvas for each call, so the operations returned belong to this painting alone, the
// background's fill first.
Ops paint(const BareWindow& window, const PixelRect& damaged)
{
    RecordingCanvas canvas;
    gui::paintPlayfield(canvas, window, damaged);
    return canvas.ops;
}

TEST(PlayfieldPainterTest, EachKindOfElementIsDrawnFromTheCanvasOperations)
{
    struct Row {
        const char* what;
        std::function<void(BareWindow&)> build;
        Ops drawn; // after the background fill
    };
    // Colours are given as fill then outline for a rectangle, and as text then background for a
    // label. The outline ring is the whole rectangle filled in the outline's colour, with the
    // inside filled over it: 30x5 at 10,20 leaves 28x3 at 11,21. A side of one or two pixels
    // leaves no inside, so the second fill is dropped. A line covers both its end points, so one
    // from 20 down to 40 is 21 pixels high.
    const Row rows[] = {
        { "a picture at its rectangle, which cuts it",
            [](BareWindow& w) { vormex::PLACE(w.addElement<gui::Picture>("p", "cannon"), 195, 150, 300, 210); },
            { "picture cannon 10,20 14x13" } },
        { "a hidden picture draws nothing",
            [](BareWindow& w) {
                auto& p = w.addElement<gui::Picture>("p", "cannon");
                vormex::PLACE(p, 195, 150, 300, 210);
                p.Visible = false;
            },
            {} },
        { "a filled rectangle: its one-pixel outline ring, then the inside",
            [](BareWindow& w) { vormex::PLACE(w.addElement<gui::FilledRectangle>("r", kRed, kBlue), 75, 150, 300, 450); },
            { "fill 10,20 30x5 #0000ff", "fill 11,21 28x3 #ff0000" } },
        { "a filled rectangle whose outline is of its fill's colour is one fill",
            [](BareWindow& w) { vormex::PLACE(w.addElement<gui::FilledRectangle>("r", kRed, kRed), 75, 150, 300, 450); },
            { "fill 10,20 30x5 #ff0000" } },
        { "a filled rectangle two pixels high is all outline",
            [](BareWindow& w) { vormex::PLACE(w.addElement<gui::FilledRectangle>("r", kRed, kBlue), 30, 150, 300, 450); },
            { "fill 10,20 30x2 #0000ff" } },
        { "a filled rectangle one pixel wide is all outline",
            [](BareWindow& w) { vormex::PLACE(w.addElement<gui::FilledRectangle>("r", kRed, kBlue), 450, 300, 150, 15); },
            { "fill 20,10 1x30 #0000ff" } },
        { "a filled rectangle of zero size draws nothing",
            [](BareWindow& w) { vormex::PLACE(w.addElement<gui::FilledRectangle>("r", kRed, kBlue), 0, 150, 300, 0); }, {} },
        { "an upright line is filled, both end points included",
            [](BareWindow& w) { vormex::PLACELINE(w.addElement<gui::LineSegment>("l", kGreen), 150, 150, 600, 300); },
            { "fill 10,20 1x21 #00ff00" } },
        { "a level line is filled, both end points included",
            [](BareWindow& w) { vormex::PLACELINE(w.addElement<gui::LineSegment>("l", kGreen), 450, 150, 300, 300); },
            { "fill 10,20 21x1 #00ff00" } },
        { "a line whose ends coincide is one pixel",
            [](BareWindow& w) { vormex::PLACELINE(w.addElement<gui::LineSegment>("l", kGreen), 150, 150, 300, 300); },
            { "fill 10,20 1x1 #00ff00" } },
        { "a slanted line is the canvas's line",
            [](BareWindow& w) { vormex::PLACELINE(w.addElement<gui::LineSegment>("l", kGreen), 150, 450, 300, 900); },
            { "line 10,20 - 30,60 #00ff00" } },
        { "a label is its background box, then its text",
            [](BareWindow& w) {
                // The font has a size, so the recorded text ends in its points and shows that the
                // label's own font reaches the canvas.
                auto& label = w.addElement<gui::Label>("t", kRed, kBlue, gui::Font { "", 12 });
                vormex::PLACE(label, 300, 150, 300, 1200);
                label.Caption = "Score";
            },
            { "fill 10,20 80x20 #0000ff", "text 'Score' 10,20 80x20 #ff0000 12pt" } },
        { "a label without a caption is its box only",
            [](BareWindow& w) { vormex::PLACE(w.addElement<gui::Label>("t", kRed, kBlue), 300, 150, 300, 1200); },
            { "fill 10,20 80x20 #0000ff" } },
        { "a tick draws nothing", [](BareWindow& w) { w.addElement<gui::Tick>("t", 20); }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BareWindow window(Colour::fromRgb(0x102030));
        row.build(window);
        // The background is filled even when the element draws nothing, so a row with no
        // operations of its own still expects this one.
        Ops expected { "fill 0,0 400x300 #102030" };
        expected.insert(expected.end(), row.drawn.begin(), row.drawn.end());
        EXPECT_EQ(paint(window, kEverything), expected);
    }
}

TEST(PlayfieldPainterTest, OnlyTheDamagedAreaIsFilledAndOnlyElementsReachingIntoItAreDrawnInTheirOrder)
{
    BareWindow window;
    // Three rectangles in a row, 10 pixels wide with 10 pixels between them, the middle one
    // created last so that it is drawn last.
    auto& left = window.addElement<gui::FilledRectangle>("left", kRed, kRed);
    // Made before the middle one, so that the order of creation differs from the order across the
    // window and the expected colours can tell the two apart.
    auto& right = window.addElement<gui::FilledRectangle>("right", kBlue, kBlue);
    auto& middle = window.addElement<gui::FilledRectangle>("middle", kGreen, kGreen);
    vormex::PLACE(left, 150, 0, 0, 150);
    vormex::PLACE(middle, 150, 300, 0, 150);
    vormex::PLACE(right, 150, 600, 0, 150);

    struct Row {
        const char* what;
        PixelRect damaged;
        // Each colour stands for the one rectangle that has it.
        std::vector<const char*> drawn;
    };
    // The gap row covers columns 10 to 19. The row after it covers 9 to 20, which adds the left
    // rectangle's last column and the middle one's first. The last row starts at 12, below
    // rectangles that end at row 9.
    const Row rows[] = {
        { "everything, in the order the elements were made", kEverything, { "#ff0000", "#0000ff", "#00ff00" } },
        { "the middle one alone", { 22, 0, 6, 10 }, { "#00ff00" } },
        // An element counts from its own pixels: the left one covers columns 0 to 9, the middle
        // one 20 to 29.
        { "the gap between two reaches neither", { 10, 0, 10, 10 }, {} },
        { "a pixel of each beside the gap reaches both", { 9, 0, 12, 10 }, { "#ff0000", "#00ff00" } },
        { "below them all", { 0, 12, 400, 100 }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Ops ops = paint(window, row.damaged);
        // Ends the test here if nothing was painted, since front() needs at least one operation.
        ASSERT_FALSE(ops.empty());
        const PixelRect d = row.damaged;
        // The background fill matches the damaged area exactly, not the whole window; a bare
        // window made without a colour is black.
        EXPECT_EQ(ops.front(),
            "fill " + std::to_string(d.left) + "," + std::to_string(d.top) + " " + std::to_string(d.width) + "x"
                + std::to_string(d.height) + " #000000");
        // Each rectangle, its outline of its fill's colour, is one fill.
        std::vector<std::string> colours;
        // Starts at 1 to pass over the background. The last seven characters of a fill are its
        // colour, a # and six digits.
        for (std::size_t i = 1; i < ops.size(); ++i)
            colours.push_back(ops[i].substr(ops[i].size() - 7));
        EXPECT_EQ(colours, std::vector<std::string>(row.drawn.begin(), row.drawn.end()));
    }
}

// The smallest rectangle holding every operation but the background's fill: a line as the
// rectangle of its end points.
class BoundsCanvas final : public gui::Canvas {
public:
    // Starts empty, so the first union yields the drawn rectangle as it stands.
    PixelRect bounds;

    void fill(const PixelRect& r, Colour) override
    {
        // The first fill is taken to be the background, which the painter issues before any
        // element. Counted in, it would stretch the bounds over the whole damaged area and hide
        // what the element drew.
        if (background_)
            background_ = false;
        else
            bounds = bounds.united(r);
    }
    void drawPicture(const std::string&, const PixelRect& r) override { bounds = bounds.united(r); }
    void drawLine(gui::PixelPoint from, gui::PixelPoint to, Colour) override
    {
        const int left = std::min(from.x, to.x);
        const int top = std::min(from.y, to.y);
        // Both end points are covered, hence the added 1: a line from 10,20 to 30,60 gives 21x41
        // at 10,20, whichever end comes first.
        bounds = bounds.united({ left, top, std::max(from.x, to.x) - left + 1, std::max(from.y, to.y) - top + 1 });
    }
    void drawText(const PixelRect& r, const std::string&, const gui::Font&, Colour) override { bounds = bounds.united(r); }

private:
    // Cleared by the first fill and not set again, so one canvas serves one painting.
    bool background_ = true;
};

// What a change repaints is the pixels of the element's painted area, before and after: the
// painter must draw every element inside them and reach each of their edges, or a repaint would
// leave a stale pixel behind or repaint pixels that did not change.
TEST(PlayfieldPainterTest, EveryElementIsDrawnOverExactlyThePixelsOfItsPaintedArea)
{
    struct Kind {
        const char* what;
        std::function<gui::Element&(BareWindow&, double at, double size)> build;
        int margin; // pixels of the area beyond what is drawn, on every side
    };
    // A box a pixel or so off the diagonal, its width two twips more than its height.
    const auto placed = [](gui::BoxElement& box, double at, double size) -> gui::Element& {
        // The top is one twip below the left, so the two can round to different pixels: at 157 the
        // left edge rounds to 10, and the top, at 158, to 11. A mix-up of the two axes then shows.
        vormex::PLACE(box, size, at, at + 1, size + 2);
        return box;
    };
    const Kind kinds[] = {
        { "a picture",
            [placed](BareWindow& w, double at, double size) -> gui::Element& {
                return placed(w.addElement<gui::Picture>("p", "cannon"), at, size);
            },
            0 },
        { "a filled rectangle",
            [placed](BareWindow& w, double at, double size) -> gui::Element& {
                return placed(w.addElement<gui::FilledRectangle>("r", kRed, kBlue), at, size);
            },
            0 },
        { "a label",
            [placed](BareWindow& w, double at, double size) -> gui::Element& {
                auto& label = w.addElement<gui::Label>("t", kRed, kBlue);
                // With a caption the label draws its text as well as its box, so the bounds take
                // in both operations.
                label.Caption = "Score";
                return placed(label, at, size);
            },
            0 },
        { "an upright line",
            [](BareWindow& w, double at, double size) -> gui::Element& {
                auto& l = w.addElement<gui::LineSegment>("l", kGreen);
                // Both ends have the same x, so the line stays upright however it is rounded.
                vormex::PLACELINE(l, at, at, at + 1, at + 1 + size);
                return l;
            },
            0 },
        { "a level line",
            [](BareWindow& w, double at, double size) -> gui::Element& {
                auto& l = w.addElement<gui::LineSegment>("l", kGreen);
                // The first end is the right-hand one, so this line is given from right to left.
                vormex::PLACELINE(l, at + size, at, at + 1, at + 1);
                return l;
            },
            0 },
        { "a slanted line",
            [](BareWindow& w, double at, double size) -> gui::Element& {
                // This line runs from lower right to upper left. Its painted area reaches one
                // pixel further on every side than the rectangle of its end points, which is why
                // its margin is 1.
                auto& l = w.addElement<gui::LineSegment>("l", kGreen);
                // Two pixels apart at least both ways, so that it stays slanted once rounded.
                vormex::PLACELINE(l, at + 30 + size, at, at + 31 + size, at + 1);
                return l;
            },
            1 },
    };
    // Between pixels, on them, half a pixel off (rounded away from zero); from less than a pixel
    // long to many.
    for (const Kind& kind : kinds) {
        for (const double at : { 150.0, 157.0, 157.5, 164.9, 172.5 }) {
            // A size of 1 is far less than a pixel and tries the pixel that a thin side keeps; 451
            // is just over 30 pixels.
            for (const double size : { 1.0, 7.5, 15.0, 22.5, 451.0 }) {
                SCOPED_TRACE(std::string(kind.what) + " at " + std::to_string(at) + " twips, " + std::to_string(size)
                    + " long");
                // Window and canvas are new for each combination: the element must be alone, and
                // the canvas leaves out one background only.
                BareWindow window;
                const gui::Element& element = kind.build(window, at, size);
                BoundsCanvas canvas;
                gui::paintPlayfield(canvas, window, kEverything);
                const PixelRect drawn = canvas.bounds;
                // Every size here is above zero, so something must have been drawn.
                ASSERT_FALSE(drawn.isEmpty());
                // Widens the drawn bounds by the margin on each side: with a margin of 1, 21x41 at
                // 10,20 becomes 23x43 at 9,19.
                const PixelRect m { drawn.left - kind.margin, drawn.top - kind.margin, drawn.width + 2 * kind.margin,
                    drawn.height + 2 * kind.margin };
                // Asks for equality, not for one rectangle inside the other, so a painted area
                // that is too large fails just as one that is too small.
                EXPECT_EQ(gui::pixelRect(element.paintedArea()), m);
            }
        }
    }
}

} // namespace
