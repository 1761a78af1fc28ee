#pragma once

#include "RecorderWindow.h"

#include "gui/Platform.h"

// A small window like the start window: a label, two option buttons (Option1 above Option2), a big
// button and an OK button, their tab indexes not in the order the elements were made in: Option2
// (1), OK (2), Option1 (3), Command1 (4).
class ChoiceDialog : public RecorderWindow {
public:
    explicit ChoiceDialog(gui::Platform& platform)
        : RecorderWindow(platform, gui::WindowStyle::Dialog, "Dialog", "Nombre de joueurs")
        , title(addElement<gui::Label>("Label1", gui::Colour::fromRgb(0x000000), gui::Colour::fromRgb(0xF0F0F0)))
        , option1(addElement<gui::OptionButton>("Option1", "Option1"))
        , option2(addElement<gui::OptionButton>("Option2", "Option2"))
        , big(addElement<gui::CommandButton>("Command1", "perdu"))
        , ok(addElement<gui::CommandButton>("Command2", "OK"))
    {
        title.Caption = "1 Joueur";
        place(title, 1200, 480, 1215, 375);
        place(option1, 600, 600, 255, 255);
        place(option2, 600, 1560, 255, 255);
        place(big, 360, 2040, 2535, 495);
        place(ok, 960, 2640, 1215, 375);
        title.tabIndex = 0;
        option2.tabIndex = 1;
        ok.tabIndex = 2;
        option1.tabIndex = 3;
        big.tabIndex = 4;
        ok.onClick = [this] { ++okClicks; };
        big.onClick = [this] {
            ++bigClicks;
            if (bigOpensABox)
                this->platform().messageBox("si, si");
        };
    }

    gui::Label& title;
    gui::OptionButton& option1;
    gui::OptionButton& option2;
    gui::CommandButton& big;
    gui::CommandButton& ok;
    int okClicks = 0;
    int bigClicks = 0;
    // The big button answers with a message box, as the defeat window's "perdu" does.
    bool bigOpensABox = false;

private:
    static void place(gui::BoxElement& element, double left, double top, double width, double height)
    {
        element.Left = left;
        element.Top = top;
        element.Width = width;
        element.Height = height;
    }
};
