#pragma once

#include "gui/Geometry.h"
#include "gui/Property.h"

#include <cstdint>
#include <functional>
#include <string>

namespace gui {

class Window;

enum class ElementKind { Picture, FilledRectangle, LineSegment, Label, CommandButton, OptionButton, Tick };

// An empty face means the platform's default dialog font.
struct Font {
    std::string face;
    double points = 0;
    bool operator==(const Font&) const = default;
};

// Where an element painted before a change and where it paints after it, in client twips (the area
// to redraw is their union).
struct AreaChange {
    TwipRect before;
    TwipRect after;
};

// One element of a window. Elements are created by their window's constructor, in drawing order,
// and live exactly as long as the window. Their properties are the game's state: the rules read
// back what they wrote.
class Element : public PropertyOwner {
public:
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() = default;

    ElementKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Window& window() const { return window_; }

    // The area, in client twips, that the element paints now; empty when it paints nothing. One
    // switch on the kind rather than a virtual call: it is asked for every element that a handler
    // changed, twenty of them on every march tick.
    TwipRect paintedArea() const;

    // The change its window last told the peer of: where the element painted when told the time
    // before, and where it painted then (both where it paints, when its window gets a peer). What
    // the peer is told of is the element itself: it reads the two areas here, which saves the
    // window copying them out for every element a handler changed.
    const AreaChange& lastChange() const { return lastChange_; }

protected:
    Element(Window& window, std::string name, ElementKind kind);

    // Tells the window that the element changed, for it to redraw where it was and where it is.
    void propertyChanged() override;

private:
    friend class Window;

    // What paintedArea returns, inline for the window, which asks for every element that a handler
    // changed. Everyone else calls paintedArea, out of line: where an element's allocation is in
    // sight, GCC warns of the picture's read that it cannot rule out for another kind.
    TwipRect areaPainted() const;

    Window& window_;
    std::string name_;
    ElementKind kind_;
    // Its `after` is where the element painted when its window last told the peer about it (or
    // gave the element to the peer): what is on screen now, and the `before` of the next change.
    AreaChange lastChange_;
    // Changed by a handler running now, and not yet told to the peer.
    bool changePending_ = false;
};

// An element with a rectangle: Left, Top, Width, Height in client twips.
class BoxElement : public Element {
public:
    Property<double> Left { *this, 0 };
    Property<double> Top { *this, 0 };
    Property<double> Width { *this, 0 };
    Property<double> Height { *this, 0 };

    TwipRect rect() const { return { Left, Top, Width, Height }; }

protected:
    using Element::Element;
};

// A bitmap drawn at its natural size from the top-left corner, clipped to the rectangle, never
// scaled. `image` names one of the program's compiled-in pictures.
class Picture : public BoxElement {
public:
    Picture(Window& window, std::string name, std::string image);

    const std::string image;
    // A hidden picture paints nothing.
    Property<bool> Visible { *this, true };
};

// An opaque rectangle with a one-pixel outline; zero width and height draw nothing.
class FilledRectangle : public BoxElement {
public:
    FilledRectangle(Window& window, std::string name, Colour fill, Colour outline);

    const Colour fill;
    const Colour outline;
};

// A solid line one pixel wide between (X1, Y1) and (X2, Y2).
class LineSegment : public Element {
public:
    LineSegment(Window& window, std::string name, Colour colour);

    const Colour colour;
    Property<double> X1 { *this, 0 };
    Property<double> Y1 { *this, 0 };
    Property<double> X2 { *this, 0 };
    Property<double> Y2 { *this, 0 };

    // The area it paints: its end points' rectangle and one pixel (15 twips) more to the right
    // and below, which in pixels (pixelRect) is from one end point's pixel to the other's, both
    // included. A slanted line keeps one pixel more all round: a pen's steps between device
    // pixels may reach past its end points' pixels at a scale factor.
    TwipRect coveredArea() const;
};

// What labels and buttons share: a caption in a font, and a place in the window's tab order.
class Control : public BoxElement {
public:
    const Font font;
    Property<std::string> Caption;
    int tabIndex = 0;

protected:
    Control(Window& window, std::string name, ElementKind kind, std::string caption, Font font);
};

// Text, left-aligned from the top-left corner, on an opaque box.
class Label : public Control {
public:
    Label(Window& window, std::string name, Colour foreground, Colour background, Font font = {});

    const Colour foreground;
    const Colour background;
};

class CommandButton : public Control {
public:
    CommandButton(Window& window, std::string name, std::string caption, Font font = {});

    // The platform's button face colour unless set.
    bool hasBackground = false;
    Colour background;
    // Runs on the GUI thread when the button is clicked (mouse, or Space while it has the focus).
    std::function<void()> onClick;
};

// The option buttons of one window form one exclusive group: selecting one clears the others.
class OptionButton : public Control {
public:
    OptionButton(Window& window, std::string name, std::string caption, Font font = {});

    Property<bool> Value { *this, false };

private:
    // Selecting one option clears the others.
    void propertyChanged() override;
};

// A periodic tick on the GUI thread, running from the moment its window is loaded until the window
// is unloaded. A changed interval does not restart the countdown: the next tick falls due one new
// interval after the last one.
class Tick : public Element {
public:
    Tick(Window& window, std::string name, int intervalMs);

    Property<int> Interval;
    std::function<void()> onTick;

private:
    // A new interval goes to the window at once, inside a handler or not: the tick is re-armed
    // from the moment it is written.
    void propertyChanged() override;
};

inline TwipRect LineSegment::coveredArea() const
{
    // Worked out in twips, as cheaply as the tick that moves a shot asks for it: rounded to pixels
    // edge by edge as the painter rounds the end points, one pixel more to the right and below is
    // one past the last end point's pixel.
    const double margin = X1 != X2 && Y1 != Y2 ? kTwipsPerPixel : 0;
    const double left = std::min<double>(X1, X2) - margin;
    const double top = std::min<double>(Y1, Y2) - margin;
    const double right = std::max<double>(X1, X2) + kTwipsPerPixel + margin;
    const double bottom = std::max<double>(Y1, Y2) + kTwipsPerPixel + margin;
    return { left, top, right - left, bottom - top };
}

inline TwipRect Element::areaPainted() const
{
    // The pictures first: the invaders and the bonus ship are most of every handler's changes.
    if (kind_ == ElementKind::Picture) {
        const auto& picture = static_cast<const Picture&>(*this);
        return picture.Visible ? picture.rect() : TwipRect {};
    }
    switch (kind_) {
    case ElementKind::LineSegment:
        return static_cast<const LineSegment&>(*this).coveredArea();
    case ElementKind::Tick:
        return {};
    default:
        return static_cast<const BoxElement&>(*this).rect();
    }
}

} // namespace gui
