#include "gui/qt/TopLevelPeer.h"

#include "gui/Platform.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/QtPlatform.h"
#include "gui/qt/TickTimers.h"
#include "gui/qt/TopLevelWidget.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace gui::qt {

namespace {
    // How long the window's rectangle must stay still before a change that the game did not ask
    // for is taken over: long enough for the window manager's answers to arrive.
    constexpr int kSettleMs = 300;
}

TopLevelPeer::TopLevelPeer(QtPlatform& platform, Window& window)
    : platform_(platform)
    , window_(window)
{
}

TopLevelPeer::~TopLevelPeer()
{
    ticks_.reset();
    if (!widget_)
        return;
    settleTimer_->stop();
    settleTimer_->disconnect();
    widget_->forgetPeer();
    widget_->hide();
    // The widget may be inside one of its own events right now (a key, a tick, the close box).
    widget_->deleteLater();
}

void TopLevelPeer::adopt(TopLevelWidget* widget)
{
    widget_ = widget;
    ticks_ = std::make_unique<TickTimers>(platform_, window_, *widget_);
    settleTimer_ = new QTimer(widget_);
    settleTimer_->setSingleShot(true);
    settleTimer_->setInterval(kSettleMs);
    QObject::connect(settleTimer_, &QTimer::timeout, [this] { settle(); });
    windowChanged();
}

void TopLevelPeer::show()
{
    // A window is shown once, when it is new, and so comes up on top by itself; it asks for the
    // keyboard, as the window the player deals with next.
    widget_->show();
    widget_->activateWindow();
    takeFocus();
}

void TopLevelPeer::windowChanged()
{
    if (writingBack_)
        return;
    if (caption_ != window_.Caption.get() || widget_->windowTitle().isEmpty()) {
        caption_ = window_.Caption;
        widget_->setWindowTitle(QString::fromStdString(caption_));
    }
    if (!backgroundSet_ || !(background_ == window_.BackColor.get())) {
        backgroundSet_ = true;
        background_ = window_.BackColor;
        backgroundChanged();
    }
    const QRect client = outerRect().marginsRemoved(margins_);
    if (client != appliedClient_ || geometryPending_)
        requestGeometry();
}

void TopLevelPeer::elementChanged(Element& element, const TwipRect& before, const TwipRect& after)
{
    if (element.kind() == ElementKind::Tick)
        ticks_->intervalChanged(static_cast<Tick&>(element));
    else
        contentChanged(element, before, after);
}

void TopLevelPeer::startTicks() { ticks_->start(); }

void TopLevelPeer::stopTicks() { ticks_->stop(); }

void TopLevelPeer::holdTicks() { ticks_->hold(); }

void TopLevelPeer::resumeTicks() { ticks_->resume(); }

void TopLevelPeer::close()
{
    ticks_->stop();
    widget_->hide();
}

FrameMargins TopLevelPeer::frame() const { return toTwips(margins_); }

void TopLevelPeer::closeBoxPressed()
{
    platform_.deliverCloseBox(window_);
}

void TopLevelPeer::nativeGeometryChanged(bool spontaneous)
{
    if (writingBack_ || !widget_->isVisible())
        return;
    checkFrame(false);
    if (spontaneous)
        settleTimer_->start();
}

void TopLevelPeer::nativeShown()
{
    checkFrame(false);
    settleTimer_->start();
}

QRect TopLevelPeer::outerRect() const
{
    const int left = toPixels(window_.Left);
    const int top = toPixels(window_.Top);
    const int width = std::max(toPixels(window_.Left + window_.Width) - left, margins_.left() + margins_.right() + 1);
    const int height = std::max(toPixels(window_.Top + window_.Height) - top, margins_.top() + margins_.bottom() + 1);
    return { left, top, width, height };
}

void TopLevelPeer::requestGeometry()
{
    // While the window is on screen, the four writes of one placement become one request, so that
    // the window manager never sees the halfway rectangles.
    if (!widget_->isVisible()) {
        applyGeometry();
        return;
    }
    if (geometryPending_)
        return;
    geometryPending_ = true;
    QPointer<TopLevelWidget> widget(widget_);
    QMetaObject::invokeMethod(
        widget_,
        [widget] {
            if (widget && widget->peer())
                widget->peer()->applyGeometry();
        },
        Qt::QueuedConnection);
}

void TopLevelPeer::applyGeometry()
{
    geometryPending_ = false;
    // Placed by the frame's corner, the window manager's own way of placing a window: whatever its
    // frame, the outer rectangle lands where the game put it. The client area is what the frame
    // leaves.
    const QRect outer = outerRect();
    appliedClient_ = outer.marginsRemoved(margins_);
    widget_->resize(appliedClient_.size());
    widget_->move(outer.topLeft());
}

void TopLevelPeer::checkFrame(bool settled)
{
    const QRect outer = widget_->frameGeometry();
    const QRect client = widget_->geometry();
    const QMargins drawn(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
        outer.bottom() - client.bottom());
    if (drawn.left() < 0 || drawn.top() < 0 || drawn.right() < 0 || drawn.bottom() < 0)
        return;
    if (drawn.isNull() && !settled)
        return;
    if (frameKnown_ && drawn == margins_)
        return;
    frameKnown_ = true;
    if (drawn == margins_)
        return;
    if (window_.style() == WindowStyle::Dialog) {
        // A dialog is laid out by its client area: that stays where it was meant to be, and the
        // outer rectangle grows or shrinks by the frame.
        const QRect meant = outerRect().marginsRemoved(margins_);
        margins_ = drawn;
        const QRect framed = meant.marginsAdded(margins_);
        writingBack_ = true;
        window_.Left = toTwips(framed.left());
        window_.Top = toTwips(framed.top());
        window_.Width = toTwips(framed.width());
        window_.Height = toTwips(framed.height());
        writingBack_ = false;
    } else {
        // The game window is placed by its outer rectangle: the client area is what the frame
        // leaves.
        margins_ = drawn;
    }
    requestGeometry();
}

void TopLevelPeer::settle()
{
    if (!widget_->isVisible())
        return;
    checkFrame(true);
    if (geometryPending_)
        return;
    const QRect client = widget_->geometry();
    if (client == appliedClient_)
        return;
    // Moved or resized by the player or by the window manager: a read now gives where the window
    // is, and the next placement by the game puts it back.
    appliedClient_ = client;
    const QRect outer = client.marginsAdded(margins_);
    writingBack_ = true;
    window_.Left = toTwips(outer.left());
    window_.Top = toTwips(outer.top());
    window_.Width = toTwips(outer.width());
    window_.Height = toTwips(outer.height());
    writingBack_ = false;
}

} // namespace gui::qt
