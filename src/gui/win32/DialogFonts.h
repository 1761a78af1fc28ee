#pragma once

#include "gui/Element.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

namespace gui::win32 {

// The fonts of the controls and labels, made once per face, size and resolution. A face the
// system lacks is replaced by a named substitute of the same kind: "MS Sans Serif" (the dialog
// font, also for an empty face) by "Microsoft Sans Serif", "Tahoma", then "DejaVu Sans"; "Roman"
// by "Times New Roman", then "DejaVu Serif".
class DialogFonts {
public:
    DialogFonts() = default;
    DialogFonts(const DialogFonts&) = delete;
    DialogFonts& operator=(const DialogFonts&) = delete;
    ~DialogFonts();

    // The font at `dpi` dots per inch; owned by this object for the run.
    HFONT font(const Font& font, UINT dpi);
    // The face that `face` is shown in on this system.
    const std::wstring& faceFor(const std::string& face);

private:
    std::map<std::string, std::wstring> faces_;
    std::map<std::tuple<std::string, double, UINT>, HFONT> fonts_;
};

} // namespace gui::win32
