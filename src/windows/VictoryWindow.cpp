#include "windows/VictoryWindow.h"

#include "gui/Platform.h"
#include "windows/DialogLook.h"

namespace vormex {

VictoryWindow::VictoryWindow(gui::Platform& platform)
    : gui::Window(platform, "Form2", gui::WindowStyle::Dialog)
    , Command1(add<gui::CommandButton>("Command1", "GAGNE", gui::Font { "Roman", 72 }))
    , Command2(add<gui::CommandButton>("Command2", "Quitter"))
{
    Caption = "Victoire";
    BackColor = dialog::kFace;
    setClientArea(2220, 1905, 6645, 5940);

    dialog::place(Command1, 360, 1440, 5535, 2295);
    Command1.tabIndex = 0;
    Command1.hasBackground = true;
    Command1.background = gui::Colour::fromRgb(0xC0FFFF);
    // A trophy, not a control: pressing it changes nothing.
    Command1.onClick = [] { };

    dialog::place(Command2, 2520, 5160, 975, 375);
    Command2.tabIndex = 1;
    Command2.onClick = [this] {
        this->platform().messageBox("au revoir");
        this->platform().endProgram();
    };
}

void VictoryWindow::onLoad() { show(); }

} // namespace vormex
