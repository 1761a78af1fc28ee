/*
 * Holds tables of rectangles against the conversion from twips to pixels, for elements and for
 * whole windows, and against the intersection and union of pixel rectangles. Rows are written
 * left, top, width, height, at 15 twips to the pixel. Edges are rounded rather than sizes, so a
 * pixel width is the difference of two rounded edges.
 */
#include "gui/backend/PixelRect.h"

#include <gtest/gtest.h>


namespace {

using gui::PixelRect;
using gui::TwipRect;

TEST(PixelRectTest, ElementRectanglesRoundEachEdgeAndKeepAPixelPerNonZeroSide)
{
    struct Row {
        const char* what;
        TwipRect twips;
        PixelRect pixels;
    };
    // In the second row the left edge 7 / 15 rounds to 0 and the right edge 21 / 15 to 1, a width
    // of 1; the top 8 / 15 and the bottom 22 / 15 both round to 1, and the height of 0 is raised
    // to 1. A side of zero twips is not raised: the whole rectangle comes out empty.
    const Row rows[] = {
        { "whole pixels", { 150, 300, 450, 75 }, { 10, 20, 30, 5 } },
        { "edges rounded to the nearest pixel, not the size", { 7, 8, 14, 14 }, { 0, 1, 1, 1 } },
        { "a half pixel rounds away from zero", { 7.5, 22.5, 15, 15 }, { 1, 2, 1, 1 } },
        { "a thin side keeps one pixel", { 150, 150, 1, 600 }, { 10, 10, 1, 40 } },
        { "zero width is nothing", { 150, 150, 0, 600 }, {} },
        { "zero height is nothing", { 150, 150, 600, 0 }, {} },
        { "negative positions", { -300, -45, 150, 150 }, { -20, -3, 10, 10 } },
        { "a step of 150 twips is always 10 pixels", { 8500 + 150, 100, 150, 150 }, { 577, 7, 10, 10 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(gui::pixelRect(row.twips), row.pixels);
    }
}

TEST(PixelRectTest, AWindowsOuterRectangleRoundsEachEdgeAndKeepsItsFrameAndAPixelInside)
{
    // A 4-pixel border and a 24-pixel caption bar.
    const gui::FrameMargins frame { 60, 360, 60, 60 };
    struct Row {
        const char* what;
        TwipRect outer;
        PixelRect pixels;
    };
    // The smallest size is the frame plus one pixel: 4 + 1 + 4 = 9 wide and 24 + 1 + 4 = 29 high.
    const Row rows[] = {
        { "whole pixels", { 1500, 1500, 11490, 7635 }, { 100, 100, 766, 509 } },
        { "each edge rounded to the nearest pixel", { 1507, 1493, 11490, 7635 },
            { 100, 100, 766, 509 } },
        { "too small for its frame", { 0, 0, 15, 15 }, { 0, 0, 9, 29 } },
        { "off the screen's top-left corner", { -3000, -150, 6000, 4500 }, { -200, -10, 400, 300 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(gui::outerPixelRect(row.outer, frame), row.pixels);
    }
}

TEST(PixelRectTest, RectanglesIntersectOnlyWhenTheyShareAPixel)
{
    struct Row {
        const char* what;
        PixelRect a;
        PixelRect b;
        bool intersects;
    };
    // Right and bottom edges are exclusive: 10 columns from 0 end at column 9, so a rectangle
    // starting at 10 shares none.
    const Row rows[] = {
        { "overlapping", { 0, 0, 10, 10 }, { 9, 9, 5, 5 }, true },
        { "one inside the other", { 0, 0, 10, 10 }, { 2, 2, 1, 1 }, true },
        { "touching at the right edge", { 0, 0, 10, 10 }, { 10, 0, 5, 10 }, false },
        { "touching at the bottom edge", { 0, 0, 10, 10 }, { 0, 10, 10, 5 }, false },
        { "apart", { 0, 0, 10, 10 }, { 20, 20, 5, 5 }, false },
        { "an empty one inside", { 0, 0, 10, 10 }, { 5, 5, 0, 0 }, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Asked both ways round, as the order of the two must not matter.
        EXPECT_EQ(row.a.intersects(row.b), row.intersects);
        EXPECT_EQ(row.b.intersects(row.a), row.intersects);
    }
}

TEST(PixelRectTest, TheUnionHoldsBothAndAnEmptyRectangleAddsNothing)
{
    struct Row {
        const char* what;
        PixelRect a;
        PixelRect b;
        PixelRect united;
    };
    // The empty rectangle at 100,100 is left out of the union, which would otherwise stretch that
    // far.
    const Row rows[] = {
        { "overlapping", { 0, 0, 10, 10 }, { 5, 8, 10, 4 }, { 0, 0, 15, 12 } },
        { "apart", { 20, 20, 5, 5 }, { 0, 0, 2, 3 }, { 0, 0, 25, 25 } },
        { "one inside the other", { 0, 0, 10, 10 }, { 2, 2, 1, 1 }, { 0, 0, 10, 10 } },
        { "an empty one far away", { 5, 5, 2, 2 }, { 100, 100, 0, 0 }, { 5, 5, 2, 2 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.a.united(row.b), row.united);
        EXPECT_EQ(row.b.united(row.a), row.united);
    }
}

} // namespace
