/*
 * Builds the defeat dialog: five buttons created with the window, placed, then given their click
 * handlers. Four of them answer with the same message box and leave the window open, while the
 * fifth ends the program. Loading the window is enough to show it.
 */
#include "windows/DefeatWindow.h"

#include "gui/Platform.h"
#include "playfield/Place.h"
#include "windows/DialogLook.h"

namespace vormex {

namespace {
    void setUp(gui::CommandButton& button, const Placement& at, int tabIndex)
    {
        PLACE(button, at);
        button.tabIndex = tabIndex;
    }
}

DefeatWindow::DefeatWindow(gui::Platform& platform)
    : gui::Window(platform, "Form3", gui::WindowStyle::Dialog)
    , Command1(add<gui::CommandButton>("Command1", "perdu"))
    , Command2(add<gui::CommandButton>("Command2", "et au niveau 1 en plus"))
    , Command3(add<gui::CommandButton>("Command3", "Vous êtes nul"))
    , Command4(add<gui::CommandButton>("Command4", "Vous pouvez réessayer après avoir quitté."))
    , Command5(add<gui::CommandButton>("Command5", "Quitter"))
{
    Caption = "Form3";
    BackColor = dialog::kFace;
    setClientArea(2535, 1755, 6645, 5940);

    setUp(Command1, { 735, 960, 600, 2175 }, 0);
    setUp(Command2, { 735, 2160, 1920, 2175 }, 1);
    setUp(Command3, { 255, 2160, 3120, 3255 }, 2);
    setUp(Command4, { 495, 1560, 3960, 2775 }, 3);
    setUp(Command5, { 615, 2040, 5040, 1935 }, 4);

    // The members are references, so these addresses are those of the buttons themselves and the
    // handlers stay on them after the loop.
    for (gui::CommandButton* taunt : { &Command1, &Command2, &Command3, &Command4 })
        taunt->onClick = [this] { this->platform().messageBox("si, si"); };
    // The this-> is needed: a bare platform would name the constructor's parameter, which the
    // lambda does not capture.
    Command5.onClick = [this] { this->platform().endProgram(); };
}

void DefeatWindow::onLoad() { show(); }

} // namespace vormex
