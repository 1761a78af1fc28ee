/*
 * Drives a small four-control window on a headless platform to pin down how tab order, initial
 * focus and option selection interact. The cases assign tab indexes through the window's
 * constructor, then either show the window and read the option values or ask it for its tab order
 * directly. Showing a dialog gives focus to its first focusable control, and an option button that
 * receives focus this way becomes selected. A later show must leave the player's choice alone.
 */
#include "gui/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small window with a label, two option buttons and a command button, whose tab indexes are
// given by the case and need not follow the order the controls were made in.
class ChoiceWindow : public gui::Window {
public:
    ChoiceWindow(gui::Platform& platform, gui::WindowStyle style, int labelTab, int firstTab, int secondTab, int buttonTab)
        : gui::Window(platform, "Choice", style)
        , label(add<gui::Label>("Label1", gui::Colour {}, gui::Colour {}))
        , first(add<gui::OptionButton>("Option1", "Option1"))
        , second(add<gui::OptionButton>("Option2", "Option2"))
        , button(add<gui::CommandButton>("Command1", "OK"))
    {
        label.tabIndex = labelTab;
        first.tabIndex = firstTab;
        second.tabIndex = secondTab;
        button.tabIndex = buttonTab;
    }

    // Members are initialised in declaration order, so these four lines fix the order the controls
    // are made in: label, Option1, Option2, button. The tie between equal tab indexes depends on
    // it.
    gui::Label& label;
    gui::OptionButton& first;
    gui::OptionButton& second;
    gui::CommandButton& button;
};

struct FocusCase {
    const char* name;
    gui::WindowStyle style;
    int labelTab, firstTab, secondTab, buttonTab;
    bool firstSelected, secondSelected;
};

// In the third case Option2 has index 0, ahead of the button at 1, so it is selected. The last
// case repeats the first one's indexes, leaving the style as the only difference.
const FocusCase kCases[] = {
    { "the first option first in tab order", gui::WindowStyle::Dialog, 0, 1, 2, 3, true, false },
    { "a label, then the button: labels take no focus", gui::WindowStyle::Dialog, 0, 2, 3, 1, false, false },
    { "the second option first in tab order", gui::WindowStyle::Dialog, 3, 2, 0, 1, false, true },
    { "the button first: no option chosen", gui::WindowStyle::Dialog, 1, 2, 3, 0, false, false },
    { "the game window chooses nothing", gui::WindowStyle::Playfield, 0, 1, 2, 3, false, false },
};

TEST(DialogFocus, TheFirstControlInTabOrderTakesTheFocusAndAnOptionIsSelectedByIt)
{
    for (const FocusCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new platform per case keeps windows and focus from carrying over.
        gui::headless::HeadlessPlatform platform;
        auto& window = platform.load<ChoiceWindow>(c.style, c.labelTab, c.firstTab, c.secondTab, c.buttonTab);
        EXPECT_FALSE(window.first.Value) << "nothing is chosen before the window shows";
        window.show();
        EXPECT_EQ(window.first.Value.get(), c.firstSelected);
        EXPECT_EQ(window.second.Value.get(), c.secondSelected);
    }
}

TEST(DialogFocus, TabVisitsTheButtonsByTabIndexAndOfEqualOnesTheOneMadeFirst)
{
    struct Row {
        const char* name;
        int labelTab, firstTab, secondTab, buttonTab;
        std::vector<std::string> order;
    };
    // In the last row the button's 0 comes first, then Option1 and Option2 tie at 1 and keep their
    // creation order.
    const Row rows[] = {
        { "in the order made", 0, 1, 2, 3, { "Option1", "Option2", "Command1" } },
        { "out of the order made", 0, 3, 1, 2, { "Option2", "Command1", "Option1" } },
        { "equal indexes keep the order made; the label is never visited", 0, 1, 1, 0,
            { "Command1", "Option1", "Option2" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gui::headless::HeadlessPlatform platform;
        auto& window = platform.load<ChoiceWindow>(
            gui::WindowStyle::Dialog, row.labelTab, row.firstTab, row.secondTab, row.buttonTab);
        std::vector<std::string> order;
        for (const gui::Control* control : window.tabOrder())
            order.push_back(control->name());
        EXPECT_EQ(order, row.order);
    }
}

TEST(DialogFocus, ShowingAgainDoesNotUndoThePlayersChoice)
{
    gui::headless::HeadlessPlatform platform;
    auto& window = platform.load<ChoiceWindow>(gui::WindowStyle::Dialog, 0, 1, 2, 3);
    window.show();
    platform.click(window, "Option2");
    // Option1 has the lowest index among the focusable controls, so repeating the initial focus
    // here would select it again and drop Option2.
    window.show();
    EXPECT_FALSE(window.first.Value);
    EXPECT_TRUE(window.second.Value);
}

} // namespace
