#include "gui/Window.h"

#include "gui/Platform.h"
#include "gui/backend/WindowPeer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace gui {

namespace {
    // Buttons can take the focus; labels cannot.
    bool takesFocus(const Element& element)
    {
        return element.kind() == ElementKind::CommandButton || element.kind() == ElementKind::OptionButton;
    }
}

Window::Window(Platform& platform, std::string name, WindowStyle style)
    : platform_(platform)
    , dispatchDepth_(platform.dispatchDepth_)
    , name_(std::move(name))
    , style_(style)
{
}

Window::~Window() = default;

FrameMargins Window::frame() const { return peer_ ? peer_->frame() : kDefaultFrame; }

void Window::setClientArea(double left, double top, double width, double height)
{
    // Before the platform has made the native window its frame is only a guess: placed again
    // with the real frame once the window is attached.
    if (!peer_)
        pendingClientArea_ = TwipRect { left, top, width, height };
    const FrameMargins f = frame();
    Left = left - f.left;
    Top = top - f.top;
    Width = width + f.left + f.right;
    Height = height + f.top + f.bottom;
}

double Window::clientWidth() const
{
    const FrameMargins f = frame();
    return Width - f.left - f.right;
}

double Window::clientHeight() const
{
    const FrameMargins f = frame();
    return Height - f.top - f.bottom;
}

Element* Window::find(std::string_view name) const
{
    for (const auto& element : elements_) {
        if (element->name() == name)
            return element.get();
    }
    return nullptr;
}

void Window::attach(std::unique_ptr<WindowPeer> peer)
{
    peer_ = std::move(peer);
    peerSees_ = !peer_ ? PeerSees::Nothing : peer_->drawsElements() ? PeerSees::Elements : PeerSees::TicksOnly;
    if (dispatchDepth_ > 0)
        handlersStart();
    // What the peer will draw first: the elements as they are now.
    for (const auto& element : elements_) {
        const TwipRect area = element->paintedArea();
        element->lastChange_ = { area, area };
    }
    if (pendingClientArea_) {
        const TwipRect area = *pendingClientArea_;
        pendingClientArea_.reset();
        setClientArea(area.left, area.top, area.width, area.height);
    }
}

void Window::runLoad()
{
    state_ = State::Loaded;
    onLoad();
    if (state_ == State::Loaded && peer_)
        peer_->startTicks();
}

void Window::detach()
{
    if (peer_ && state_ != State::Unloaded)
        peer_->close();
    peer_.reset();
    peerSees_ = PeerSees::Nothing;
    dropNotes();
}

void Window::show()
{
    if (state_ != State::Loaded || shown_)
        return;
    shown_ = true;
    if (style_ == WindowStyle::Dialog)
        focusFirstControl();
    if (peer_)
        peer_->show();
}

std::vector<Control*> Window::tabOrder() const
{
    std::vector<Control*> order;
    for (const auto& element : elements_) {
        if (takesFocus(*element))
            order.push_back(static_cast<Control*>(element.get()));
    }
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

void Window::focusFirstControl()
{
    const std::vector<Control*> order = tabOrder();
    // An option button that takes the focus is selected by it, as on the classic desktop: a
    // choice window thus opens with its first answer chosen.
    if (!order.empty() && order.front()->kind() == ElementKind::OptionButton)
        static_cast<OptionButton&>(*order.front()).Value = true;
}

void Window::unload()
{
    if (state_ != State::Loaded)
        return;
    state_ = State::Unloading;
    if (peer_)
        peer_->stopTicks();
    onUnload();
    // The writes of the window's last handlers were made while it was open.
    flushChanges();
    state_ = State::Unloaded;
    peerSees_ = PeerSees::Nothing;
    dropNotes();
    shown_ = false;
    if (peer_)
        peer_->close();
    platform_.windowUnloaded();
}

bool Window::acceptsInput() const { return state_ == State::Loaded && !platform_.messageBoxOpen() && !platform_.hasEnded(); }

void Window::deliverKey(std::int16_t code)
{
    if (acceptsInput() && onKeyPress)
        onKeyPress(code);
}

void Window::deliverTick(Tick& tick)
{
    if (acceptsInput() && tick.onTick)
        tick.onTick();
}

void Window::deliverClick(CommandButton& button)
{
    if (acceptsInput() && button.onClick)
        button.onClick();
}

void Window::deliverOptionClick(OptionButton& option)
{
    if (acceptsInput())
        option.Value = true;
}

void Window::deliverCloseBox()
{
    if (acceptsInput())
        unload();
}

void Window::elementChangedNow(Element& element)
{
    if (state_ == State::Unloaded) {
        platform_.writtenAfterUnload(name_ + "." + element.name());
        return;
    }
    if (!peer_)
        return;
    if (element.kind() == ElementKind::Tick) {
        peer_->tickChanged(static_cast<Tick&>(element));
        return;
    }
    element.lastChange_ = { element.lastChange_.after, element.areaPainted() };
    Element* const changed = &element;
    peer_->elementsChanged({ &changed, 1 }, false);
}

void Window::flushChanges()
{
    if (!noteAt_)
        return;
    Element* const* changed = changed_.data();
    const std::size_t count = std::size_t(noteAt_ - changed);
    // A message box inside a handler flushes, and the handler goes on noting.
    noteAt_ = dispatchDepth_ > 0 ? changed_.data() : nullptr;
    if (count == 0)
        return;
    // A peer only repaints: it writes nothing, so no change is noted while it reads the list.
    for (std::size_t i = 0; i < count; ++i) {
        Element& element = *changed[i];
        element.changePending_ = false;
        AreaChange& change = element.lastChange_;
        change.before = change.after;
        change.after = element.areaPainted();
    }
    peer_->elementsChanged({ changed, count }, true);
}

void Window::dropNotes()
{
    if (!noteAt_)
        return;
    for (Element* const* noted = changed_.data(); noted != noteAt_; ++noted)
        (*noted)->changePending_ = false;
    noteAt_ = nullptr;
}

void Window::propertyChanged()
{
    if (state_ == State::Unloaded)
        platform_.writtenAfterUnload(name_);
    else if (peer_)
        peer_->windowChanged();
}

} // namespace gui
