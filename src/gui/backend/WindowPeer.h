#pragma once

#include "gui/Geometry.h"

namespace gui {

class Element;

// What a backend supplies for one loaded window: the native window, its drawing and its ticks.
// Created by the platform when the window is loaded, destroyed with the window.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;

    // Called by Window::show.
    virtual void show() = 0;
    // Called when the caption, the background colour or the outer rectangle was written.
    virtual void windowChanged() = 0;
    // Called after a property of the element changed; `before` and `after` are the areas the
    // element painted before and after the change (the area to redraw is their union). A handler's
    // changes come once it has returned, each element once, with where it was when the handler
    // started; a tick's interval, and a write outside any handler, comes at once.
    virtual void elementChanged(Element& element, const TwipRect& before, const TwipRect& after) = 0;
    // Called after the elementChanged calls of one handler (`wholeHandler`), or after the one of a
    // write made outside any handler (a test, a tool): a peer that gathers what to repaint repaints
    // it here, at once for a handler; a write outside one may be gathered with the next ones.
    virtual void changesTold(bool wholeHandler) { (void)wholeHandler; }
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
