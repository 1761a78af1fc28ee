#pragma once

#include "gui/win32/Win32Platform.h"

#include <string>

// The Win32 backend with every message box answered at once, unseen, as on the headless backend:
// the benchmarks measure play, not a box waiting for a click.
class AnsweringWin32Platform : public gui::win32::Win32Platform {
public:
    int messageBoxes() const { return messageBoxes_; }

protected:
    void runMessageBox(const std::string&) override { ++messageBoxes_; }

private:
    int messageBoxes_ = 0;
};
