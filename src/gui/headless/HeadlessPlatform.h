#pragma once

#include "gui/Element.h"
#include "gui/backend/Backend.h"
#include "gui/backend/WindowPeer.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gui::headless {

// A platform without a display, on a virtual clock. Tests, benchmarks and the fuzzer drive the
// whole game with it: the same game code as on screen, with time, typing and clicks injected.
class HeadlessPlatform : public Backend {
public:
    explicit HeadlessPlatform(std::uint64_t seed = 1);
    ~HeadlessPlatform() override;

    // Virtual milliseconds since the platform was made.
    double now() const { return now_; }
    // Moves the clock on by `ms`, firing every tick that falls due, in time order; ticks due at
    // the same moment fire in the order their windows were loaded and the ticks were created.
    void advance(double ms);

    // Each character of `text` (bytes, Latin-1) typed into the window, as a backend on screen
    // delivers typed characters: NUL is no key press.
    void type(Window& window, std::string_view text);
    // To the most recently loaded window still open.
    void type(std::string_view text);
    // A click on the named command button or option button of the window.
    void click(Window& window, std::string_view elementName);
    void closeBox(Window& window);

    // The most recently loaded open window, or the open window of that name; null if none.
    Window* activeWindow() const;
    Window* window(const std::string& name) const { return findOpenWindow(name); }

    // The text of every message box, in order.
    const std::vector<std::string>& messages() const { return messages_; }
    // Runs while a message box is open, before the player "presses OK".
    std::function<void(const std::string& text)> whileMessageBoxOpen;

    // "show NAME" and "close NAME" for every window shown on screen and every native window
    // closed, in order.
    const std::vector<std::string>& windowEvents() const { return windowEvents_; }

    // How often the program asked to end its event loop.
    int quitCount() const { return quitCount_; }

    // Redraw bookkeeping of every window loaded from now on: requests and the twips² asked for.
    // Off until asked for, since a backend without a screen redraws nothing: a window's changes
    // are then not worked out at all.
    void countRedraws() { countingRedraws_ = true; }
    bool countsRedraws() const { return countingRedraws_; }
    std::uint64_t redrawRequests() const { return redrawRequests_; }
    double redrawnArea() const { return redrawnArea_; }

    // Called by the peers.
    // One request for each element changed: where it was and where it is, each on its own, as a
    // playfield repaints them (two spots, not the band between them).
    // Inline, and the sums kept apart from the members until the end: a march step tells
    // twenty-one changes.
    void countRedraws(std::span<Element* const> changed)
    {
        const auto area = [](const TwipRect& r) {
            return ((r.width > 0) & (r.height > 0)) ? r.width * r.height : 0.0;
        };
        std::uint64_t requests = 0;
        double redrawn = 0;
        for (const Element* element : changed) {
            const AreaChange& change = element->lastChange();
            const double both = area(change.before) + area(change.after);
            // No area is negative, nor NaN (the product of two sides over zero): ">" is "not zero".
            requests += both > 0;
            redrawn += both;
        }
        redrawRequests_ += requests;
        redrawnArea_ += redrawn;
    }
    void noteWindowEvent(std::string event);

protected:
    std::unique_ptr<WindowPeer> createPeer(Window& window) override;
    void runMessageBox(const std::string& text) override;
    void quit() override { ++quitCount_; }

private:
    double now_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::string> windowEvents_;
    int quitCount_ = 0;
    bool countingRedraws_ = false;
    std::uint64_t redrawRequests_ = 0;
    double redrawnArea_ = 0;
};

} // namespace gui::headless
