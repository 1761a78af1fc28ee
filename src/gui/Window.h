#pragma once

#include "gui/Element.h"
#include "gui/Geometry.h"
#include "gui/Property.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

class Platform;
class WindowPeer;

// The game window paints all of its elements itself; a dialog uses the platform's own buttons,
// option buttons and labels, so that focus, keyboard use and accessibility work as users expect.
enum class WindowStyle { Playfield, Dialog };

// A top-level window. Subclasses build their elements in their constructor, in drawing order, and
// override the load and unload handlers. The platform owns every loaded window.
class Window : public PropertyOwner {
public:
    enum class State { Created, Loaded, Unloading, Unloaded };

    Window(Platform& platform, std::string name, WindowStyle style);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    Platform& platform() const { return platform_; }
    const std::string& name() const { return name_; }
    WindowStyle style() const { return style_; }
    State state() const { return state_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    bool isShown() const { return shown_; }

    Property<std::string> Caption { *this, {} };
    Property<Colour> BackColor { *this, {} };
    // The outer frame, in screen twips.
    Property<double> Left { *this, 0 };
    Property<double> Top { *this, 0 };
    Property<double> Width { *this, 0 };
    Property<double> Height { *this, 0 };

    // Places the window by its client area, as the window descriptions give it. Called before
    // the window is loaded, it places it again with the platform's real frame when it is.
    void setClientArea(double left, double top, double width, double height);
    FrameMargins frame() const;
    double clientWidth() const;
    double clientHeight() const;

    // Called by handlers: makes the window visible (modeless); the caller goes on at once. A
    // dialog shown for the first time gives the focus to its first control in tab order.
    void show();
    // Called by handlers: stops the ticks, runs the unload handler, closes the native window. The
    // window object itself goes only after the outermost handler running now has returned, so the
    // handler that unloads its own window may still return through it.
    void unload();

    // Typed characters, one call per character (8-bit code), auto-repeat included.
    std::function<void(std::int16_t code)> onKeyPress;

    // The keys each player in the game plays with in this window: left, right, fire. Set before
    // the window is loaded; a backend on a screen without a keyboard shows them as on-screen
    // controls that type the same characters, the others leave them alone.
    struct PlayerKeys {
        char left, right, fire;
    };
    std::vector<PlayerKeys> playerKeys;

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    Element* find(std::string_view name) const;
    // The controls that take the keyboard focus (command and option buttons, not labels), in the
    // order Tab visits them: by tabIndex, and of equal ones the one made first.
    std::vector<Control*> tabOrder() const;

protected:
    template <typename E, typename... Args>
    E& add(Args&&... args)
    {
        auto element = std::make_unique<E>(*this, std::forward<Args>(args)...);
        E& ref = *element;
        elements_.push_back(std::move(element));
        const std::ptrdiff_t noted = noteAt_ ? noteAt_ - changed_.data() : 0;
        changed_.push_back(nullptr);
        if (noteAt_)
            noteAt_ = changed_.data() + noted;
        return ref;
    }

    virtual void onLoad() { }
    virtual void onUnload() { }

private:
    // What only the platform's backend does to a window: see Backend.h.
    friend class Backend;
    friend class Element;
    friend class Tick;

    // Called by Backend::load and when the window is destroyed.
    void attach(std::unique_ptr<WindowPeer> peer);
    void runLoad();
    void detach();

    // Called by the Backend's deliver functions, inside a dispatch; each is dropped unless the
    // window is loaded and no message box is open.
    void deliverKey(std::int16_t code);
    void deliverTick(Tick& tick);
    void deliverClick(CommandButton& button);
    void deliverOptionClick(OptionButton& option);
    void deliverCloseBox();

    // Called by an element after one of its properties changed. Inside a handler only the first
    // change of each element is recorded, and flushChanges() tells the peer once the handler has
    // returned; a tick's interval, and any write outside a handler, goes to the peer at once.
    // Inline, and the handler's first change of an element the shortest way: the march writes
    // twenty invaders on every tick.
    void elementChanged(Element& element)
    {
        if (noteAt_) {
            element.changePending_ = true;
            *noteAt_++ = &element;
            return;
        }
        if (peerSees_ == PeerSees::TicksOnly)
            return;
        elementChangedNow(element);
    }
    // Called by Backend when the outermost handler starts (and by attach inside one): from here
    // until it has returned, a peer that draws is told of the elements' changes once per handler.
    void handlersStart()
    {
        if (peerSees_ == PeerSees::Elements)
            noteAt_ = changed_.data();
    }
    // The rest: a write after unload, a tick's interval, a write outside a handler.
    void elementChangedNow(Element& element);
    // Called by Backend at the end of the outermost handler and before a message box, and by
    // unload(): each element changed since the last flush, with where it was and where it is.
    void flushChanges();
    // No more noting, for a window whose peer is gone or draws no more: what was noted is dropped.
    void dropNotes();

    void propertyChanged() override;

    bool acceptsInput() const;
    void focusFirstControl();

    Platform& platform_;
    // The platform's count of handlers running now.
    const int& dispatchDepth_;
    std::string name_;
    WindowStyle style_;
    State state_ = State::Created;
    bool shown_ = false;
    std::vector<std::unique_ptr<Element>> elements_;
    std::unique_ptr<WindowPeer> peer_;
    std::optional<TwipRect> pendingClientArea_;
    // The elements changed by the handlers running now, each once, in the order of their first
    // change: those before `noteAt_` in one slot per element, so that noting a change never
    // allocates. What the peer is told of once the handlers have returned.
    std::vector<Element*> changed_;
    // Where the next element changed goes: null unless a handler runs and the peer draws, so that
    // a write asks one question to know whether to note its element.
    Element** noteAt_ = nullptr;
    // What of the elements' changes the peer is told, set when it comes and goes and at the unload.
    enum class PeerSees : std::uint8_t {
        // No peer yet, or the window is unloaded: elementChangedNow tells what there is to tell.
        Nothing,
        // A peer that draws nothing: only its ticks.
        TicksOnly,
        // A peer that draws: what changed, and from where.
        Elements,
    };
    PeerSees peerSees_ = PeerSees::Nothing;
};

} // namespace gui
