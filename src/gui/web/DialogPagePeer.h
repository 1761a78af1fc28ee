#pragma once

#include "gui/backend/DialogCore.h"
#include "gui/web/PagePeer.h"

namespace gui::web {

// A small window on the page, on the shared dialog core: its command buttons, option buttons and
// labels are the page's own <button>, radio inputs (one group per window) and text, in the
// window's tab order, so that focus, keyboard use and accessibility work as users expect.
class DialogPagePeer : public PagePeer, private DialogCore::Controls {
public:
    DialogPagePeer(WebPlatform& platform, Window& window);

    void controlClicked(int control) override;

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void takeFocus() override;

private:
    void create(DialogCore::Kind kind, bool tabStop) override;
    void place(int control, const TwipRect& rect) override;
    void setFont(int control, const Font& font) override;
    void setText(int control, const std::string& text) override;
    void setColours(int control, std::optional<Colour> text, Colour background) override;
    void setChecked(int control, bool checked) override;
    void focus(int control) override;
    int focused() const override;

    int made_ = 0;
    DialogCore core_;
};

} // namespace gui::web
