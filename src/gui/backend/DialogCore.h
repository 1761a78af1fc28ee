#pragma once

#include "gui/Element.h"
#include "gui/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace gui {

class Backend;
class Window;

// A dialog (WindowStyle::Dialog) on a toolkit's own controls, one per command button, option
// button and label, made in tab order. What every toolkit's dialog does alike lives here: which
// control stands for which element and what it shows, the option buttons showing the game's values
// again after a click (a click is delivered, never applied by the toolkit: the game drops it while
// a message box is open), the focus on the first control when the window is shown, the arrow keys
// selecting within the option group as native groups do, and the focus given back to the control
// that had it once a message box has closed. A dialog peer owns one and gives it its Controls.
class DialogCore {
public:
    enum class Kind { CommandButton, OptionButton, Label };

    // What a toolkit gives: its controls in the dialog's native window, named 0, 1, 2... in the
    // order they were made, which is the tab order.
    class Controls {
    public:
        virtual ~Controls() = default;
        // Makes the next control. Tab stops at it when `tabStop` (a command button, and the first
        // option button of the group: the arrows move within the group); a label takes no focus.
        virtual void create(Kind kind, bool tabStop) = 0;
        // Its rectangle, in client twips.
        virtual void place(int control, const TwipRect& rect) = 0;
        virtual void setFont(int control, const Font& font) = 0;
        virtual void setText(int control, const std::string& text) = 0;
        // A label's text colour and background; a command button's face (no text colour). Only for
        // the controls that have colours of their own.
        virtual void setColours(int control, std::optional<Colour> text, Colour background) = 0;
        virtual void setChecked(int control, bool checked) = 0;
        virtual void focus(int control) = 0;
        // The control of this dialog that has the keyboard focus, or -1.
        virtual int focused() const = 0;
    };

    DialogCore(Backend& backend, Window& window, Controls& controls);
    DialogCore(const DialogCore&) = delete;
    DialogCore& operator=(const DialogCore&) = delete;

    // Called by the dialog peer once its native window exists: makes and shows every control.
    void build();
    // Called by the peer's contentChanged: the element's control shows what the element has now.
    void elementChanged(const Element& element);
    // Every control shown again (the window moved to a screen of another resolution).
    void showAll();
    // Called when the window is shown: the focus goes to the first control in tab order.
    void takeFocus();
    // Called by the toolkit when the player clicked a control (the mouse, or Space with the
    // focus). The game may unload the window or end the run: the caller touches nothing of the
    // peer afterwards.
    void clicked(int control);
    // Called by the toolkit for an arrow key pressed on a control, `step` 1 for Down and Right, -1
    // for Up and Left: on an option button, the next (previous) one of the group, round the
    // group's end, takes the focus and is clicked. False elsewhere: the toolkit does what it does.
    // Like clicked(), it may unload the window.
    bool arrowPressed(int control, int step);
    // Called by the peer around a message box: the control that had the focus has it again after.
    void messageBoxOpens();
    void messageBoxClosed();

    // The control of an element, or -1; the element of a control.
    int control(const Element& element) const;
    gui::Control& element(int control) const { return *elements_[std::size_t(control)]; }
    int size() const { return int(elements_.size()); }

private:
    void show(int control);
    void showOptions();

    Backend& backend_;
    Window& window_;
    Controls& controls_;
    // The element of each control, by the control's number.
    std::vector<gui::Control*> elements_;
    int focusBeforeBox_ = -1;
};

} // namespace gui
