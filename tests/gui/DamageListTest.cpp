#include "BareWindow.h"

#include "gui/backend/DamageList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gui::PixelRect;

std::vector<PixelRect> flushed(gui::DamageList& damage)
{
    std::vector<PixelRect> areas;
    damage.flush([&areas](const PixelRect& area) { areas.push_back(area); });
    return areas;
}

TEST(DamageListTest, AnElementMovedManyTimesRepaintsWhereItWasFirstAndWhereItIsNow)
{
    BareWindow window;
    auto& shot = window.addElement<gui::FilledRectangle>("shot", gui::Colour {}, gui::Colour {});
    shot.Width = 15;
    shot.Height = 150;
    gui::DamageList damage;
    // The shot leaves its parking place, then climbs twice before the screen is repainted.
    EXPECT_TRUE(damage.note(shot, shot.paintedArea()));
    shot.Left = 1500;
    shot.Top = 3000;
    EXPECT_FALSE(damage.note(shot, shot.paintedArea()));
    shot.Top = 2850;
    EXPECT_FALSE(damage.note(shot, shot.paintedArea()));
    // Two small spots, not the band between them: the parking place and the last position, each
    // the shot's own pixels and not one more.
    const std::vector<PixelRect> expected { { 0, 0, 1, 10 }, { 100, 190, 1, 10 } };
    EXPECT_EQ(flushed(damage), expected);
    EXPECT_TRUE(damage.empty());
    EXPECT_TRUE(flushed(damage).empty());
    // After a flush, the next change asks for a flush again.
    EXPECT_TRUE(damage.note(shot, shot.paintedArea()));
}

TEST(DamageListTest, ElementsThatPaintNothingBeforeOrAfterRepaintOnlyTheOtherSide)
{
    BareWindow window;
    auto& picture = window.addElement<gui::Picture>("invader", "invader");
    picture.Width = 150;
    picture.Height = 150;
    gui::DamageList damage;
    damage.note(picture, picture.paintedArea());
    picture.Visible = false;
    const std::vector<PixelRect> hidden { { 0, 0, 10, 10 } };
    EXPECT_EQ(flushed(damage), hidden);

    damage.note(picture, picture.paintedArea());
    picture.Left = 150;
    picture.Visible = true;
    const std::vector<PixelRect> shown { { 10, 0, 10, 10 } };
    EXPECT_EQ(flushed(damage), shown);
}

TEST(DamageListTest, AMovedLineRepaintsThePixelsOfItsEndPointsBothIncluded)
{
    struct Row {
        const char* what;
        double x1, y1, x2, y2;
        PixelRect moved; // after it moved 150 twips right
    };
    // A line is drawn from its first end point's pixel to its last one's, both included; the
    // shots are upright lines 150 twips long, eleven pixels.
    const Row rows[] = {
        { "a shot", 1500, 3000, 1500, 3150, { 110, 200, 1, 11 } },
        { "end points between pixels round as the painter rounds them", 1507.5, 2992, 1507.5, 3142,
            { 111, 199, 1, 11 } },
        { "a level line", 1500, 3000, 1800, 3000, { 110, 200, 21, 1 } },
        { "a line whose ends coincide", 1500, 3000, 1500, 3000, { 110, 200, 1, 1 } },
        // The pen of a slanted line may step past its end points' pixels at a scale factor.
        { "a slanted line, and a pixel round it", 1500, 3000, 1800, 3150, { 109, 199, 23, 13 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BareWindow window;
        auto& line = window.addElement<gui::LineSegment>("line", gui::Colour {});
        line.X1 = row.x1;
        line.Y1 = row.y1;
        line.X2 = row.x2;
        line.Y2 = row.y2;
        gui::DamageList damage;
        damage.note(line, line.paintedArea());
        line.X1 = row.x1 + 150;
        line.X2 = row.x2 + 150;
        const std::vector<PixelRect> areas = flushed(damage);
        ASSERT_EQ(areas.size(), 2u);
        const PixelRect& now = row.moved;
        EXPECT_EQ(areas[0], (PixelRect { now.left - 10, now.top, now.width, now.height }));
        EXPECT_EQ(areas[1], row.moved);
    }
}

} // namespace
