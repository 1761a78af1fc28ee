#include "gui/qt/TopLevelPeer.h"

#include "gui/Platform.h"
#include "gui/qt/BeneathQt.h"
#include "gui/qt/NativeFrame.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/QtPlatform.h"
#include "gui/qt/QtTickTimers.h"
#include "gui/qt/TopLevelWidget.h"

#include <QCoreApplication>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace gui::qt {

namespace {
    // How long the window's rectangle must stay still before a change that the game did not ask
    // for is taken over: long enough for the window manager's answers to arrive.
    constexpr int kSettleMs = 300;
}

TopLevelPeer::TopLevelPeer(QtPlatform& platform, Window& window)
    : TopLevelPeerBase(window)
    , platform_(platform)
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
    // Once the widget and all it holds (its native window, its pictures, the message box kept
    // over it) have gone, before the next window paints.
    QObject::connect(widget_, &QObject::destroyed, QCoreApplication::instance(), [] { giveFreedMemoryBack(); },
        Qt::QueuedConnection);
    // The widget may be inside one of its own events right now (a key, a tick, the close box).
    widget_->deleteLater();
}

void TopLevelPeer::adopt(TopLevelWidget* widget)
{
    widget_ = widget;
    ticks_ = std::make_unique<QtTickTimers>(platform_, window_, *widget_);
    useTicks(ticks_->ticks());
    settleTimer_ = new QTimer(widget_);
    settleTimer_->setSingleShot(true);
    settleTimer_->setInterval(kSettleMs);
    QObject::connect(settleTimer_, &QTimer::timeout, [this] { settle(); });
    // Where the frame is known before the window is mapped, it is laid out in that frame from the
    // start: a window manager that places a window only as it maps it gives no second chance.
    if (const QMargins expected = frameBeforeMapping(); !expected.isNull()) {
        margins_ = normalMargins_ = expected;
        framedOnceMapped_ = true;
    }
    windowChanged();
}

void TopLevelPeer::show()
{
    // On screen once the handler that showed the window has returned, at the rectangle it has by
    // then: the game window's load places it right after showing it, and some window managers
    // (Weston's, for XWayland) place a window only when it appears, never after.
    showPending_ = true;
    afterThisHandler(&TopLevelPeer::showNow);
}

void TopLevelPeer::showNow()
{
    if (!showPending_)
        return;
    showPending_ = false;
    // A window laid out in Weston's frame from the start (see adopt()) is mapped by that frame.
    mappedByFrameCorner_ = framedOnceMapped_;
    if (mappedByFrameCorner_) {
        // Weston puts the corner of the frame where the window is mapped, whatever the window's
        // gravity, and keeps it there: mapped at its outer corner, the client area comes out where
        // the game put it, inside the frame (which is not scaled: under a scale factor it is fewer
        // logical pixels).
        const double ratio = widget_->devicePixelRatioF();
        const auto logical = [ratio](int devicePixels) { return int(std::ceil(devicePixels / ratio)); };
        widget_->move(appliedClient_.topLeft() - QPoint(logical(margins_.left()), logical(margins_.top())));
    }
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
    if (newCaption() || widget_->windowTitle().isEmpty())
        widget_->setWindowTitle(QString::fromStdString(window_.Caption.get()));
    if (newBackground())
        backgroundChanged();
    const QRect client = outerRect().marginsRemoved(margins_);
    if (client != appliedClient_ || geometryPending_)
        requestGeometry();
}

void TopLevelPeer::close()
{
    showPending_ = false;
    stopTicks();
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
    // Qt tells of a window shown before it maps it: on X11, the first time, no window manager has
    // framed it yet and there is nothing to read (its answers come once it is mapped, and the
    // settling looks again). Asking anyway would only hold the first paint up by a few round trips.
    if (shownBefore_ || frameReadableBeforeMapping())
        checkFrame(false);
    shownBefore_ = true;
    settleTimer_->start();
}

QRect TopLevelPeer::outerRect() const
{
    return toQRect(outerPixelRect({ window_.Left, window_.Top, window_.Width, window_.Height }, toTwips(margins_)));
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
    afterThisHandler(&TopLevelPeer::applyGeometry);
}

void TopLevelPeer::afterThisHandler(void (TopLevelPeer::*step)())
{
    QPointer<TopLevelWidget> widget(widget_);
    QMetaObject::invokeMethod(
        widget_,
        [widget, step] {
            if (widget && widget->peer())
                (widget->peer()->*step)();
        },
        Qt::QueuedConnection);
}

void TopLevelPeer::applyGeometry()
{
    geometryPending_ = false;
    // A maximised window is given back to the game's rectangle: the window manager lets go of it
    // first, or it would keep it (or restore its own idea of the window's size over ours), and
    // frames it again as it frames a window of its own size.
    if (heldByWindowManager()) {
        widget_->setWindowState(widget_->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        margins_ = normalMargins_;
    }
    // The client area is what the frame leaves of the outer rectangle, and is placed itself: a
    // window placed by its frame's corner lands wherever the window manager's frame is at that
    // moment (which, as a maximised window is let go, may still be the borderless one). Until the
    // frame is known this is a guess, put right once it is.
    appliedClient_ = onScreen(outerRect()).marginsRemoved(margins_);
    widget_->setGeometry(appliedClient_);
    // Until the window has been still for a moment, what the window manager answers (the frame it
    // draws, where it puts the window) is its answer to this placement.
    placing_ = true;
    if (widget_->isVisible())
        settleTimer_->start();
}

QRect TopLevelPeer::onScreen(QRect outer) const
{
    // Moved, never resized: a window that does not fit keeps its top left corner, and with it the
    // title bar's caption and menu, on the screen.
    const QScreen* screen = widget_->screen();
    if (!screen)
        return outer;
    // What the window really takes on the screen: its frame, in logical pixels, is thinner than
    // margins_ counts it under a scale factor.
    const double ratio = widget_->devicePixelRatioF();
    const auto logical = [ratio](int devicePixels) { return int(std::ceil(devicePixels / ratio)); };
    const QRect taken = outer.marginsRemoved(margins_).marginsAdded(
        { logical(margins_.left()), logical(margins_.top()), logical(margins_.right()), logical(margins_.bottom()) });
    const QRect room = screen->availableGeometry();
    const int left = std::max(room.left(), std::min(taken.left(), room.left() + room.width() - taken.width()));
    const int top = std::max(room.top(), std::min(taken.top(), room.top() + room.height() - taken.height()));
    return outer.translated(left - taken.left(), top - taken.top());
}

bool TopLevelPeer::heldByWindowManager() const
{
    return widget_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

QMargins TopLevelPeer::drawnFrame() const
{
    // Asked of the native window each time: the widget's own copy of the frame is brought up to
    // date only when the widget next moves, and a window manager may change the frame after the
    // window's rectangle (openbox, when it maximises a window). In device pixels, each counted as
    // one logical pixel: the frame is not scaled with the window, so that at every scale factor
    // the client area is the same number of logical pixels (twips) and only the frame is thinner.
    if (QWindow* native = widget_->windowHandle()) {
        const QMargins frame = nativeFrame(*native);
        // With no window manager nobody frames the window, and its client area keeps the room of
        // the frame the game assumes inside its rectangle: whatever the game parks below the client
        // area (the shots at y = 8000) stays out of view, as in a frame.
        if (frame.isNull() && framer() == Framer::NoWindowManager)
            return toQMargins(kDefaultFrame);
        return frame;
    }
    const QRect outer = widget_->frameGeometry();
    const QRect client = widget_->geometry();
    return { client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
        outer.bottom() - client.bottom() };
}

void TopLevelPeer::checkFrame(bool settled)
{
    const QMargins drawn = drawnFrame();
    if (drawn.left() < 0 || drawn.top() < 0 || drawn.right() < 0 || drawn.bottom() < 0)
        return;
    // A window manager whose frame is known before mapping (Weston's) frames every window it has
    // not maximised, if only after a while: until then the window is not framed yet.
    if (drawn.isNull() && (!settled || (framedOnceMapped_ && !heldByWindowManager())))
        return;
    if (frameKnown_ && drawn == margins_)
        return;
    frameKnown_ = true;
    if (drawn == margins_)
        return;
    if (!placing_ || heldByWindowManager()) {
        // The player or the window manager has the window since it last settled, and framed it
        // anew to go with what they did (a maximised window often has no borders): the frame
        // belongs to their rectangle, which settle() takes over as it is. Placing the game's
        // rectangle again in the new frame would undo the maximising and make the window creep
        // by the difference.
        margins_ = drawn;
        return;
    }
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
    if (mappedByFrameCorner_) {
        mappedByFrameCorner_ = false;
        // Until a window it has mapped asks for a rectangle again, Weston tells X that its frame
        // stands at (0, 0), wherever it really is: asked once more for its client area, the window
        // stays where Weston put it, and X learns where that is.
        if (widget_->geometry() != appliedClient_) {
            requestGeometry();
            return;
        }
    }
    placing_ = false;
    if (!heldByWindowManager())
        normalMargins_ = margins_;
    const QRect client = widget_->geometry();
    const QRect outer = client.marginsAdded(margins_);
    appliedClient_ = client;
    // Compared in pixels, so that a rectangle that the game gave in twips between two pixels stays
    // as the game wrote it while the window is where the game put it.
    if (outer == outerRect())
        return;
    // Moved, resized or maximised by the player or by the window manager: a read now gives where
    // the window is, to the pixel, and the next placement by the game puts it back.
    writingBack_ = true;
    window_.Left = toTwips(outer.left());
    window_.Top = toTwips(outer.top());
    window_.Width = toTwips(outer.width());
    window_.Height = toTwips(outer.height());
    writingBack_ = false;
}

} // namespace gui::qt
