/*
 * Builds the victory dialog, a large coloured button with an empty handler and a smaller one that
 * says goodbye and ends the program. Loading the window shows it.
 */
#include "windows/VictoryWindow.h"

#include "gui/Platform.h"
#include "playfield/Place.h"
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

    PLACE(Command1, 2295, 360, 1440, 5535);
    Command1.tabIndex = 0;
    // The background colour is set together with this flag, which Command2 leaves at its default.
    Command1.hasBackground = true;
    Command1.background = dialog::kTrophyFace;
    // A trophy, not a control: pressing it changes nothing.
    Command1.onClick = [] { };

    PLACE(Command2, 375, 2520, 5160, 975);
    Command2.tabIndex = 1;
    // The goodbye is requested before the program is told to end.
    Command2.onClick = [this] {
        this->platform().messageBox("au revoir");
        this->platform().endProgram();
    };
}

void VictoryWindow::onLoad() { show(); }

} // namespace vormex
