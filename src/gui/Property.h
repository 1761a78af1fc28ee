#pragma once

#include <string>
#include <utility>

namespace gui {

template <typename T>
class Property;

// Whoever holds properties: told after a value really changed. An element knows where it was last
// drawn, so the new state alone tells what to redraw.
class PropertyOwner {
protected:
    ~PropertyOwner() = default;

private:
    template <typename T>
    friend class Property;
    virtual void propertyChanged() = 0;
};

// One readable and writable property of a window or an element. A read returns the last value
// written; a write that changes nothing tells nobody, since the score labels are rewritten fifty
// times a second with the same text.
template <typename T>
class Property {
public:
    Property(PropertyOwner& owner, T initial)
        : owner_(owner)
        , value_(std::move(initial))
    {
    }
    Property(const Property&) = delete;

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

    Property& operator=(T value)
    {
        if (value == value_)
            return *this;
        value_ = std::move(value);
        owner_.propertyChanged();
        return *this;
    }
    // `a.Left = b.Left` copies the value, never the binding to an owner.
    Property& operator=(const Property& other) { return *this = T(other.value_); }

    Property& operator+=(const T& delta) { return *this = T(value_ + delta); }
    Property& operator-=(const T& delta) { return *this = T(value_ - delta); }

private:
    PropertyOwner& owner_;
    T value_;
};

} // namespace gui
