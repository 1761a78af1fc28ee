#pragma once

#include "ManualTimers.h"

#include "gui/backend/Backend.h"
#include "gui/backend/DialogCore.h"
#include "gui/backend/TickTimers.h"
#include "gui/backend/TopLevelPeerBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A toolkit of the test's own: timers on a clock the test moves, and dialog controls that record
// what they show. Like a native toolkit, an option button checks itself when clicked, and the
// window that a message box covered gets the focus on itself, on none of its controls, when the
// box closes.
class FakeControls final : public gui::DialogCore::Controls {
public:
    struct Shown {
        gui::DialogCore::Kind kind = gui::DialogCore::Kind::Label;
        bool tabStop = false;
        gui::TwipRect rect;
        gui::Font font;
        std::string text;
        std::optional<gui::Colour> textColour;
        std::optional<gui::Colour> background;
        bool checked = false;
    };
    std::vector<Shown> controls;
    // The control that has the keyboard focus, or -1.
    int focusedControl = -1;

    void create(gui::DialogCore::Kind kind, bool tabStop) override
    {
        Shown made;
        made.kind = kind;
        made.tabStop = tabStop;
        controls.push_back(made);
    }
    void place(int control, const gui::TwipRect& rect) override { controls.at(std::size_t(control)).rect = rect; }
    void setFont(int control, const gui::Font& font) override { controls.at(std::size_t(control)).font = font; }
    void setText(int control, const std::string& text) override { controls.at(std::size_t(control)).text = text; }
    void setColours(int control, std::optional<gui::Colour> text, gui::Colour background) override
    {
        controls.at(std::size_t(control)).textColour = text;
        controls.at(std::size_t(control)).background = background;
    }
    void setChecked(int control, bool checked) override { controls.at(std::size_t(control)).checked = checked; }
    void focus(int control) override { focusedControl = control; }
    int focused() const override { return focusedControl; }
};

// A window peer on that toolkit: a playfield that counts what it painted ahead of time, or a
// dialog on the shared dialog core.
class FakePeer final : public gui::TopLevelPeerBase {
public:
    FakePeer(gui::Backend& backend, gui::Window& window, ManualTimers& timers)
        : TopLevelPeerBase(window)
        , ticks_(backend, window, timers)
        , dialog_(backend, window, controls)
    {
        useTicks(ticks_);
        if (window.style() == gui::WindowStyle::Dialog) {
            useDialog(dialog_);
            dialog_.build();
        }
    }

    void show() override
    {
        if (window_.style() == gui::WindowStyle::Dialog)
            dialog_.takeFocus();
    }
    void windowChanged() override { }
    void close() override { stopTicks(); }
    gui::FrameMargins frame() const override { return {}; }
    void paintPending() override { ++paintsPending; }

    gui::DialogCore& dialog() { return dialog_; }
    // The player clicks the control as on screen: an option button checks itself first.
    void playerClicks(int control)
    {
        if (controls.controls.at(std::size_t(control)).kind == gui::DialogCore::Kind::OptionButton)
            controls.controls.at(std::size_t(control)).checked = true;
        dialog_.clicked(control);
    }

    FakeControls controls;
    int paintsPending = 0;

protected:
    void contentChanged(gui::Element& element, const gui::TwipRect&, const gui::TwipRect&) override
    {
        dialog_.elementChanged(element);
    }

private:
    gui::TickTimers ticks_;
    gui::DialogCore dialog_;
};

// A backend of such peers. Its message box runs `whileOpen`, and takes the keyboard focus off
// every window while it is open.
class FakeBackend final : public gui::Backend {
public:
    FakeBackend()
        : Backend(gui::RandomSource(1, [] { return std::uint64_t(0); }))
    {
    }
    ~FakeBackend() override { destroyWindows(); }

    static FakePeer& peerOf(const gui::Window& window) { return static_cast<FakePeer&>(*peer(window)); }

    ManualTimers timers;
    std::function<void()> whileOpen;
    std::vector<std::string> messages;

protected:
    std::unique_ptr<gui::WindowPeer> createPeer(gui::Window& window) override
    {
        return std::make_unique<FakePeer>(*this, window, timers);
    }
    void runMessageBox(const std::string& text) override
    {
        messages.push_back(text);
        for (gui::Window* open : openWindows())
            peerOf(*open).controls.focusedControl = -1;
        if (whileOpen)
            whileOpen();
    }
    void quit() override { }
};
