#pragma once

#include "BackendDriver.h"

#include "gui/headless/HeadlessPlatform.h"

#include <deque>
#include <memory>

namespace duties {

// The headless backend on its virtual clock: a pump moves the clock on, a box is answered at once.
// It has no screen, so the duties of pixels and keyboard focus are skipped on it.
class HeadlessDriver final : public BackendDriver {
public:
    HeadlessDriver() { restart(); }

    gui::Backend& platform() override { return *platform_; }
    void restart() override
    {
        platform_.reset();
        platform_ = std::make_unique<gui::headless::HeadlessPlatform>();
        platform_->whileMessageBoxOpen = [this](const std::string& text) {
            boxes.push_back({ {}, text, false, 0 });
            if (duringBox)
                duringBox(text);
        };
    }
    bool hasScreen() const override { return false; }

    void click(const gui::Control& control) override { platform_->click(control.window(), control.name()); }
    void type(gui::Window& window, std::string_view text) override { platform_->type(window, text); }
    // No keyboard focus without a screen: the duties that press keys are skipped here (hasScreen).
    void press(gui::Window&, Key) override { }
    void closeBox(gui::Window& window) override { platform_->closeBox(window); }

    void later(std::function<void()> action) override { queued_.push_back(std::move(action)); }
    void pump(double ms) override
    {
        runQueued();
        platform_->advance(ms);
        runQueued();
    }
    bool runEventLoop(double ms) override
    {
        pumpUntil([this] { return platform_->hasEnded(); }, ms);
        return platform_->hasEnded();
    }

    // Never asked: the duties that read the focus, the dots or the pixels are skipped here too.
    const gui::Element* focusedControl(const gui::Window&) override { return nullptr; }
    bool windowHasFocus(const gui::Window&) override { return false; }
    bool shownSelected(const gui::OptionButton&) override { return false; }
    Image grab(const gui::Window&) override { return {}; }
    std::string caption(const gui::Window&) override { return {}; }
    ScreenRect client(const gui::Window&) override { return {}; }
    ScreenRect outer(const gui::Window&) override { return {}; }
    std::vector<std::string> captionsOnScreen() override { return {}; }
    std::vector<int> iconSizes(const gui::Window&) override { return {}; }

private:
    void runQueued()
    {
        while (!queued_.empty()) {
            auto action = std::move(queued_.front());
            queued_.pop_front();
            action();
        }
    }

    std::unique_ptr<gui::headless::HeadlessPlatform> platform_;
    std::deque<std::function<void()>> queued_;
};

} // namespace duties
