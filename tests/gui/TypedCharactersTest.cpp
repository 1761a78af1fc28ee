/*
 * Types single characters into windows of a headless platform and compares the codes their key
 * handlers noted with the expected ones. The result of deliverTyped says whether the window can be
 * given more characters, not whether this one arrived as a key press: it is true for a dropped
 * character and false once a key has unloaded its window.
 */
#include "gui/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A playfield that notes every key press; the test sets what a key does besides.
class KeyWindow : public gui::Window {
public:
    explicit KeyWindow(gui::Platform& platform)
        : gui::Window(platform, "keys", gui::WindowStyle::Playfield)
    {
        // The code is noted first and unload() comes last, so the handler touches no member once
        // the window is unloading.
        onKeyPress = [this](std::int16_t code) {
            codes.push_back(code);
            if (code == 'q')
                unload();
        };
    }
    std::vector<std::int16_t> codes;
};

TEST(TypedCharactersTest, OnlyLatinOneCharactersOtherThanNulAreKeyPresses)
{
    struct Row {
        const char* what;
        char32_t character;
        std::vector<std::int16_t> codes;
    };
    // An expected code is the character's own code point, as 233 for U+00E9; an empty list means
    // no key press at all.
    const Row rows[] = {
        { "a letter", U'a', { 97 } },
        { "a capital, as Shift makes it", U'A', { 65 } },
        { "Latin-1's last", U'\u00FF', { 255 } },
        { "an accented letter", U'\u00E9', { 233 } },
        { "a control character", U'\r', { 13 } },
        { "NUL, which a key that types nothing may give", U'\0', {} },
        { "the euro sign, beyond Latin-1", U'\u20AC', {} },
        { "an emoji", U'\U0001F600', {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new platform and window for each row, so codes holds that row's presses alone.
        gui::headless::HeadlessPlatform platform;
        auto& window = platform.load<KeyWindow>();
        EXPECT_TRUE(platform.deliverTyped(window, row.character));
        EXPECT_EQ(window.codes, row.codes);
    }
}

TEST(TypedCharactersTest, AfterAKeyThatClosesTheWindowTheRestOfTheTextGoesNowhere)
{
    gui::headless::HeadlessPlatform platform;
    auto& keep = platform.load<KeyWindow>();
    auto& closing = platform.load<KeyWindow>();
    EXPECT_TRUE(platform.deliverTyped(closing, U'x'));
    // The press unloads the window before the call returns, so the reference must not be used from
    // here on.
    EXPECT_FALSE(platform.deliverTyped(closing, U'q'));
    // `closing` is gone now; the other window still takes keys.
    EXPECT_EQ(platform.openWindows(), std::vector<gui::Window*> { &keep });
    EXPECT_TRUE(platform.deliverTyped(keep, U'x'));
    EXPECT_EQ(keep.codes, std::vector<std::int16_t> { 'x' });
}

TEST(TypedCharactersTest, NoCharacterIsTakenWhileAMessageBoxIsOpen)
{
    gui::headless::HeadlessPlatform platform;
    auto& window = platform.load<KeyWindow>();
    bool takesMore = false;
    // A 'q' that got through would show twice, as a noted code and as an unloaded window.
    platform.whileMessageBoxOpen = [&](const std::string&) { takesMore = platform.deliverTyped(window, U'q'); };
    platform.dispatch([&platform] { platform.messageBox("Perdu"); });
    EXPECT_TRUE(window.codes.empty());
    EXPECT_TRUE(window.isLoaded());
    EXPECT_TRUE(takesMore) << "the window takes keys again once the box is closed";
}

} // namespace
