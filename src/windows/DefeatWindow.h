#pragma once

#include "gui/Window.h"

namespace vormex {

// Form3, the defeat window: four mocking buttons that answer back, and a way out.
class DefeatWindow : public gui::Window {
public:
    explicit DefeatWindow(gui::Platform& platform);

    gui::CommandButton& Command1;
    gui::CommandButton& Command2;
    gui::CommandButton& Command3;
    gui::CommandButton& Command4;
    gui::CommandButton& Command5;

protected:
    void onLoad() override;
};

} // namespace vormex
