#include "windows/StartWindow.h"

#include "windows/DialogLook.h"

#include <utility>

namespace vormex {

namespace {
    const gui::Font kChoiceFont { "MS Sans Serif", 13.5 };
}

StartWindow::StartWindow(gui::Platform& platform, ProgramState& program, std::function<void()> whenUnloaded)
    : gui::Window(platform, "Form4", gui::WindowStyle::Dialog)
    , Label1(add<gui::Label>("Label1", dialog::kText, dialog::kFace, kChoiceFont))
    , Option1(add<gui::OptionButton>("Option1", "Option1"))
    , Option2(add<gui::OptionButton>("Option2", "Option2"))
    , Label2(add<gui::Label>("Label2", dialog::kText, dialog::kFace, kChoiceFont))
    , Command1(add<gui::CommandButton>("Command1", "OK"))
    , Label3(add<gui::Label>("Label3", dialog::kText, dialog::kFace))
    , Label4(add<gui::Label>("Label4", dialog::kText, dialog::kFace))
    , program_(program)
    , whenUnloaded_(std::move(whenUnloaded))
{
    Caption = "Nombre de joueurs";
    BackColor = dialog::kFace;
    setClientArea(1380, 1590, 3360, 3225);

    // The option buttons are too narrow to show their own captions: the labels beside them say
    // what each one means.
    Label1.Caption = "1 Joueur";
    dialog::place(Label1, 1200, 480, 1215, 375);
    Label1.tabIndex = 0;
    dialog::place(Option1, 600, 600, 255, 255);
    Option1.tabIndex = 1;
    dialog::place(Option2, 600, 1560, 255, 255);
    Option2.tabIndex = 2;
    Label2.Caption = "2 Joueurs";
    dialog::place(Label2, 1320, 1440, 1335, 375);
    Label2.tabIndex = 3;
    dialog::place(Command1, 960, 2640, 1215, 375);
    Command1.tabIndex = 4;
    Command1.onClick = [this] { okClicked(); };
    Label3.Caption = "Gauche = 4  Droite = 6  Tir = M";
    dialog::place(Label3, 480, 960, 2295, 255);
    Label3.tabIndex = 5;
    Label4.Caption = "Gauche = A   Droite = Z  Tir = N";
    dialog::place(Label4, 480, 2040, 2415, 255);
    Label4.tabIndex = 6;
}

void StartWindow::okClicked()
{
    // Only the first option is asked: with neither selected, the answer is two players.
    program_.JOUEUR = Option1.Value ? 1 : 2;
    unload();
}

void StartWindow::onUnload()
{
    if (whenUnloaded_)
        whenUnloaded_();
}

} // namespace vormex
