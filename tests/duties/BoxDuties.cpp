#include "DutyTest.h"
#include "RecorderWindow.h"

// A message box is modal and blocks the handler that opened it until the player presses OK;
// meanwhile no tick, key or close box reaches any window.
namespace {

template <typename Driver>
class BoxDuties : public DutyTest<Driver> { };
TYPED_TEST_SUITE(BoxDuties, DutyDrivers, DriverNames);

TYPED_TEST(BoxDuties, AMessageBoxBlocksItsHandlerUntilOk)
{
    this->platform().template load<RecorderWindow>(gui::WindowStyle::Playfield);
    std::string order;
    this->driver.duringBox = [&](const std::string&) {
        order += " open:";
        order += this->platform().messageBoxOpen() ? "yes" : "no";
    };
    this->platform().dispatch([&] {
        order += "before";
        this->platform().messageBox("Joueur bleu TOUCHE, vous n'avez plus que 2vies");
        order += " after";
    });
    EXPECT_EQ(order, "before open:yes after");
    EXPECT_FALSE(this->platform().messageBoxOpen());
    ASSERT_EQ(this->driver.boxes.size(), 1u);
    EXPECT_EQ(this->driver.boxes[0].text, "Joueur bleu TOUCHE, vous n'avez plus que 2vies");
    if (this->driver.hasScreen()) {
        EXPECT_EQ(this->driver.boxes[0].title, "Vormex");
        EXPECT_TRUE(this->driver.boxes[0].onlyOk) << "one button, OK";
        EXPECT_EQ(this->driver.boxes[0].textLines, 1) << "the text on one line";
    }
}

TYPED_TEST(BoxDuties, NoTickKeyOrCloseBoxReachesAWindowWhileABoxIsOpen)
{
    std::unique_ptr<RecorderWindow> window = std::make_unique<RecorderWindow>(this->platform(), gui::WindowStyle::Playfield);
    auto& tick = window->addElement<gui::Tick>("Fast", 5);
    int ticks = 0;
    tick.onTick = [&ticks] { ++ticks; };
    auto& game = static_cast<RecorderWindow&>(this->platform().load(std::move(window)));
    ASSERT_TRUE(this->driver.pumpUntil([&] { return ticks > 0; }));

    int ticksInBox = -1;
    this->driver.duringBox = [&](const std::string&) {
        const int before = ticks;
        // The player types and presses the close box; the ticks fall due meanwhile.
        this->driver.type(game, "6");
        this->driver.closeBox(game);
        this->driver.pump(60);
        ticksInBox = ticks - before;
    };
    this->platform().dispatch([&] { this->platform().messageBox("perdu"); });
    EXPECT_EQ(ticksInBox, 0);
    EXPECT_TRUE(game.keys.empty());
    EXPECT_EQ(game.unloads, 0);
    EXPECT_TRUE(game.isLoaded());

    // Once it is closed, the ticks run again.
    const int afterBox = ticks;
    EXPECT_TRUE(this->driver.pumpUntil([&] { return ticks > afterBox; }));
}

} // namespace
