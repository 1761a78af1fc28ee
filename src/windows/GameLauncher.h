#pragma once

namespace vormex {

// The window that follows the start window, as the start window needs it; the window flow
// provides it, as it provides the result windows to the game window.
class GameLauncher {
public:
    // Called by the start window's unload handler, whether OK or the close box closed it: opens
    // the game window, which starts the game.
    virtual void startWindowUnloaded() = 0;

protected:
    ~GameLauncher() = default;
};

} // namespace vormex
