#pragma once

#include "gui/Element.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

namespace gui::win32 {

// The fonts of the controls and labels, made once per face, size and resolution. The game's texts
// were laid out for "MS Sans Serif", a bitmap face that a Windows system may lack, or have in a few
// sizes only: a face is taken where the system has it at the size asked for (a bitmap face without
// that size is passed over, so that the texts grow with the screen's resolution), else the first of
// its substitutes that is: "MS Sans Serif" (the dialog font, also for an empty face) by "Microsoft
// Sans Serif", "Tahoma", then "DejaVu Sans" (the dialog font's by "DejaVu Sans Condensed" before
// "DejaVu Sans", as the other backends draw it); "Roman" by "Times New Roman", then "DejaVu Serif". A
// text is then measured in its room: where it does not fit, the next substitute that fits is taken,
// and where none does, the first scalable one narrowed until the text fits.
class DialogFonts {
public:
    // How a text is laid out in its room: on one line, or broken into lines at blanks.
    enum class Layout { OneLine, Wrapped };

    DialogFonts();
    DialogFonts(const DialogFonts&) = delete;
    DialogFonts& operator=(const DialogFonts&) = delete;
    ~DialogFonts();

    // The font at `dpi` dots per inch, not measured against any text; owned by this object for the run.
    HFONT font(const Font& font, UINT dpi);
    // The font at `dpi` in which `text` fits `room` (device pixels) laid out as `layout`.
    HFONT fitting(const Font& font, UINT dpi, const std::wstring& text, SIZE room, Layout layout);

private:
    struct Choice {
        HFONT font = nullptr;
        bool scalable = false;
        // False where the system shows another face for it, or a bitmap face without that height.
        bool accepted = false;
    };
    // The face at this height (of its characters) and width (0: its own), made once.
    Choice trueFace(const std::wstring& face, LONG height, LONG width);
    HFONT make(const std::wstring& face, LONG height, LONG width);
    bool installed(const std::wstring& face);
    bool fits(HFONT font, const std::wstring& text, SIZE room, Layout layout);

    // A memory DC that the fonts are measured in.
    HDC measuring_ = nullptr;
    std::map<std::wstring, bool> installed_;
    std::map<std::tuple<std::wstring, LONG, LONG>, Choice> made_;
    std::map<std::tuple<std::string, double, UINT>, HFONT> plain_;
    std::map<std::tuple<std::string, double, UINT, std::wstring, LONG, LONG, Layout>, HFONT> fitted_;
};

} // namespace gui::win32
