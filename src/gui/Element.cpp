/*
 * Writing a different value to a property calls its element's propertyChanged, which hands the
 * window the element itself, not the old or new value. Constructors store starting values
 * directly, so building an element reports nothing. The kind passed up must match the class, since
 * later static casts pick the type by it alone.
 */
#include "gui/Element.h"

#include "gui/Window.h"

#include <utility>

namespace gui {

Element::Element(Window& window, std::string name, ElementKind kind)
    : window_(window)
    , name_(std::move(name))
    , kind_(kind)
{
}

TwipRect Element::paintedArea() const { return areaPainted(); }

// Only the first change in a handler reaches the window; the later ones only write.
void Element::propertyChanged()
{
    if (!changePending_)
        window_.elementChanged(*this);
}

Picture::Picture(Window& window, std::string name, std::string image)
    : BoxElement(window, std::move(name), ElementKind::Picture)
    , image(std::move(image))
{
}

FilledRectangle::FilledRectangle(Window& window, std::string name, Colour fill, Colour outline)
    : BoxElement(window, std::move(name), ElementKind::FilledRectangle)
    , fill(fill)
    , outline(outline)
{
}

LineSegment::LineSegment(Window& window, std::string name, Colour colour)
    : Element(window, std::move(name), ElementKind::LineSegment)
    , colour(colour)
{
}

Control::Control(Window& window, std::string name, ElementKind kind, std::string caption, Font font)
    : BoxElement(window, std::move(name), kind)
    , font(std::move(font))
    , Caption(*this, std::move(caption))
{
}

Label::Label(Window& window, std::string name, Colour foreground, Colour background, Font font)
    : Control(window, std::move(name), ElementKind::Label, {}, std::move(font))
    , foreground(foreground)
    , background(background)
{
}

CommandButton::CommandButton(Window& window, std::string name, std::string caption, Font font)
    : Control(window, std::move(name), ElementKind::CommandButton, std::move(caption), std::move(font))
{
}

OptionButton::OptionButton(Window& window, std::string name, std::string caption, Font font)
    : Control(window, std::move(name), ElementKind::OptionButton, std::move(caption), std::move(font))
{
}

// Runs for a change to any property of the button, Caption or Left as well as Value. Selecting B
// while A is selected reports B, then writes false to A, whose own nested call reports A.
void OptionButton::propertyChanged()
{
    BoxElement::propertyChanged();
    // A cleared button leaves the others alone: this ends the nested calls, and lets a group have
    // nothing selected.
    if (!Value)
        return;
    for (const auto& element : window().elements()) {
        if (element.get() != this && element->kind() == ElementKind::OptionButton)
            static_cast<OptionButton&>(*element).Value = false;
    }
}

Tick::Tick(Window& window, std::string name, int intervalMs)
    : Element(window, std::move(name), ElementKind::Tick)
    , Interval(*this, intervalMs)
{
}

// Skips the changePending_ test, so two different intervals written in one handler both reach the
// window.
void Tick::propertyChanged() { window().elementChangedNow(*this); }

} // namespace gui
