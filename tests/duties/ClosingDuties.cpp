#include "DutyTest.h"
#include "RecorderWindow.h"

#include "game/ShotsInFlight.h"

#include <functional>
#include <stdexcept>

// The close box, the end of the run, and the player closing windows at awkward moments of a real
// run: inside a tick's message box, during a level advance, right after the last invader fell, with
// both result windows open, and while the start window hands over to the game window. Under the
// sanitizers this also proves that no window is used after it went.
namespace {

template <typename Driver>
class ClosingDuties : public DutyTest<Driver> {
protected:
    // The start window, as the program opens it, left with its OK button.
    vormex::GameWindow& startOnePlayerGame()
    {
        vormex::StartWindow& start = this->startRun();
        this->driver.pump(20);
        this->driver.click(button(start, "OK"));
        auto* form1 = dynamic_cast<vormex::GameWindow*>(this->platform().findOpenWindow("form1"));
        EXPECT_NE(form1, nullptr);
        return *form1;
    }

    // A game lost and won at once when its window goes, closed by its close box: the defeat window
    // opens, then the victory one.
    void closeAGameLostAndWonAtOnce()
    {
        vormex::GameWindow& form1 = startOnePlayerGame();
        this->flow->program().PERDU = true;
        this->flow->program().GAGNE = true;
        this->driver.closeBox(form1);
        this->driver.pump(20);
    }

    // The button that shows the text, as the player finds it.
    static const gui::Control& button(const gui::Window& window, const std::string& text)
    {
        for (const auto& element : window.elements()) {
            const auto* control = dynamic_cast<const gui::Control*>(element.get());
            if (control && control->kind() != gui::ElementKind::Label && control->Caption.get() == text)
                return *control;
        }
        throw std::logic_error("no button \"" + text + "\" in " + window.name());
    }

    // The close box of the open window of that name, looked up afresh: a window that has gone is
    // destroyed.
    void closeBoxOf(const char* name)
    {
        if (gui::Window* window = this->platform().findOpenWindow(name))
            this->driver.closeBox(*window);
    }

    // Every invader but the one at (keepRow, keepColumn) destroyed, as the shots would have left
    // them; none kept when keepRow is 0.
    static void destroyInvaders(vormex::GameWindow& form1, int keepRow = 0, int keepColumn = 0)
    {
        int destroyed = 0;
        for (int row = 1; row <= vormex::kRows; ++row) {
            for (int column = 1; column <= vormex::kColumns; ++column) {
                if (row == keepRow && column == keepColumn)
                    continue;
                form1.Im(row, column).Visible = false;
                form1.OK(row, column) = false;
                ++destroyed;
            }
        }
        form1.Timer2.Interval = 420 - 20 * destroyed;
    }
};
TYPED_TEST_SUITE(ClosingDuties, DutyDrivers, DriverNames);

TYPED_TEST(ClosingDuties, TheCloseBoxRunsTheUnloadHandlerOnceAndTheWindowGoes)
{
    auto& first = this->platform().template load<RecorderWindow>(gui::WindowStyle::Playfield, "First", "Premier");
    this->platform().template load<RecorderWindow>(gui::WindowStyle::Dialog, "Second", "Second");
    this->driver.pump(20);
    int unloads = 0;
    first.whenUnloaded = [&unloads] { ++unloads; };
    this->driver.closeBox(first);
    this->driver.pump(20);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(this->openWindowNames(), std::vector<std::string> { "Second" });
    EXPECT_FALSE(this->platform().hasEnded()) << "another window is still open";
    if (this->driver.hasScreen()) {
        EXPECT_EQ(this->driver.captionsOnScreen(), std::vector<std::string> { "Second" }) << "the closed one left the screen";
    }
}

TYPED_TEST(ClosingDuties, TheLastWindowsCloseBoxEndsTheRun)
{
    auto& window = this->platform().template load<RecorderWindow>(gui::WindowStyle::Playfield);
    this->driver.later([&] { this->driver.closeBox(window); });
    EXPECT_TRUE(this->driver.runToEnd());
    EXPECT_TRUE(this->openWindowNames().empty());
}

TYPED_TEST(ClosingDuties, EndingTheProgramLeavesTheEventLoopWithoutUnloading)
{
    auto& window = this->platform().template load<RecorderWindow>(gui::WindowStyle::Dialog);
    this->platform().template load<RecorderWindow>(gui::WindowStyle::Playfield, "Game");
    int unloadsSeen = -1;
    this->driver.later([&] {
        this->platform().dispatch([&] {
            unloadsSeen = window.unloads;
            this->platform().endProgram();
        });
    });
    EXPECT_TRUE(this->driver.runToEnd());
    EXPECT_EQ(unloadsSeen, 0);
    EXPECT_TRUE(this->openWindowNames().empty());
}

TYPED_TEST(ClosingDuties, TheGameWindowsCloseBoxIsHeldDuringACannonHitMessageAndWorksAfterIt)
{
    vormex::GameWindow& form1 = this->startOnePlayerGame();
    // Enemy shot 1 falling onto the blue cannon: the next fire tick hits it.
    fallingEnemyShot(form1.enemyShot1, 5610, 6300);
    bool stillOpenInBox = false;
    this->driver.duringBox = [&](const std::string&) {
        this->driver.closeBox(form1);
        stillOpenInBox = form1.isLoaded();
    };
    ASSERT_TRUE(this->driver.pumpUntil([&] { return !this->driver.boxes.empty(); }));
    EXPECT_EQ(this->driver.boxes.front().text, "Joueur bleu TOUCHE, vous n'avez plus que 2vies");
    EXPECT_TRUE(stillOpenInBox);
    this->driver.pump(20);
    ASSERT_NE(this->platform().findOpenWindow("form1"), nullptr) << "the close box pressed during the box was held";
    EXPECT_EQ(this->flow->program().VIE, 2);

    this->driver.duringBox = nullptr;
    this->driver.later([&] { this->driver.closeBox(form1); });
    EXPECT_TRUE(this->driver.runToEnd());
    EXPECT_TRUE(this->openWindowNames().empty());
    EXPECT_FALSE(this->flow->program().PERDU);
}

TYPED_TEST(ClosingDuties, AClosePostedDuringTheLevelAdvanceMessageEndsTheRunAfterTheNewLevelIsSetUp)
{
    vormex::GameWindow& form1 = this->startOnePlayerGame();
    this->destroyInvaders(form1);
    // From inside the box, both a close box held at once and one that arrives once the box is gone.
    this->driver.duringBox = [&](const std::string&) {
        this->driver.closeBox(form1);
        this->driver.later([&] { this->closeBoxOf("form1"); });
    };
    EXPECT_TRUE(this->driver.runToEnd());
    ASSERT_EQ(this->driver.boxes.size(), 1u);
    EXPECT_EQ(this->driver.boxes[0].text, "bravo, vous passez au niveau 2");
    EXPECT_TRUE(this->openWindowNames().empty()) << "a closed game opens no result window";
    EXPECT_FALSE(this->flow->program().PERDU);
}

TYPED_TEST(ClosingDuties, ClosingDuringTheLastLevelsMessageStillEndsInTheVictoryWindow)
{
    vormex::GameWindow& form1 = this->startOnePlayerGame();
    form1.NIVEAU = 6;
    this->destroyInvaders(form1);
    this->driver.duringBox = [&](const std::string& text) {
        if (text == "bravo, vous passez au niveau 7") {
            this->driver.closeBox(form1);
            this->driver.later([&] { this->closeBoxOf("form1"); });
        }
    };
    ASSERT_TRUE(this->driver.pumpUntil([&] { return this->platform().findOpenWindow("Form2") != nullptr; }));
    this->driver.pump(20);
    EXPECT_EQ(this->openWindowNames(), std::vector<std::string> { "Form2" });
    EXPECT_FALSE(this->platform().hasEnded());

    const gui::Control& quit = this->button(*this->platform().findOpenWindow("Form2"), "Quitter");
    this->driver.later([&] { this->driver.click(quit); });
    EXPECT_TRUE(this->driver.runToEnd());
    ASSERT_FALSE(this->driver.boxes.empty());
    EXPECT_EQ(this->driver.boxes.back().text, "au revoir");
    EXPECT_TRUE(this->openWindowNames().empty());
}

TYPED_TEST(ClosingDuties, ClosingRightAfterTheLastInvaderFellOpensNoResultWindow)
{
    vormex::GameWindow& form1 = this->startOnePlayerGame();
    this->destroyInvaders(form1, 4, 1);
    // A slow march, so that the close comes before the tick that would find the formation empty.
    form1.Timer2.Interval = 2000;
    // Player 1's shot just below the last invader: the next shot step destroys it.
    gui::Picture& last = form1.Im(4, 1);
    flyingShotBefore(form1.Line1, form1.TA, last.Left + 100, last.Top + 350);
    bool closed = false;
    auto step = form1.Timer1.onTick;
    form1.Timer1.onTick = [&, step] {
        step();
        if (!form1.OK.anyAlive() && !closed) {
            closed = true;
            this->driver.later([&] { this->driver.closeBox(form1); });
        }
    };
    EXPECT_TRUE(this->driver.runToEnd());
    EXPECT_TRUE(closed);
    EXPECT_EQ(this->flow->program().SCORE1, 10);
    EXPECT_TRUE(this->driver.boxes.empty()) << "no level advance after the close: " << this->driver.boxes.front().text;
    EXPECT_TRUE(this->openWindowNames().empty());
}

TYPED_TEST(ClosingDuties, BothResultWindowsOpenCloseOneByOneAndTheLastEndsTheRun)
{
    this->closeAGameLostAndWonAtOnce();
    ASSERT_EQ(this->openWindowNames(), (std::vector<std::string> { "Form3", "Form2" }));

    // A taunt's message box is open while the player tries both windows' close boxes and the
    // victory window's Quitter: all of them wait for the box.
    this->driver.duringBox = [&](const std::string& text) {
        if (text != "si, si")
            return;
        this->closeBoxOf("Form3");
        this->closeBoxOf("Form2");
        if (const gui::Window* victory = this->platform().findOpenWindow("Form2"))
            this->driver.click(this->button(*victory, "Quitter"));
    };
    const gui::Control& taunt = this->button(*this->platform().findOpenWindow("Form3"), "perdu");
    this->driver.click(taunt);
    this->driver.pump(20);
    ASSERT_EQ(this->driver.boxes.size(), 1u);
    EXPECT_EQ(this->driver.boxes[0].text, "si, si");
    ASSERT_EQ(this->openWindowNames(), (std::vector<std::string> { "Form3", "Form2" }));

    this->closeBoxOf("Form3");
    this->driver.pump(20);
    EXPECT_EQ(this->openWindowNames(), std::vector<std::string> { "Form2" });
    EXPECT_FALSE(this->platform().hasEnded());
    this->driver.later([&] { this->closeBoxOf("Form2"); });
    EXPECT_TRUE(this->driver.runToEnd());
    EXPECT_TRUE(this->openWindowNames().empty());
}

TYPED_TEST(ClosingDuties, TheDefeatWindowsQuitterEndsTheRunWithTheVictoryWindowStillOpen)
{
    this->closeAGameLostAndWonAtOnce();
    const gui::Control& quit = this->button(*this->platform().findOpenWindow("Form3"), "Quitter");
    this->driver.later([&] { this->driver.click(quit); });
    EXPECT_TRUE(this->driver.runToEnd());
    EXPECT_TRUE(this->driver.boxes.empty()) << "the defeat window's Quitter says nothing";
    EXPECT_TRUE(this->openWindowNames().empty());
}

TYPED_TEST(ClosingDuties, TheStartWindowClosedAsItHandsOverOpensOneGameWindowOnly)
{
    struct Row {
        const char* name;
        bool okFirst;
    };
    for (const Row row : { Row { "OK, then the close box", true }, Row { "the close box, then OK", false } }) {
        SCOPED_TRACE(row.name);
        vormex::StartWindow& start = this->startRun();
        this->driver.pump(20);
        ASSERT_EQ(&start, this->platform().findOpenWindow("Form4"));
        // Both arrive in the same turn of the event loop: the second finds the start window
        // unloaded and the game window loading or loaded. The start window is looked up afresh,
        // since once closed it is gone, its button with it.
        auto clickOk = [&] {
            if (const gui::Window* open = this->platform().findOpenWindow("Form4"))
                this->driver.click(this->button(*open, "OK"));
        };
        auto closeStart = [&] { this->closeBoxOf("Form4"); };
        this->driver.later(row.okFirst ? std::function<void()>(clickOk) : closeStart);
        this->driver.later(row.okFirst ? std::function<void()>(closeStart) : clickOk);
        ASSERT_TRUE(this->driver.pumpUntil([&] { return this->platform().findOpenWindow("Form4") == nullptr; }));
        this->driver.pump(20);
        EXPECT_EQ(this->openWindowNames(), std::vector<std::string> { "form1" });
        EXPECT_EQ(this->flow->program().JOUEUR, row.okFirst ? 1 : 0);

        this->driver.later([&] { this->closeBoxOf("form1"); });
        EXPECT_TRUE(this->driver.runToEnd());
        EXPECT_TRUE(this->openWindowNames().empty());
    }
}

} // namespace
