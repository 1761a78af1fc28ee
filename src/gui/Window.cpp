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
    // What the peer will draw first: the elements as they are now.
    for (const auto& element : elements_)
        element->shown_ = element->paintedArea();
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
    const ElementChange change { &element, element.shown_, element.areaPainted() };
    element.shown_ = change.after;
    peer_->elementsChanged({ &change, 1 }, false);
}

void Window::flushChanges()
{
    const std::size_t count = changedCount_;
    if (count == 0)
        return;
    changedCount_ = 0;
    if (peerSees_ != PeerSees::Elements) {
        for (std::size_t i = 0; i < count; ++i)
            changed_[i]->changePending_ = false;
        return;
    }
    // A peer only repaints: it writes nothing, so no change is noted meanwhile.
    if (told_.size() < count)
        told_.resize(count);
    ElementChange* told = told_.data();
    Element* const* changed = changed_.data();
    for (std::size_t i = 0; i < count; ++i) {
        Element& element = *changed[i];
        element.changePending_ = false;
        told[i].element = &element;
        told[i].before = element.shown_;
        told[i].after = element.areaPainted();
        element.shown_ = told[i].after;
    }
    peer_->elementsChanged({ told, count }, true);
}

void Window::propertyChanged()
{
    if (state_ == State::Unloaded)
        platform_.writtenAfterUnload(name_);
    else if (peer_)
        peer_->windowChanged();
}

} // namespace gui
