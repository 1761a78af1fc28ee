#include "GameFixture.h"

#include "playfield/LevelSetup.h"

#include <string>

namespace {

using LevelSetup = GameFixture;

struct InvaderRect {
    const char* name;
    int row;
    int column;
    double left;
    double top;
    double width;
};

// Tops before the level drop.
constexpr InvaderRect kInvaders[] = {
    { "Im11", 1, 1, 3020, 1000, 560 }, { "Im12", 1, 2, 4220, 1000, 560 }, { "Im13", 1, 3, 5420, 1000, 560 },
    { "Im14", 1, 4, 6620, 1000, 560 }, { "Im15", 1, 5, 7820, 1000, 560 }, { "Im21", 2, 1, 3020, 1500, 560 },
    { "Im22", 2, 2, 4220, 1500, 560 }, { "Im23", 2, 3, 5420, 1500, 560 }, { "Im24", 2, 4, 6620, 1500, 560 },
    { "Im25", 2, 5, 7820, 1500, 560 }, { "Im31", 3, 1, 3007, 2000, 585 }, { "Im32", 3, 2, 4207, 2000, 585 },
    { "Im33", 3, 3, 5407, 2000, 585 }, { "Im34", 3, 4, 6607, 2000, 585 }, { "Im35", 3, 5, 7807, 2000, 585 },
    { "Im41", 4, 1, 3098, 2500, 405 }, { "Im42", 4, 2, 4298, 2500, 405 }, { "Im43", 4, 3, 5498, 2500, 405 },
    { "Im44", 4, 4, 6698, 2500, 405 }, { "Im45", 4, 5, 7898, 2500, 405 },
};

TEST_F(LevelSetup, LevelOnePlacesTheTwentyInvadersAlive)
{
    startGame(1);
    for (const auto& expected : kInvaders) {
        SCOPED_TRACE(expected.name);
        const gui::Picture& invader = form1->Im(expected.row, expected.column);
        EXPECT_EQ(invader.name(), expected.name);
        EXPECT_EQ(invader.Left.get(), expected.left);
        EXPECT_EQ(invader.Top.get(), expected.top);
        EXPECT_EQ(invader.Width.get(), expected.width);
        EXPECT_EQ(invader.Height.get(), 400);
        EXPECT_TRUE(invader.Visible);
        EXPECT_TRUE(form1->OK(expected.row, expected.column));
    }
    EXPECT_EQ(form1->LPG, 3020);
    EXPECT_EQ(form1->LPD, 7820);
    EXPECT_EQ(form1->LPB, 2500);
    EXPECT_EQ(form1->Caption.get(), "Vormex invaders niveau 1");
}

} // namespace
