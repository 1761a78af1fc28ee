/*
 * Flattens the state of a running game into one string, so that two such strings, taken at
 * different moments, can be compared. The program-wide values come first, then each open window
 * with its elements in the order in which they are held, and for the game window its own variables
 * as well. Order counts as state: the same windows listed in another order give another text. The
 * call only reads.
 */
#pragma once

#include "gui/Platform.h"
#include "playfield/GameWindow.h"
#include "state/ProgramState.h"

#include <string>

// Every property of every element of the open windows, the game window's variables and the
// program-wide values, as text: equal texts mean that nothing of the run changed in between.
inline std::string openWindowsState(const gui::Platform& platform, const vormex::ProgramState& p)
{
    std::string state = std::to_string(p.VIE) + " " + std::to_string(p.JOUEUR) + " " + std::to_string(p.SCORE1)
        + " " + std::to_string(p.SCORE2) + " " + std::to_string(p.PERDU) + std::to_string(p.GAGNE) + "\n";
    // std::to_string writes a double with six decimals, so a smaller change does not show in the
    // text.
    auto number = [&state](double value) { state += std::to_string(value) + " "; };
    for (const gui::Window* window : platform.openWindows()) {
        state += window->name() + " " + window->Caption.get() + " ";
        number(window->Left);
        number(window->Top);
        number(window->Width);
        number(window->Height);
        state += "\n";
        for (const auto& element : window->elements()) {
            state += element->name() + " ";
            // These casts are separate tests, not alternatives, because one element can match
            // several: a label is a box too, so it writes its rectangle and then its caption. A
            // cast to a type the element does not have gives null and writes nothing.
            if (const auto* box = dynamic_cast<const gui::BoxElement*>(element.get())) {
                number(box->Left);
                number(box->Top);
                number(box->Width);
                number(box->Height);
            }
            if (const auto* line = dynamic_cast<const gui::LineSegment*>(element.get())) {
                number(line->X1);
                number(line->Y1);
                number(line->X2);
                number(line->Y2);
            }
            if (const auto* picture = dynamic_cast<const gui::Picture*>(element.get()))
                number(picture->Visible);
            if (const auto* label = dynamic_cast<const gui::Label*>(element.get()))
                state += label->Caption.get();
            if (const auto* button = dynamic_cast<const gui::CommandButton*>(element.get()))
                state += button->Caption.get();
            if (const auto* option = dynamic_cast<const gui::OptionButton*>(element.get()))
                number(option->Value);
            if (const auto* tick = dynamic_cast<const gui::Tick*>(element.get()))
                number(tick->Interval);
            state += "\n";
        }
        if (const auto* form1 = dynamic_cast<const vormex::GameWindow*>(window)) {
            // Rows and columns count from 1. Each cell takes exactly one character, so the grid
            // needs no separators.
            for (int row = 1; row <= vormex::kRows; ++row) {
                for (int column = 1; column <= vormex::kColumns; ++column)
                    state += form1->OK(row, column) ? '1' : '0';
            }
            const bool flags[] = { form1->T, form1->T1, form1->TA, form1->TA1, form1->GAUCHE, form1->DROITE,
                form1->BAS, form1->DBAS, form1->BONUS, form1->DBONUS, form1->TM, form1->TAM, form1->TM1, form1->TAM1 };
            for (bool flag : flags)
                state += flag ? '1' : '0';
            state += " " + std::to_string(form1->NIVEAU) + " " + std::to_string(form1->LPG) + " "
                + std::to_string(form1->LPD) + " " + std::to_string(form1->LPB) + "\n";
        }
    }
    return state;
}
