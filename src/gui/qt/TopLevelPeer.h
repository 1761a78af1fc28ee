#pragma once

#include "gui/backend/TopLevelPeerBase.h"
#include "gui/Window.h"
#include "gui/qt/Pixels.h"

#include <QMargins>
#include <QRect>

#include <memory>

class QTimer;

namespace gui::qt {

class QtPlatform;
class QtTickTimers;
class TopLevelWidget;

// What every Qt window does alike: caption, background colour, the outer rectangle in screen
// twips, the frame that the window manager really draws, the close box and the ticks. The game
// window and the dialogs add their contents.
class TopLevelPeer : public TopLevelPeerBase {
public:
    ~TopLevelPeer() override;

    TopLevelWidget& widget() const { return *widget_; }

    void show() override;
    void windowChanged() override;
    void close() override;
    FrameMargins frame() const override;

    // Called by the widget.
    void closeBoxPressed();
    void nativeGeometryChanged(bool spontaneous);
    void nativeShown();

protected:
    TopLevelPeer(QtPlatform& platform, Window& window);

    // Called by the derived constructor once its widget exists: applies the window's properties.
    void adopt(TopLevelWidget* widget);

    virtual void backgroundChanged() = 0;
    // The window has just been shown: give the focus to whoever should have it.
    virtual void takeFocus() = 0;

    QtPlatform& platform_;

private:
    void showNow();
    QRect outerRect() const;
    void applyGeometry();
    // The outer rectangle moved as far as needed for the window to be on its screen, title bar
    // first.
    QRect onScreen(QRect outer) const;
    // Maximised or full screen: the window manager decides the rectangle.
    bool heldByWindowManager() const;
    void requestGeometry();
    QMargins drawnFrame() const;
    // Runs one of the peer's steps once the handler running now has returned, unless the window is
    // gone by then.
    void afterThisHandler(void (TopLevelPeer::*step)());
    // Takes the margins that the window manager drew; a zero frame counts only once the window
    // has settled, as the window manager frames a window a little after it is mapped.
    void checkFrame(bool settled);
    // The window has been quiet for a moment: whatever the user or the window manager did to its
    // rectangle becomes the window's rectangle.
    void settle();

    TopLevelWidget* widget_ = nullptr;
    std::unique_ptr<QtTickTimers> ticks_;
    QTimer* settleTimer_ = nullptr;
    QMargins margins_ = toQMargins(kDefaultFrame);
    // The frame of the window when it is neither maximised nor full screen.
    QMargins normalMargins_ = margins_;
    bool frameKnown_ = false;
    // The window manager is known to frame every window it maps (see frameBeforeMapping()).
    bool framedOnceMapped_ = false;
    QRect appliedClient_;
    bool geometryPending_ = false;
    // The game has placed the window and it has not been still since.
    bool placing_ = true;
    bool showPending_ = false;
    // Shown at its frame's corner rather than at its client area (see showNow()).
    bool mappedByFrameCorner_ = false;
    // Shown on screen once already (then framed, unless no window manager runs).
    bool shownBefore_ = false;
    bool writingBack_ = false;
};

} // namespace gui::qt
