#pragma once

#include "gui/Geometry.h"

#include <span>

namespace gui {

class Element;
class Tick;

// What a backend supplies for one loaded window: the native window, its drawing and its ticks.
// Created by the platform when the window is loaded, destroyed with the window.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;

    // Called by Window::show.
    virtual void show() = 0;
    // Called when the caption, the background colour or the outer rectangle was written.
    virtual void windowChanged() = 0;
    // Called with the elements that changed: once a handler has returned (and before a message box
    // opens or an unload closes the window), with every element it changed (`wholeHandler`), each
    // once, in the order of their first change; for a write outside any handler (a test, a tool),
    // at once with that element alone. Each element's lastChange() is where it was (when the
    // handler started) and where it is. One call for a whole handler, not one per element: the
    // march changes twenty invaders on every tick. A peer that gathers what to repaint repaints it
    // here, at once for a handler; a write outside one may be gathered with the next ones.
    virtual void elementsChanged(std::span<Element* const> changed, bool wholeHandler) = 0;
    // Called at once when a tick's Interval was written, inside a handler or not.
    virtual void tickChanged(Tick& tick) = 0;
    // False for a peer that draws nothing, so that a handler's changes are not worked out for it:
    // it is told only of its ticks. Asked once per window, when the window is loaded.
    virtual bool drawsElements() const { return true; }
    // Called once the load handler has returned: the ticks start counting from here.
    virtual void startTicks() = 0;
    // Called at the start of an unload, before the unload handler: no tick of the window runs
    // any more.
    virtual void stopTicks() = 0;
    // Called by Backend::messageBox for every open window, once the handler's changes are told and
    // before the box opens: what the peer gathered to paint later is painted now (nothing is while
    // the box waits), and its ticks are held, since one would be dropped while the box is open.
    virtual void messageBoxOpens() { }
    // Called by Backend::messageBox once the box has closed: the ticks go on in their rhythm, and
    // those that fell due meanwhile are not made up.
    virtual void messageBoxClosed() { }
    // Called at the end of an unload: the native window goes away.
    virtual void close() = 0;
    // The frame and caption bar around the client area.
    virtual FrameMargins frame() const = 0;
};

} // namespace gui
