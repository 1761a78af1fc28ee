#pragma once

#include "gui/backend/DialogCore.h"
#include "gui/win32/TopLevelPeer.h"

#include <string>
#include <vector>

namespace gui::win32 {

// A small window made of the system's own controls, on the shared dialog core: command buttons
// are BUTTONs (drawn by the program, flat, where the game gives the button a colour of its own),
// option buttons radio BUTTONs in one group, labels STATICs. Tab and Space work as in any dialog
// (the dialog manager), in the order of the elements' tab indexes; the arrow keys in the option
// group go to the core.
class DialogPeer final : public TopLevelPeer, private DialogCore::Controls {
public:
    // Sent by the message loop to a dialog for an arrow key pressed on one of its controls
    // (wParam the key, lParam the control's HWND), before the dialog manager sees it; nonzero
    // when the dialog took the key.
    static constexpr UINT kArrowKeyMessage = WM_APP + 1;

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
        HWND hwnd = nullptr;
        // The face of a button with a colour of its own, the background of a label; else null.
        HBRUSH brush = nullptr;
        Colour brushColour;
        std::optional<Colour> textColour;
    };

    void create(DialogCore::Kind kind, bool tabStop) override;
    void place(int control, const TwipRect& rect) override;
    void setFont(int control, const Font& font) override;
    void setText(int control, const std::string& text) override;
    void setColours(int control, std::optional<Colour> text, Colour background) override;
    void setChecked(int control, bool checked) override;
    void focus(int control) override;
    int focused() const override;

    // The number of the control, or -1.
    int find(HWND hwnd) const;
    void drawColouredButton(const DRAWITEMSTRUCT& item, const Control& control) const;
    // The font in which the control's caption fits it.
    HFONT captionFont(const gui::Control& element, const Font& font, const std::wstring& caption, const RECT& rect) const;

    std::vector<Control> controls_;
    HBRUSH face_ = nullptr;
    DialogCore core_;
};

} // namespace gui::win32
