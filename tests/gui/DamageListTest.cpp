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
    // one pixel wider all round.
    const std::vector<PixelRect> expected { { -1, -1, 3, 12 }, { 99, 189, 3, 12 } };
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
    const std::vector<PixelRect> hidden { { -1, -1, 12, 12 } };
    EXPECT_EQ(flushed(damage), hidden);

    damage.note(picture, picture.paintedArea());
    picture.Left = 150;
    picture.Visible = true;
    const std::vector<PixelRect> shown { { 9, -1, 12, 12 } };
    EXPECT_EQ(flushed(damage), shown);
}

} // namespace
