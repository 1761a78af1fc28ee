/*
 * Passes what the window reports on to the tick timers and the dialog core registered by the
 * derived peer, and filters out captions and colours the native window already has. useTicks must
 * have run before any tick or message box call; a dialog core is optional.
 */
#include "gui/backend/TopLevelPeerBase.h"

#include "gui/Element.h"
#include "gui/backend/DialogCore.h"
#include "gui/backend/TickTimers.h"
#include "gui/Window.h"

namespace gui {

TopLevelPeerBase::TopLevelPeerBase(Window& window)
    : window_(window)
{
}

void TopLevelPeerBase::elementsChanged(std::span<Element* const> changed, bool wholeHandler)
{
    for (Element* element : changed)
        contentChanged(*element, element->lastChange().before, element->lastChange().after);
    // Runs once even when the span is empty, and only after every element has been passed on.
    changesTold(wholeHandler);
}

void TopLevelPeerBase::tickChanged(Tick& tick) { ticks_->intervalChanged(tick); }

void TopLevelPeerBase::startTicks() { ticks_->start(); }

void TopLevelPeerBase::stopTicks() { ticks_->stop(); }

void TopLevelPeerBase::messageBoxOpens()
{
    paintPending();
    ticks_->hold();
    if (dialog_)
        dialog_->messageBoxOpens();
}

void TopLevelPeerBase::messageBoxClosed()
{
    ticks_->resume();
    if (dialog_)
        dialog_->messageBoxClosed();
}

bool TopLevelPeerBase::newCaption()
{
    // The flag makes the first call return true even for an empty caption, which equals the
    // initial caption_.
    if (captionTold_ && caption_ == window_.Caption.get())
        return false;
    captionTold_ = true;
    caption_ = window_.Caption;
    return true;
}

bool TopLevelPeerBase::newBackground()
{
    if (backgroundTold_ && background_ == window_.BackColor.get())
        return false;
    backgroundTold_ = true;
    background_ = window_.BackColor;
    return true;
}

} // namespace gui
