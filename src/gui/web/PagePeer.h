#pragma once

#include "gui/backend/TopLevelPeerBase.h"
#include "gui/web/Page.h"
#include "gui/web/PageTicks.h"

namespace gui {
class Window;
}

namespace gui::web {

class WebPlatform;

// What every window on the page does alike: an element at the window's outer rectangle (twips to
// CSS pixels, 15 to 1) with a title bar (icon, caption, close box) around its client area, its
// background colour and its ticks. The game window and the small windows add their contents.
class PagePeer : public TopLevelPeerBase {
public:
    // The frame the page draws: a 4-pixel border, and a 20-pixel caption bar inside it.
    static constexpr FrameMargins kFrame { 4 * kTwipsPerPixel, 24 * kTwipsPerPixel, 4 * kTwipsPerPixel,
        4 * kTwipsPerPixel };

    ~PagePeer() override;

    int id() const { return id_; }

    void show() override;
    void windowChanged() override;
    void close() override;
    FrameMargins frame() const override { return kFrame; }

    // Called by the platform for the page's events.
    virtual void keyTyped(char32_t) { }
    virtual void controlClicked(int) { }
    void closeBoxPressed();
    virtual void repaintAll() { }

protected:
    PagePeer(WebPlatform& platform, Window& window, page::WindowKind kind);

    virtual void clientResized() { }
    // The window has just been shown: give the focus to whoever should have it.
    virtual void takeFocus() { }

    WebPlatform& platform_;
    const int id_;

private:
    PageTicks ticks_;
    PixelRect outer_;
    bool closed_ = false;
};

} // namespace gui::web
