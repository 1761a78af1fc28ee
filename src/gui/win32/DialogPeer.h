#pragma once

#include "gui/win32/TopLevelPeer.h"

#include <string>
#include <vector>

namespace gui::win32 {

// A small window made of the system's own controls: command buttons are BUTTONs (drawn by the
// program, flat, where the game gives the button a colour of its own), option buttons radio
// BUTTONs in one group, labels STATICs. Tab, the arrows and Space work as in any dialog, in the
// order of the elements' tab indexes.
class DialogPeer final : public TopLevelPeer {
public:
    DialogPeer(Win32Platform& platform, Window& window);
    ~DialogPeer() override;

    // The control that shows the element (an HWND), or null.
    HWND control(const Element& element) const;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void backgroundChanged() override;
    void takeFocus() override;
    void dpiChanged() override;

private:
    struct Control {
        Element* element;
        HWND hwnd;
        // The face of a button with a colour of its own, the background of a label; else null.
        HBRUSH brush;
    };

    void build();
    void sync(Control& control);
    // The font in which the control's caption fits it.
    HFONT captionFont(const gui::Control& element, const std::wstring& caption, const RECT& rect) const;
    const Control* find(HWND hwnd) const;
    void clicked(const Control& control);
    void drawColouredButton(const DRAWITEMSTRUCT& item) const;

    std::vector<Control> controls_;
    HBRUSH face_ = nullptr;
};

} // namespace gui::win32
