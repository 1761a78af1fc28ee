/*
 * Checks the window that asks for the number of players, and the passage from it to the game.
 * startProgram opens Form4 alone; a test then clicks its options and leaves it by the OK button or
 * by the close box. Both ways open form1, but only OK stores a count in JOUEUR, and the game
 * window is then inspected for what that count changed. Time moves only when a test advances the
 * platform, so ticks can be placed to the millisecond.
 */
#include "DialogControls.h"
#include "GameFixture.h"

#include <string>
#include <vector>

namespace {

using StartWindow = GameFixture;
using gui::ElementKind;

const gui::Font kChoiceFont { "MS Sans Serif", 13.5 };

// The two options have only their own names as captions; the labels beside them carry the text.
// The keys named in the last caption, A, Z and N, are those that the close box test types for
// player 2.
const ControlRow kControls[] = {
    { "Label1", ElementKind::Label, "1 Joueur", 1200, 480, 1215, 375, 0, kChoiceFont },
    { "Option1", ElementKind::OptionButton, "Option1", 600, 600, 255, 255, 1, {} },
    { "Option2", ElementKind::OptionButton, "Option2", 600, 1560, 255, 255, 2, {} },
    { "Label2", ElementKind::Label, "2 Joueurs", 1320, 1440, 1335, 375, 3, kChoiceFont },
    { "Command1", ElementKind::CommandButton, "OK", 960, 2640, 1215, 375, 4, {} },
    { "Label3", ElementKind::Label, "Gauche = 4  Droite = 6  Tir = M", 480, 960, 2295, 255, 5, {} },
    { "Label4", ElementKind::Label, "Gauche = A   Droite = Z  Tir = N", 480, 2040, 2415, 255, 6, {} },
};

TEST_F(StartWindow, OpensAloneWithItsSevenControls)
{
    vormex::StartWindow& form4 = startProgram();
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form4" });
    EXPECT_TRUE(form4.isShown());
    EXPECT_EQ(form4.style(), gui::WindowStyle::Dialog);
    EXPECT_EQ(form4.Caption.get(), "Nombre de joueurs");
    expectClientArea(form4, 1380, 1590, 3360, 3225);
    EXPECT_EQ(form4.elements().size(), std::size(kControls));
    for (const ControlRow& row : kControls)
        expectControl(form4, row);
    // Still 0: the option selected at the start is not a stored answer until OK is clicked.
    EXPECT_EQ(program().JOUEUR, 0);
    EXPECT_TRUE(platform->messages().empty());
}

TEST_F(StartWindow, NoTwoControlsOverlap)
{
    vormex::StartWindow& form4 = startProgram();
    const auto& elements = form4.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a control with itself; seven
        // controls give 21 pairs.
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const gui::TwipRect a = static_cast<const gui::BoxElement&>(*elements[i]).rect();
            const gui::TwipRect b = static_cast<const gui::BoxElement&>(*elements[j]).rect();
            SCOPED_TRACE(elements[i]->name() + " and " + elements[j]->name());
            // Two rectangles are apart if one ends where the other begins, or before, on either
            // axis; touching edges are allowed. Option1 ends at 600 + 255 = 855 and Label1 begins
            // at 1200, so they are apart although they share a height range.
            const bool apart = a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top
                || b.bottom() <= a.top;
            EXPECT_TRUE(apart);
        }
    }
}

TEST_F(StartWindow, OpensWithOnePlayerChosen)
{
    vormex::StartWindow& form4 = startProgram();
    EXPECT_TRUE(form4.Option1.Value);
    EXPECT_FALSE(form4.Option2.Value);
}

// One way of answering: the options clicked in order before OK, and the player count that must
// come out.
struct Choice {
    const char* name;
    std::vector<const char*> optionClicks;
    bool clearBothFirst;
    std::int16_t players;
};

const Choice kChoices[] = {
    { "OK at once", {}, false, 1 },
    { "Option2, then OK", { "Option2" }, false, 2 },
    { "Option2, Option1, then OK", { "Option2", "Option1" }, false, 1 },
    { "Option1 clicked again, then OK", { "Option1" }, false, 1 },
    { "Option2 twice, then OK", { "Option2", "Option2" }, false, 2 },
    // Only Option1 is asked, so no answer at all means two players.
    { "neither selected, then OK", {}, true, 2 },
};

TEST_F(StartWindow, OkStoresThePlayerCountAndOpensTheGame)
{
    for (const Choice& choice : kChoices) {
        SCOPED_TRACE(choice.name);
        vormex::StartWindow& form4 = startProgram();
        if (choice.clearBothFirst) {
            // Written directly, because a click always leaves one option selected and so cannot
            // produce this state.
            form4.Option1.Value = false;
            form4.Option2.Value = false;
        }
        for (const char* option : choice.optionClicks)
            platform->click(form4, option);

        platform->click(form4, "Command1");

        EXPECT_EQ(program().JOUEUR, choice.players);
        // Has to stop the test on failure, since the next line dereferences the window found under
        // this name. The exact list also proves that Form4 has gone.
        ASSERT_EQ(openWindowNames(), std::vector<std::string> { "form1" });
        auto& game = static_cast<vormex::GameWindow&>(*platform->window("form1"));
        EXPECT_TRUE(game.isShown());
        EXPECT_EQ(game.Caption.get(), "Vormex invaders niveau 1");
        // Player 2's cannon is on the ground only in a two-player game.
        EXPECT_EQ(game.Shape5.Width.get() > 0, choice.players == 2);
        EXPECT_FALSE(platform->hasEnded());
    }
}

TEST_F(StartWindow, OptionsExcludeEachOther)
{
    vormex::StartWindow& form4 = startProgram();
    platform->click(form4, "Option2");
    EXPECT_FALSE(form4.Option1.Value);
    EXPECT_TRUE(form4.Option2.Value);
    platform->click(form4, "Option1");
    EXPECT_TRUE(form4.Option1.Value);
    EXPECT_FALSE(form4.Option2.Value);
}

TEST_F(StartWindow, CloseBoxStartsAOnePlayerGameWithNoPlayerCount)
{
    vormex::StartWindow& form4 = startProgram();
    // Choosing two players first shows that the close box drops the choice: JOUEUR stays 0 instead
    // of becoming 2.
    platform->click(form4, "Option2");
    platform->closeBox(form4);

    EXPECT_EQ(program().JOUEUR, 0);
    ASSERT_EQ(openWindowNames(), std::vector<std::string> { "form1" });
    auto& game = static_cast<vormex::GameWindow&>(*platform->window("form1"));
    EXPECT_EQ(game.Shape5.rect(), (gui::TwipRect {}));

    // Player 2's keys do nothing and the second score shows 0.
    const double cannon = game.Shape2.Left;
    platform->type(game, "aaazzzn");
    // A shot leaves on a tick and not on the key press, so time must pass before TA1 can prove
    // anything.
    platform->advance(20);
    EXPECT_EQ(game.Shape5.rect(), (gui::TwipRect {}));
    // Player 2's keys must not move player 1's cannon instead.
    EXPECT_EQ(game.Shape2.Left.get(), cannon);
    EXPECT_FALSE(game.TA1);
    EXPECT_EQ(game.lblS2.Caption.get(), "0");
    EXPECT_FALSE(platform->hasEnded());
}

TEST_F(StartWindow, GameWindowIsOnScreenBeforeTheStartWindowGoes)
{
    struct Way {
        const char* name;
        bool closeBox;
    };
    for (const Way way : { Way { "OK", false }, Way { "close box", true } }) {
        SCOPED_TRACE(way.name);
        vormex::StartWindow& form4 = startProgram();
        if (way.closeBox)
            platform->closeBox(form4);
        else
            platform->click(form4, "Command1");
        // The order matters: closing the last open window ends the program, so form1 has to be
        // shown before Form4 closes. Both passes expect the same three entries, so the list begins
        // anew with startProgram.
        EXPECT_EQ(platform->windowEvents(),
            (std::vector<std::string> { "show Form4", "show form1", "close Form4" }));
    }
}

TEST_F(StartWindow, GameTicksCountFromTheMomentTheGameWindowOpens)
{
    vormex::StartWindow& form4 = startProgram();
    // Not a multiple of the 420 ms march interval. Counted from the start of the program, the next
    // step would fall at 5040, only 40 ms after the game opens, and the check after 419 ms would
    // fail.
    platform->advance(5000);
    platform->click(form4, "Command1");
    auto& game = static_cast<vormex::GameWindow&>(*platform->window("form1"));
    const double before = game.Im(1, 1).Left;
    platform->advance(419);
    EXPECT_EQ(game.Im(1, 1).Left.get(), before);
    // Completes the 420 ms, and the first march step takes the invader 300 to the left.
    platform->advance(1);
    EXPECT_EQ(game.Im(1, 1).Left.get(), before - 300);
}

} // namespace
