#include "gui/web/PagePeer.h"

#include "gui/Window.h"
#include "gui/PixelRect.h"
#include "gui/web/WebPlatform.h"

namespace gui::web {

PagePeer::PagePeer(WebPlatform& platform, Window& window, page::WindowKind kind)
    : platform_(platform)
    , window_(window)
    , id_(platform.addPeer(*this))
    , ticks_(platform, window)
{
    page::openWindow(id_, kind, kFrame);
}

PagePeer::~PagePeer()
{
    ticks_.stop();
    if (!closed_)
        page::closeWindow(id_);
    platform_.removePeer(id_);
}

void PagePeer::show()
{
    page::showWindow(id_);
    takeFocus();
}

void PagePeer::windowChanged()
{
    if (!captionSet_ || caption_ != window_.Caption.get()) {
        captionSet_ = true;
        caption_ = window_.Caption;
        page::setCaption(id_, caption_);
    }
    if (!backgroundSet_ || !(background_ == window_.BackColor.get())) {
        backgroundSet_ = true;
        background_ = window_.BackColor;
        page::setBackground(id_, background_);
        repaintAll();
    }
    const PixelRect outer = outerPixelRect({ window_.Left, window_.Top, window_.Width, window_.Height }, kFrame);
    if (!(outer == outer_)) {
        const bool resized = outer.width != outer_.width || outer.height != outer_.height;
        outer_ = outer;
        page::placeWindow(id_, outer_);
        if (resized)
            clientResized();
    }
}

void PagePeer::elementChanged(Element& element, const TwipRect& before, const TwipRect& after)
{
    if (element.kind() == ElementKind::Tick)
        ticks_.intervalChanged(static_cast<Tick&>(element));
    else
        contentChanged(element, before, after);
}

void PagePeer::startTicks() { ticks_.start(); }

void PagePeer::stopTicks() { ticks_.stop(); }

void PagePeer::close()
{
    ticks_.stop();
    if (closed_)
        return;
    closed_ = true;
    page::closeWindow(id_);
}

void PagePeer::closeBoxPressed() { platform_.deliverCloseBox(window_); }

} // namespace gui::web
