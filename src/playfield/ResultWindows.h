#pragma once

namespace vormex {

// The windows that frame a game, as the game window needs them; the window flow provides them.
class ResultWindows {
public:
    // Called by the level setup when the level after the last is reached, just before it unloads
    // the game window.
    virtual void loadVictoryWindow() = 0;
    // Called by the game window's unload handler: opens whichever result window the flags ask for.
    virtual void gameWindowUnloaded() = 0;

protected:
    ~ResultWindows() = default;
};

} // namespace vormex
