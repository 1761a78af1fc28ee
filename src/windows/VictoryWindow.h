#pragma once

#include "gui/Window.h"

namespace vormex {

// Form2, the victory window: a big "GAGNE" that does nothing and a way out.
class VictoryWindow : public gui::Window {
public:
    explicit VictoryWindow(gui::Platform& platform);

    gui::CommandButton& Command1;
    gui::CommandButton& Command2;

protected:
    void onLoad() override;
};

} // namespace vormex
