/*
 * Checks that a dialog's elements and the toolkit controls showing them stay in step, using a fake
 * toolkit that records what each control shows. Loading the Choice window makes its peer build the
 * controls. A test then acts from the game's side, by writing to elements inside a dispatch, or
 * from the player's, by clicks, arrow keys and focus sent through the peer. Results are read on
 * both sides, the element's value and the recorded control. Controls are known by creation number,
 * so the enum below has to match the tab indexes set in Choice.
 */
#include "FakeToolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = gui::DialogCore::Kind;

void place(gui::BoxElement& element, double left, double top, double width, double height)
{
    element.Left = left;
    element.Top = top;
    element.Width = width;
    element.Height = height;
}

// A window like the start window, its elements not in tab order: a label, two option buttons, a
// coloured command button and a plain one, and a playfield element that no control shows.
class Choice : public gui::Window {
public:
    // Members are initialised in the order they are declared, so that order is also the order in
    // which the elements are added. It matters for big and ok, which share a tab index.
    explicit Choice(gui::Platform& platform)
        : gui::Window(platform, "Choice", gui::WindowStyle::Dialog)
        , title(add<gui::Label>("Label1", gui::Colour::fromRgb(0x000000), gui::Colour::fromRgb(0xF0F0F0),
              gui::Font { "MS Sans Serif", 13.5 }))
        , option1(add<gui::OptionButton>("Option1", "1 joueur"))
        , picture(add<gui::Picture>("Picture1", "base.bmp"))
        , option2(add<gui::OptionButton>("Option2", "2 joueurs"))
        , big(add<gui::CommandButton>("Command1", "GAGNE", gui::Font { "Roman", 72 }))
        , ok(add<gui::CommandButton>("Command2", "OK"))
    {
        title.Caption = "Nombre de joueurs";
        place(title, 1200, 480, 1215, 375);
        place(option1, 600, 600, 255, 255);
        place(option2, 600, 1560, 255, 255);
        place(big, 360, 1440, 5535, 2295);
        place(ok, 960, 2640, 1215, 375);
        // The colour counts once this flag is set; ok leaves it unset, and its control is given no
        // background.
        big.hasBackground = true;
        big.background = gui::Colour::fromRgb(0xC0FFFF);
        title.tabIndex = 0;
        option1.tabIndex = 1;
        option2.tabIndex = 2;
        ok.tabIndex = 3;
        // Ties with ok: big was added first, so it becomes control 3 and ok control 4.
        big.tabIndex = 3;
        option1.Value = true;
        ok.onClick = [this] { log.push_back("OK"); };
    }

    gui::Label& title;
    gui::OptionButton& option1;
    gui::Picture& picture;
    gui::OptionButton& option2;
    gui::CommandButton& big;
    gui::CommandButton& ok;
    std::vector<std::string> log;

protected:
    // Showing the window is what gives the focus to its first tab stop; a window loaded but not
    // shown would have none.
    void onLoad() override { show(); }
};

// The choice window loaded on the fake toolkit.
struct ChoiceDialog {
    // The order of these members matters: the backend must exist before it loads the window, and
    // the peer is looked up from the loaded window. The three references point into the window and
    // its peer, so once the window is unloaded only backend may still be used.
    FakeBackend backend;
    Choice& window = backend.load<Choice>();
    FakePeer& peer = FakeBackend::peerOf(window);
    std::vector<FakeControls::Shown>& shown = peer.controls.controls;
};

// The controls' numbers: made in tab order, of equal indexes the element made first.
enum { Title, Option1, Option2, Big, Ok };

// Each TEST_F gets a newly loaded dialog and can name its parts directly, while the click tests
// make their own ChoiceDialog.
struct DialogCoreTest : ::testing::Test, ChoiceDialog { };

TEST_F(DialogCoreTest, EachControlIsMadeInTabOrderAndShowsItsElement)
{
    ASSERT_EQ(shown.size(), 5U) << "one control per label, option button and command button";
    const std::vector<Kind> kinds { Kind::Label, Kind::OptionButton, Kind::OptionButton, Kind::CommandButton,
        Kind::CommandButton };
    const std::vector<bool> tabStops { false, true, false, true, true };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].kind, kinds[i]);
        EXPECT_EQ(shown[i].tabStop, tabStops[i]) << "Tab stops at the group's first option only";
    }
    EXPECT_EQ(shown[Title].text, "Nombre de joueurs");
    EXPECT_EQ(shown[Title].rect, (gui::TwipRect { 1200, 480, 1215, 375 }));
    EXPECT_EQ(shown[Title].font, (gui::Font { "MS Sans Serif", 13.5 }));
    EXPECT_EQ(shown[Title].textColour, gui::Colour::fromRgb(0x000000));
    EXPECT_EQ(shown[Title].background, gui::Colour::fromRgb(0xF0F0F0));
    EXPECT_EQ(shown[Big].text, "GAGNE");
    EXPECT_EQ(shown[Big].background, gui::Colour::fromRgb(0xC0FFFF));
    EXPECT_EQ(shown[Big].textColour, std::nullopt) << "a button's text keeps the toolkit's colour";
    EXPECT_EQ(shown[Ok].background, std::nullopt) << "a plain button keeps the toolkit's face";
    EXPECT_TRUE(shown[Option1].checked);
    EXPECT_FALSE(shown[Option2].checked);
    EXPECT_EQ(peer.controls.focused(), Option1) << "shown, the window gives the focus to its first control";
}

TEST_F(DialogCoreTest, WhatTheGameWritesReachesTheControlOnceItsHandlerHasReturned)
{
    // The elements change at once, but their controls are updated when the dispatch returns, which
    // is why the check inside still finds the old text.
    backend.dispatch([&] {
        window.ok.Caption = "Valider";
        window.ok.Left = 1500;
        window.option2.Value = true;
        EXPECT_EQ(shown[Ok].text, "OK") << "not before the handler has returned";
    });
    EXPECT_EQ(shown[Ok].text, "Valider");
    EXPECT_EQ(shown[Ok].rect.left, 1500);
    EXPECT_FALSE(shown[Option1].checked) << "selecting one option clears the other, on screen too";
    EXPECT_TRUE(shown[Option2].checked);
}

TEST(DialogCoreClickTest, AClickIsDeliveredAndTheOptionButtonsThenShowWhatTheGameHas)
{
    // setUp runs before the click, log is what the OK handler should have written, and value1 is
    // Option1's expected value; Option2 is expected to hold the opposite.
    struct Row {
        const char* what;
        std::function<void(ChoiceDialog&)> setUp;
        int clicked;
        std::vector<std::string> log;
        bool value1;
    };
    const Row rows[] = {
        { "the player clicks Option2", [](ChoiceDialog&) { }, Option2, {}, false },
        { "the player clicks the checked Option1", [](ChoiceDialog&) { }, Option1, {}, true },
        { "the player clicks OK", [](ChoiceDialog&) { }, Ok, { "OK" }, true },
        { "a click while a box is open is dropped",
            [](ChoiceDialog& d) {
                // This handler replaces the one that logs, so the expected log is empty. While the
                // box is open the fake checks Option2 by itself, as a native button would; the
                // game never gets that click, so the control has to be put back to unchecked to
                // match Option1's selection.
                d.window.ok.onClick = [&d] { d.backend.messageBox("si, si"); };
                d.backend.whileOpen = [&d] { d.peer.playerClicks(Option2); };
            },
            Ok, {}, true },
        { "a label takes no click", [](ChoiceDialog&) { }, Title, {}, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new dialog for each row, so that neither a selection nor a replaced handler carries
        // over to the next.
        ChoiceDialog d;
        row.setUp(d);
        d.peer.playerClicks(row.clicked);
        EXPECT_EQ(d.window.log, row.log);
        EXPECT_EQ(bool(d.window.option1.Value), row.value1);
        EXPECT_EQ(bool(d.window.option2.Value), !row.value1);
        EXPECT_EQ(d.shown[Option1].checked, row.value1) << "the buttons show what the game has";
        EXPECT_EQ(d.shown[Option2].checked, !row.value1);
    }
}

TEST(DialogCoreClickTest, AClickThatUnloadsTheWindowLeavesItsControlsAlone)
{
    // Under the sanitizers, a touch of the destroyed peer fails here.
    ChoiceDialog d;
    // The handler destroys the peer while its clicked call is still running, so nothing after the
    // handler may touch the controls. For the same reason the test looks only at the backend
    // afterwards.
    d.window.ok.onClick = [&d] { d.window.unload(); };
    d.peer.playerClicks(Ok);
    EXPECT_TRUE(d.backend.hasEnded()) << "its last window gone, the run is over";
}

TEST_F(DialogCoreTest, TheArrowKeysInTheOptionGroupSelectTheNextOptionRoundTheGroup)
{
    // step is 1 for Down and Right and -1 for Up. handled is what arrowPressed returns, where
    // false leaves the key to the toolkit.
    struct Row {
        const char* what;
        int from;
        int step;
        bool handled;
        int focusAfter;
        bool value1After;
    };
    // Option1 is selected before each row.
    const Row rows[] = {
        { "Down on Option1", Option1, 1, true, Option2, false },
        { "Right on Option1", Option1, 1, true, Option2, false },
        { "Up on Option1, round the group", Option1, -1, true, Option2, false },
        { "Down on Option2, round the group", Option2, 1, true, Option1, true },
        { "Up on Option2", Option2, -1, true, Option1, true },
        { "Down on a command button: the toolkit's own", Ok, 1, false, Ok, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one dialog, and an earlier row may have left Option2 selected. Going
        // through dispatch brings the controls back in line as well as the elements.
        backend.dispatch([&] { window.option1.Value = true; });
        // Focus is set apart from the selection, so the two can differ: with Option1 selected and
        // the focus on Option2, Down must give Option1. The step is therefore counted from the
        // focused button; counted from the selected one it would give Option2.
        peer.controls.focus(row.from);
        EXPECT_EQ(peer.dialog().arrowPressed(row.from, row.step), row.handled);
        EXPECT_EQ(peer.controls.focused(), row.focusAfter);
        EXPECT_EQ(bool(window.option1.Value), row.value1After);
        EXPECT_EQ(shown[Option1].checked, row.value1After);
        EXPECT_EQ(shown[Option2].checked, !row.value1After);
    }
}

TEST_F(DialogCoreTest, TheControlThatHadTheFocusHasItAgainOnceAMessageBoxHasClosed)
{
    window.ok.onClick = [&] { window.platform().messageBox("si, si"); };
    // Starts at a value other than -1, so the check below fails if whileOpen never runs.
    int focusWhileOpen = 0;
    backend.whileOpen = [&] { focusWhileOpen = peer.controls.focused(); };
    // playerClicks does not move the focus in the fake, so it is put on OK by hand first.
    peer.controls.focus(Ok);
    peer.playerClicks(Ok);
    ASSERT_EQ(backend.messages, std::vector<std::string> { "si, si" });
    EXPECT_EQ(focusWhileOpen, -1) << "the toolkit took it away while the box was open";
    EXPECT_EQ(peer.controls.focused(), Ok) << "so that Space presses the same button again";

    // A box opened while none of the window's controls had the focus leaves the focus where it is.
    peer.controls.focus(-1);
    // The focus is -1 before and during this box, so a core that fell back on the first control
    // when the box closed would be caught here.
    backend.dispatch([&] { window.platform().messageBox("encore"); });
    EXPECT_EQ(peer.controls.focused(), -1);
}

} // namespace
