#pragma once

#include "gui/web/PagePeer.h"

namespace gui::web {

// A small window on the page: its command buttons, option buttons and labels are the page's own
// <button>, radio inputs (one group per window) and text, in the window's tab order, so that
// focus, keyboard use and accessibility work as users expect.
class DialogPagePeer : public PagePeer {
public:
    DialogPagePeer(WebPlatform& platform, Window& window);

    void controlClicked(int control) override;

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void takeFocus() override;

private:
    // Controls are known to the page by their element's index in the window.
    int indexOf(const Element& element) const;
    void sync(const Element& element);
    void syncOptions();
};

} // namespace gui::web
