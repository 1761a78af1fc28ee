#include "gui/win32/DialogFonts.h"

#include "gui/backend/FontSize.h"
#include "gui/win32/WideText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace gui::win32 {

namespace {
    constexpr const char* kDialogFace = "MS Sans Serif";
    // The narrowest a text is squeezed to, in hundredths of its face's own width; narrower, it
    // would no longer read. A text that does not fit even so is shown at that width, cut.
    constexpr int kNarrowest = 50;

    std::vector<std::wstring> candidates(const Font& font)
    {
        const std::wstring wide = widen(font.face.empty() ? kDialogFace : font.face);
        // The dialog font's texts were laid out for a face narrower than DejaVu Sans: its condensed
        // cut, where the system has it, keeps them whole and all alike.
        if (font.face.empty())
            return { wide, L"Microsoft Sans Serif", L"Tahoma", L"DejaVu Sans Condensed", L"DejaVu Sans" };
        if (_wcsicmp(wide.c_str(), L"MS Sans Serif") == 0)
            return { wide, L"Microsoft Sans Serif", L"Tahoma", L"DejaVu Sans" };
        if (_wcsicmp(wide.c_str(), L"Roman") == 0)
            return { wide, L"Times New Roman", L"DejaVu Serif" };
        return { wide };
    }

    // The height of the characters themselves, as a size in points is.
    LONG pixelHeight(const Font& font, UINT dpi) { return LONG(std::lround(pointsToPixels(pointsOf(font), dpi))); }
}

DialogFonts::DialogFonts()
    : measuring_(CreateCompatibleDC(nullptr))
{
}

DialogFonts::~DialogFonts()
{
    for (const auto& [key, choice] : made_)
        DeleteObject(choice.font);
    DeleteDC(measuring_);
}

bool DialogFonts::installed(const std::wstring& face)
{
    auto found = installed_.find(face);
    if (found != installed_.end())
        return found->second;
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool present = false;
    EnumFontFamiliesExW(
        measuring_, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM present) -> int {
            *reinterpret_cast<bool*>(present) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&present), 0);
    return installed_.emplace(face, present).first->second;
}

HFONT DialogFonts::make(const std::wstring& face, LONG height, LONG width)
{
    LOGFONTW wanted {};
    // Negative: the height of the characters, without the line's leading.
    wanted.lfHeight = -height;
    wanted.lfWidth = width;
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfQuality = CLEARTYPE_QUALITY;
    wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&wanted);
}

DialogFonts::Choice DialogFonts::trueFace(const std::wstring& face, LONG height, LONG width)
{
    const auto key = std::make_tuple(face, height, width);
    auto found = made_.find(key);
    if (found != made_.end())
        return found->second;
    Choice choice { make(face, height, width) };
    HGDIOBJ old = SelectObject(measuring_, choice.font);
    wchar_t shown[LF_FACESIZE] = L"";
    GetTextFaceW(measuring_, LF_FACESIZE, shown);
    TEXTMETRICW metrics {};
    GetTextMetricsW(measuring_, &metrics);
    SelectObject(measuring_, old);
    choice.scalable = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
    // A bitmap face comes in a few sizes, and the system gives the nearest one for any other.
    const LONG characters = metrics.tmHeight - metrics.tmInternalLeading;
    const bool sized = choice.scalable || std::abs(characters - height) <= std::max<LONG>(1, height / 10);
    choice.accepted = sized && _wcsicmp(shown, face.c_str()) == 0;
    return made_.emplace(key, choice).first->second;
}

bool DialogFonts::fits(HFONT font, const std::wstring& text, SIZE room, Layout layout)
{
    if (text.empty())
        return true;
    HGDIOBJ old = SelectObject(measuring_, font);
    // As a label (or a button) lays it out: broken at blanks within its width, or on one line.
    RECT needed { 0, 0, room.cx, 0 };
    const UINT format = layout == Layout::Wrapped ? DT_WORDBREAK | DT_EXPANDTABS : DT_SINGLELINE;
    DrawTextW(measuring_, text.c_str(), int(text.size()), &needed, DT_CALCRECT | DT_LEFT | DT_NOPREFIX | format);
    SelectObject(measuring_, old);
    return needed.right <= room.cx && needed.bottom <= room.cy;
}

HFONT DialogFonts::font(const Font& font, UINT dpi)
{
    const std::string face = font.face.empty() ? kDialogFace : font.face;
    const auto key = std::make_tuple(face, pointsOf(font), dpi);
    auto found = plain_.find(key);
    if (found != plain_.end())
        return found->second;
    const LONG height = pixelHeight(font, dpi);
    const std::vector<std::wstring> names = candidates(font);
    HFONT chosen = nullptr;
    for (const std::wstring& name : names) {
        const Choice choice = installed(name) ? trueFace(name, height, 0) : Choice {};
        if (choice.accepted) {
            chosen = choice.font;
            break;
        }
    }
    // None of them on this system: the face the system shows for the first.
    if (!chosen)
        chosen = trueFace(names.front(), height, 0).font;
    return plain_.emplace(key, chosen).first->second;
}

HFONT DialogFonts::fitting(const Font& font, UINT dpi, const std::wstring& text, SIZE room, Layout layout)
{
    const std::string face = font.face.empty() ? kDialogFace : font.face;
    const auto key = std::make_tuple(face, pointsOf(font), dpi, text, room.cx, room.cy, layout);
    auto found = fitted_.find(key);
    if (found != fitted_.end())
        return found->second;
    const LONG height = pixelHeight(font, dpi);
    HFONT chosen = nullptr;
    std::wstring squeezable;
    for (const std::wstring& name : candidates(font)) {
        if (!installed(name))
            continue;
        const Choice choice = trueFace(name, height, 0);
        if (!choice.accepted)
            continue;
        if (fits(choice.font, text, room, layout)) {
            chosen = choice.font;
            break;
        }
        if (choice.scalable && squeezable.empty())
            squeezable = name;
    }
    if (!chosen && !squeezable.empty()) {
        TEXTMETRICW natural {};
        HGDIOBJ old = SelectObject(measuring_, trueFace(squeezable, height, 0).font);
        GetTextMetricsW(measuring_, &natural);
        SelectObject(measuring_, old);
        for (int percent = 95; percent >= kNarrowest; percent -= 5) {
            const LONG width = std::max<LONG>(1, std::lround(natural.tmAveCharWidth * percent / 100.0));
            chosen = trueFace(squeezable, height, width).font;
            if (fits(chosen, text, room, layout))
                break;
        }
    }
    if (!chosen)
        chosen = this->font(font, dpi);
    return fitted_.emplace(key, chosen).first->second;
}

} // namespace gui::win32
