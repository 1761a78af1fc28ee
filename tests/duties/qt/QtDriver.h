#pragma once

#include "BackendDriver.h"

#include "gui/qt/QtPlatform.h"

#include <QTimer>

#include <memory>

class QWidget;

namespace duties {

// The Qt backend offscreen, on the test program's QApplication: input sent to the widgets as Qt
// sends the player's, ticks on real time, message boxes answered from a timer inside their loop.
class QtDriver final : public BackendDriver {
public:
    QtDriver();
    ~QtDriver() override;

    gui::Backend& platform() override { return *platform_; }
    void restart() override;

    void click(const gui::Control& control) override;
    void type(gui::Window& window, std::string_view text) override;
    void press(gui::Window& window, Key key) override;
    void closeBox(gui::Window& window) override;

    void later(std::function<void()> action) override;
    void pump(double ms) override;
    bool runEventLoop(double ms) override;

    const gui::Element* focusedControl(const gui::Window& window) override;
    bool windowHasFocus(const gui::Window& window) override;
    bool shownSelected(const gui::OptionButton& option) override;
    Image grab(const gui::Window& window) override;
    std::string caption(const gui::Window& window) override;
    ScreenRect client(const gui::Window& window) override;
    ScreenRect outer(const gui::Window& window) override;
    std::vector<std::string> captionsOnScreen() override;
    std::vector<int> iconSizes(const gui::Window& window) override;

private:
    static QWidget* control(const gui::Element& element);
    // Where the keyboard's input for the window goes: its focused widget, or the window itself.
    static QWidget* keyboardTarget(gui::Window& window);
    void answerBox();

    int argc_ = 1;
    char name_[12] = "duties_qt";
    char* argv_[2] = { name_, nullptr };
    std::unique_ptr<gui::qt::QtPlatform> platform_;
    QTimer boxWatch_;
    QObject* answered_ = nullptr;
};

} // namespace duties
