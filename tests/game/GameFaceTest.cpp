// What the game holds (a Platform, its windows and their elements) offers no way to act as the
// backend: no rule can deliver a tick, a key or a click, run a dispatch or reach a window's peer.
// Checked when this file compiles; each concept is shown to hold where it should, so that a typo
// cannot make a check pass.
#include "gui/backend/Backend.h"

#include <cstdint>

namespace {

template <typename P>
concept Delivers = requires(P& p, gui::Window& w, gui::Tick& t, gui::CommandButton& b) {
    p.deliverTick(w, t);
    p.deliverTyped(w, U'A');
    p.deliverClick(w, b);
    p.deliverCloseBox(w);
};
template <typename P>
concept Dispatches = requires(P& p) { p.dispatch([] { }); };
template <typename P>
concept ReachesPeers = requires(P& p, const gui::Window& w) { p.peer(w); };

static_assert(Delivers<gui::Backend> && Dispatches<gui::Backend> && ReachesPeers<gui::Backend>);
static_assert(!Delivers<gui::Platform> && !Dispatches<gui::Platform> && !ReachesPeers<gui::Platform>);

template <typename W>
concept TakesTicks = requires(W& w, gui::Tick& t) { w.deliverTick(t); };
template <typename W>
concept TakesKeys = requires(W& w) { w.deliverKey(std::int16_t { 65 }); };
template <typename W>
concept HasPeer = requires(W& w) { w.peer(); };
template <typename W>
concept Attaches = requires(W& w) { w.attach(nullptr); };
template <typename W>
concept Notifies = requires(W& w) { w.propertyChanged(); };

// A window of the test's own, with the same members in reach, shows that each concept can hold.
struct Open {
    void deliverTick(gui::Tick&) { }
    void deliverKey(std::int16_t) { }
    gui::WindowPeer* peer() { return nullptr; }
    void attach(std::nullptr_t) { }
    void propertyChanged() { }
};
static_assert(TakesTicks<Open> && TakesKeys<Open> && HasPeer<Open> && Attaches<Open> && Notifies<Open>);
static_assert(!TakesTicks<gui::Window> && !TakesKeys<gui::Window> && !HasPeer<gui::Window>
    && !Attaches<gui::Window> && !Notifies<gui::Window> && !Notifies<gui::Picture>);

} // namespace
