#pragma once

#include "gui/Geometry.h"
#include "gui/backend/WindowPeer.h"

#include <string>

namespace gui {

class DialogCore;
class TickTimers;
class Window;

// What the window peer of every on-screen backend does alike, whatever the toolkit: a tick's
// interval goes to the window's tick timers and every other changed element to the contents; the
// ticks start and stop with the window and wait with it while a message box is open, as a dialog's
// focus does; and the caption and the background colour are told to the native window only when
// they differ from what it was last told.
class TopLevelPeerBase : public WindowPeer {
public:
    void elementsChanged(std::span<Element* const> changed, bool wholeHandler) final;
    void tickChanged(Tick& tick) final;
    void startTicks() final;
    void stopTicks() final;
    void messageBoxOpens() final;
    void messageBoxClosed() final;

    // Paints at once what the peer gathered to paint later: before a message box opens, and
    // wherever the backend's own painting is due.
    virtual void paintPending() { }

protected:
    explicit TopLevelPeerBase(Window& window);

    // Called by the derived constructor once the window's tick timers exist; they stay the
    // derived peer's, and live as long as it does.
    void useTicks(TickTimers& ticks) { ticks_ = &ticks; }
    // Called by a dialog's constructor: its core hears of message boxes too.
    void useDialog(DialogCore& dialog) { dialog_ = &dialog; }

    // Each changed element of an elementsChanged call, in turn; then changesTold, once for them
    // all: a peer that gathers what to repaint repaints it there, at once for a whole handler.
    virtual void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) = 0;
    virtual void changesTold(bool wholeHandler) { (void)wholeHandler; }

    // True the first time, and then each time the window's caption (its background colour) differs
    // from the one of the last call that returned true: the native window is to be told.
    bool newCaption();
    bool newBackground();

    Window& window_;

private:
    TickTimers* ticks_ = nullptr;
    DialogCore* dialog_ = nullptr;
    std::string caption_;
    bool captionTold_ = false;
    Colour background_;
    bool backgroundTold_ = false;
};

} // namespace gui
