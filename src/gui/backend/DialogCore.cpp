/*
 * Mirrors a dialog's labels and buttons in toolkit controls that are addressed by index. build()
 * sorts the elements and creates one control for each, so an element's position in elements_ is
 * its control's index, and the other functions rely on that order staying as it is. Changes flow
 * from the elements to the toolkit through show(); clicks and arrow keys come back as indexes and
 * reach the window through the backend's dispatch.
 */
#include "gui/backend/DialogCore.h"

#include "gui/Window.h"
#include "gui/backend/Backend.h"

#include <algorithm>

namespace gui {

namespace {
    // Empty for an element that gets no control, such as a tick; build() leaves those out, so
    // later code may dereference the result.
    std::optional<DialogCore::Kind> kindOf(const Element& element)
    {
        switch (element.kind()) {
        case ElementKind::CommandButton:
            return DialogCore::Kind::CommandButton;
        case ElementKind::OptionButton:
            return DialogCore::Kind::OptionButton;
        case ElementKind::Label:
            return DialogCore::Kind::Label;
        default:
            return std::nullopt;
        }
    }
}

DialogCore::DialogCore(Backend& backend, Window& window, Controls& controls)
    : backend_(backend)
    , window_(window)
    , controls_(controls)
{
}

void DialogCore::build()
{
    // Labels too are made in tab order, among the others: on some toolkits the order in which
    // controls are made is the order focus visits them.
    for (const auto& owned : window_.elements()) {
        if (kindOf(*owned))
            elements_.push_back(static_cast<gui::Control*>(owned.get()));
    }
    // Stable, so that controls of equal tabIndex keep the order they were made in, as in
    // Window::tabOrder().
    std::stable_sort(elements_.begin(), elements_.end(),
        [](const gui::Control* a, const gui::Control* b) { return a->tabIndex < b->tabIndex; });
    bool inOptions = false;
    for (int index = 0; index < size(); ++index) {
        const Kind kind = *kindOf(element(index));
        const bool firstOption = kind == Kind::OptionButton && !inOptions;
        inOptions = kind == Kind::OptionButton;
        // create() is given no index: the order of these calls ties each control to its element.
        // The flag is true for a command button and for the first option button of a run, so
        // label, option, option, command gives false, true, false, true.
        controls_.create(kind, kind == Kind::CommandButton || firstOption);
        show(index);
    }
}

int DialogCore::control(const Element& element) const
{
    const auto found = std::find(elements_.begin(), elements_.end(), &element);
    return found == elements_.end() ? -1 : int(found - elements_.begin());
}

void DialogCore::show(int index)
{
    // Sends the element's whole state, whichever property changed, so one path serves both
    // creation and updates.
    const gui::Control& shown = element(index);
    controls_.place(index, shown.rect());
    controls_.setFont(index, shown.font);
    controls_.setText(index, shown.Caption);
    switch (shown.kind()) {
    case ElementKind::CommandButton: {
        const auto& button = static_cast<const CommandButton&>(shown);
        if (button.hasBackground)
            controls_.setColours(index, std::nullopt, button.background);
        break;
    }
    case ElementKind::OptionButton:
        controls_.setChecked(index, static_cast<const OptionButton&>(shown).Value);
        break;
    // Only labels get here, since build() admits just three kinds.
    default: {
        const auto& label = static_cast<const Label&>(shown);
        controls_.setColours(index, label.foreground, label.background);
        break;
    }
    }
}

void DialogCore::elementChanged(const Element& element)
{
    const int index = control(element);
    if (index >= 0)
        show(index);
}

void DialogCore::showAll()
{
    for (int index = 0; index < size(); ++index)
        show(index);
}

void DialogCore::showOptions()
{
    for (int index = 0; index < size(); ++index) {
        if (element(index).kind() == ElementKind::OptionButton)
            controls_.setChecked(index, static_cast<const OptionButton&>(element(index)).Value);
    }
}

void DialogCore::takeFocus()
{
    // tabOrder() leaves out labels but elements_ holds them, so the element is translated to its
    // index: with a label sorted before the first button, that button is control 1, not 0.
    const std::vector<gui::Control*> order = window_.tabOrder();
    if (!order.empty())
        controls_.focus(control(*order.front()));
}

void DialogCore::clicked(int index)
{
    if (index < 0 || index >= size())
        return;
    gui::Control& pressed = element(index);
    if (pressed.kind() == ElementKind::CommandButton) {
        backend_.deliverClick(window_, static_cast<CommandButton&>(pressed));
        return;
    }
    if (pressed.kind() != ElementKind::OptionButton)
        return;
    // Inside one dispatch the window, its peer and this object stay even if the handler unloads
    // the window; once it has returned, nothing here is touched.
    backend_.dispatch([this, &pressed] {
        // This dispatches again one level deeper, so its return collects nothing and window_ can
        // still be asked below.
        backend_.deliverOptionClick(window_, static_cast<OptionButton&>(pressed));
        // A click the game dropped (a message box is open) must not stay on screen.
        if (window_.isLoaded())
            showOptions();
    });
}

bool DialogCore::arrowPressed(int index, int step)
{
    if (index < 0 || index >= size() || element(index).kind() != ElementKind::OptionButton)
        return false;
    std::vector<int> group;
    for (int other = 0; other < size(); ++other) {
        if (element(other).kind() == ElementKind::OptionButton)
            group.push_back(other);
    }
    const auto at = std::find(group.begin(), group.end(), index) - group.begin();
    const auto count = std::ptrdiff_t(group.size());
    // The remainder of a negative number is negative in C++, hence the added count: with three
    // options, a step of -1 from position 0 gives -1, then 2, the last one. The group holds at
    // least the pressed option, so count is never zero.
    const int next = group[std::size_t(((at + step) % count + count) % count)];
    controls_.focus(next);
    // Comes last because the window, and this object with it, may be gone once the dispatch has
    // returned.
    clicked(next);
    return true;
}

void DialogCore::messageBoxOpens() { focusBeforeBox_ = controls_.focused(); }

void DialogCore::messageBoxClosed()
{
    // A negative index means that no control had the focus when the box opened, so none is given
    // it back.
    if (focusBeforeBox_ >= 0)
        controls_.focus(focusBeforeBox_);
    focusBeforeBox_ = -1;
}

} // namespace gui
