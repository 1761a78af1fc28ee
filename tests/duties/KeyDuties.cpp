/*
 * Types characters into a window that records their codes and compares the record, then checks
 * which window holds the keyboard. The typing duty runs on every driver, while the two about focus
 * are skipped where there is no screen.
 */
#include "DutyTest.h"
#include "RecorderWindow.h"

// The game window takes the characters typed, with their 8-bit codes, and keeps the keyboard: Tab
// does not send the focus anywhere else.
namespace {

template <typename Driver>
class KeyDuties : public DutyTest<Driver> { };
TYPED_TEST_SUITE(KeyDuties, DutyDrivers, DriverNames);

TYPED_TEST(KeyDuties, TheCharactersTypedReachTheGameWindowAsTheirCodes)
{
    auto& window = this->platform().template load<RecorderWindow>(gui::WindowStyle::Playfield);
    this->driver.pump(20);
    struct Row {
        const char* what;
        std::string typed;
        // Wider than a byte, so that \xE9 is expected as 233; read as a signed char it would be
        // -23.
        std::vector<std::int16_t> codes;
    };
    const Row rows[] = {
        { "digits and letters", "46mMaZ", { 52, 54, 109, 77, 97, 90 } },
        { "a space and a carriage return", " \r", { 32, 13 } },
        { "a Latin-1 letter keeps its 8-bit code", "\xE9", { 233 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The whole record is compared, so codes left from the row before would fail this one.
        window.keys.clear();
        this->driver.type(window, row.typed);
        this->driver.pump(10);
        EXPECT_EQ(window.keys, row.codes);
    }
}

TYPED_TEST(KeyDuties, TheGameWindowHasTheKeyboardOnceShown)
{
    SKIP_WITHOUT_SCREEN("keyboard focus");
    this->startGame(1, true);
    EXPECT_TRUE(this->driver.windowHasFocus(*this->platform().findOpenWindow("form1")));
}

TYPED_TEST(KeyDuties, TabInTheGameWindowLeavesItTheKeys)
{
    SKIP_WITHOUT_SCREEN("keyboard focus");
    // A dialog open behind it, which Tab must not reach.
    this->platform().template load<RecorderWindow>(gui::WindowStyle::Dialog, "Other");
    auto& window = this->platform().template load<RecorderWindow>(gui::WindowStyle::Playfield);
    this->driver.pump(20);
    // Checked outside `owed`, so that a window without the keyboard at the start is not taken for
    // the known fault.
    ASSERT_TRUE(this->driver.windowHasFocus(window));
    duties::owed(this->driver, duties::Fault::TabKeepsTheGameKeys, [&] {
        for (const duties::Key key : { duties::Key::Tab, duties::Key::BackTab }) {
            SCOPED_TRACE(key == duties::Key::Tab ? "Tab" : "Shift+Tab");
            window.keys.clear();
            this->driver.press(window, key);
            this->driver.pump(10);
            EXPECT_TRUE(this->driver.windowHasFocus(window));
            this->driver.type(window, "6");
            this->driver.pump(10);
            // Stops here when the "6" went elsewhere, as back() needs at least one code.
            ASSERT_FALSE(window.keys.empty());
            // Only the last code counts, so one recorded for Tab itself does no harm.
            EXPECT_EQ(window.keys.back(), 54);
        }
    });
}

} // namespace
