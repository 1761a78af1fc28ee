#include "ChoiceDialog.h"
#include "DutyTest.h"

// A dialog of the toolkit's own controls: clicks run the game's handlers, the option buttons show
// what the game holds, Tab visits the controls by their tab indexes without leaving the window (the
// option group one stop), the arrows choose within the option group, and a message box gives the
// focus back where it was.
namespace {

template <typename Driver>
class DialogDuties : public DutyTest<Driver> {
protected:
    ChoiceDialog& load() { return this->platform().template load<ChoiceDialog>(); }

    // The control that has the focus, by name ("none" when it is none of the window's).
    std::string focusName(const gui::Window& window)
    {
        const gui::Element* focused = this->driver.focusedControl(window);
        return focused ? focused->name() : "none";
    }

    // The focus put on a control by a click, as the player does with the mouse; false if it is not
    // there then.
    bool focusByClick(const ChoiceDialog& dialog, const gui::Control& control)
    {
        this->driver.click(control);
        this->driver.pump(10);
        return this->driver.focusedControl(dialog) == &control;
    }

    // What the option buttons hold and, on a screen, show.
    void expectOptions(const ChoiceDialog& dialog, bool first, bool second)
    {
        EXPECT_EQ(dialog.option1.Value.get(), first);
        EXPECT_EQ(dialog.option2.Value.get(), second);
        if (this->driver.hasScreen()) {
            EXPECT_EQ(this->driver.shownSelected(dialog.option1), first) << "Option1 on screen";
            EXPECT_EQ(this->driver.shownSelected(dialog.option2), second) << "Option2 on screen";
        }
    }
};
TYPED_TEST_SUITE(DialogDuties, DutyDrivers, DriverNames);

TYPED_TEST(DialogDuties, AClickOnACommandButtonRunsItsHandlerOnce)
{
    ChoiceDialog& dialog = this->load();
    this->driver.click(dialog.ok);
    this->driver.pump(10);
    EXPECT_EQ(dialog.okClicks, 1);
    EXPECT_EQ(dialog.bigClicks, 0);
}

TYPED_TEST(DialogDuties, OptionButtonsFollowTheGameAndTheGameFollowsClicks)
{
    ChoiceDialog& dialog = this->load();
    struct Row {
        const char* what;
        std::function<void()> act;
        bool first;
        bool second;
    };
    const Row rows[] = {
        { "the first in tab order is chosen as the window shows", [] { }, false, true },
        { "the game selects Option1", [&] { dialog.option1.Value = true; }, true, false },
        { "the player clicks Option2", [&] { this->driver.click(dialog.option2); }, false, true },
        { "the player clicks Option2 again", [&] { this->driver.click(dialog.option2); }, false, true },
        { "the game clears Option2", [&] { dialog.option2.Value = false; }, false, false },
        { "the player clicks Option1", [&] { this->driver.click(dialog.option1); }, true, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        this->driver.pump(10);
        this->expectOptions(dialog, row.first, row.second);
    }
}

TYPED_TEST(DialogDuties, AClickWhileAMessageBoxIsOpenChangesNothing)
{
    ChoiceDialog& dialog = this->load();
    dialog.option1.Value = true;
    this->driver.duringBox = [&](const std::string&) {
        this->driver.click(dialog.option2);
        this->driver.click(dialog.ok);
    };
    this->platform().dispatch([&] { this->platform().messageBox("si, si"); });
    this->driver.pump(10);
    ASSERT_EQ(this->driver.boxes.size(), 1u);
    EXPECT_EQ(dialog.okClicks, 0);
    // The dropped click does not stay on screen either.
    this->expectOptions(dialog, true, false);
}

TYPED_TEST(DialogDuties, TheFocusStartsAtTheFirstControlInTabOrder)
{
    SKIP_WITHOUT_SCREEN("keyboard focus");
    ChoiceDialog& dialog = this->load();
    this->driver.pump(20);
    duties::owed(this->driver, duties::Fault::FocusStartsAtTheFirstControl,
        [&] { EXPECT_EQ(this->focusName(dialog), "Option2"); });
}

TYPED_TEST(DialogDuties, TabVisitsTheControlsByTabIndexAndStaysInTheWindow)
{
    SKIP_WITHOUT_SCREEN("keyboard focus");
    // Another window beside it, which Tab must not reach.
    this->platform().template load<ChoiceDialog>();
    ChoiceDialog& dialog = this->load();
    this->driver.pump(20);
    ASSERT_TRUE(this->focusByClick(dialog, dialog.option2));
    duties::owed(this->driver, duties::Fault::TabStaysInADialog, [&] {
        struct Row {
            duties::Key key;
            const char* focus;
        };
        // The option group is one stop, at its chosen option (Option2), as in any dialog: Option1
        // is reached by the arrows, not by Tab.
        const Row rows[] = {
            { duties::Key::Tab, "Command2" },
            { duties::Key::Tab, "Command1" },
            { duties::Key::Tab, "Option2" },
            { duties::Key::BackTab, "Command1" },
            { duties::Key::BackTab, "Command2" },
            { duties::Key::BackTab, "Option2" },
        };
        std::string path;
        for (const Row& row : rows) {
            this->driver.press(dialog, row.key);
            this->driver.pump(10);
            path += (row.key == duties::Key::Tab ? " Tab>" : " BackTab>") + this->focusName(dialog);
            SCOPED_TRACE(path);
            ASSERT_EQ(this->focusName(dialog), row.focus);
        }
    });
}

TYPED_TEST(DialogDuties, SpacePressesTheFocusedButton)
{
    SKIP_WITHOUT_SCREEN("keyboard focus");
    ChoiceDialog& dialog = this->load();
    this->driver.pump(20);
    ASSERT_TRUE(this->focusByClick(dialog, dialog.ok));
    ASSERT_EQ(dialog.okClicks, 1);
    this->driver.press(dialog, duties::Key::Space);
    this->driver.pump(10);
    EXPECT_EQ(dialog.okClicks, 2);
}

TYPED_TEST(DialogDuties, TheArrowsSelectWithinTheOptionGroup)
{
    SKIP_WITHOUT_SCREEN("keyboard focus");
    ChoiceDialog& dialog = this->load();
    this->driver.pump(20);
    ASSERT_TRUE(this->focusByClick(dialog, dialog.option2));
    duties::owed(this->driver, duties::Fault::ArrowsSelectAnOption, [&] {
        // Option1 stands above Option2.
        struct Row {
            duties::Key key;
            const char* focus;
            bool first;
            bool second;
        };
        const Row rows[] = {
            { duties::Key::Up, "Option1", true, false },
            { duties::Key::Down, "Option2", false, true },
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.key == duties::Key::Up ? "Up" : "Down");
            this->driver.press(dialog, row.key);
            this->driver.pump(10);
            EXPECT_EQ(this->focusName(dialog), row.focus);
            this->expectOptions(dialog, row.first, row.second);
        }
    });
}

TYPED_TEST(DialogDuties, AfterAMessageBoxTheFocusIsBackOnTheControlThatHadIt)
{
    SKIP_WITHOUT_SCREEN("keyboard focus");
    ChoiceDialog& dialog = this->load();
    dialog.bigOpensABox = true;
    this->driver.pump(20);
    // A click on the big button, as the player answers the defeat window's taunt.
    this->driver.click(dialog.big);
    ASSERT_TRUE(this->driver.pumpUntil([&] { return this->driver.boxes.size() == 1; }));
    this->driver.pump(20);
    duties::owed(this->driver, duties::Fault::FocusBackAfterABox, [&] {
        ASSERT_EQ(this->focusName(dialog), "Command1");
        // So Space presses it again at once.
        this->driver.press(dialog, duties::Key::Space);
        EXPECT_TRUE(this->driver.pumpUntil([&] { return this->driver.boxes.size() == 2; }));
    });
}

} // namespace
