/*
 * Asks for the number of players and stores the answer in the shared ProgramState. OK writes
 * JOUEUR and unloads the window, and the unload handler tells the GameLauncher to go on. Closing
 * by another way reaches the same handler without passing through okClicked.
 */
#include "windows/StartWindow.h"

#include "playfield/Place.h"
#include "windows/DialogLook.h"
#include "windows/GameLauncher.h"

namespace vormex {

namespace {
    const gui::Font kChoiceFont { "MS Sans Serif", 13.5 };
}

StartWindow::StartWindow(gui::Platform& platform, ProgramState& program, GameLauncher& next)
    : gui::Window(platform, "Form4", gui::WindowStyle::Dialog)
    , Label1(add<gui::Label>("Label1", dialog::kText, dialog::kFace, kChoiceFont))
    , Option1(add<gui::OptionButton>("Option1", "Option1"))
    , Option2(add<gui::OptionButton>("Option2", "Option2"))
    , Label2(add<gui::Label>("Label2", dialog::kText, dialog::kFace, kChoiceFont))
    , Command1(add<gui::CommandButton>("Command1", "OK"))
    , Label3(add<gui::Label>("Label3", dialog::kText, dialog::kFace))
    , Label4(add<gui::Label>("Label4", dialog::kText, dialog::kFace))
    , program_(program)
    , next_(next)
{
    Caption = "Nombre de joueurs";
    BackColor = dialog::kFace;
    setClientArea(1380, 1590, 3360, 3225);

    // The option buttons are too narrow to show their own captions: the labels beside them say
    // what each one means.
    Label1.Caption = "1 Joueur";
    PLACE(Label1, 375, 1200, 480, 1215);
    // Labels hold a place in the tab order but take no focus, so Option1, at index 1, is the first
    // control to receive it.
    Label1.tabIndex = 0;
    PLACE(Option1, 255, 600, 600, 255);
    Option1.tabIndex = 1;
    PLACE(Option2, 255, 600, 1560, 255);
    Option2.tabIndex = 2;
    Label2.Caption = "2 Joueurs";
    PLACE(Label2, 375, 1320, 1440, 1335);
    Label2.tabIndex = 3;
    PLACE(Command1, 375, 960, 2640, 1215);
    Command1.tabIndex = 4;
    Command1.onClick = [this] { okClicked(); };
    Label3.Caption = "Gauche = 4  Droite = 6  Tir = M";
    PLACE(Label3, 255, 480, 960, 2295);
    Label3.tabIndex = 5;
    Label4.Caption = "Gauche = A   Droite = Z  Tir = N";
    PLACE(Label4, 255, 480, 2040, 2415);
    Label4.tabIndex = 6;
}

void StartWindow::okClicked()
{
    // Only the first option is asked: with neither selected, the answer is two players.
    program_.JOUEUR = Option1.Value ? 1 : 2;
    // JOUEUR must be written before this call: the unload leads to the loading of the game window,
    // which picks the player keys from it.
    unload();
}

// When OK was not pressed, JOUEUR keeps the value it had; the 0 it has at program start plays as
// one player.
void StartWindow::onUnload() { next_.startWindowUnloaded(); }

} // namespace vormex
