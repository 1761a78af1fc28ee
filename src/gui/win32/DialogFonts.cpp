#include "gui/win32/DialogFonts.h"

#include "gui/backend/FontSize.h"
#include "gui/win32/WideText.h"

#include <cmath>
#include <vector>

namespace gui::win32 {

namespace {
    constexpr const char* kDialogFace = "MS Sans Serif";

    bool installed(const std::wstring& face)
    {
        LOGFONTW wanted {};
        wanted.lfCharSet = DEFAULT_CHARSET;
        wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        bool found = false;
        HDC screen = GetDC(nullptr);
        EnumFontFamiliesExW(
            screen, &wanted,
            [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
                *reinterpret_cast<bool*>(found) = true;
                return 0;
            },
            reinterpret_cast<LPARAM>(&found), 0);
        ReleaseDC(nullptr, screen);
        return found;
    }

    std::vector<std::wstring> candidates(const std::string& face)
    {
        const std::wstring wide = widen(face);
        if (_wcsicmp(wide.c_str(), L"MS Sans Serif") == 0)
            return { wide, L"Microsoft Sans Serif", L"Tahoma", L"DejaVu Sans" };
        if (_wcsicmp(wide.c_str(), L"Roman") == 0)
            return { wide, L"Times New Roman", L"DejaVu Serif" };
        return { wide };
    }
}

DialogFonts::~DialogFonts()
{
    for (const auto& [key, font] : fonts_)
        DeleteObject(font);
}

const std::wstring& DialogFonts::faceFor(const std::string& face)
{
    auto found = faces_.find(face);
    if (found != faces_.end())
        return found->second;
    const std::vector<std::wstring> names = candidates(face);
    std::wstring chosen = names.front();
    for (const std::wstring& name : names) {
        if (installed(name)) {
            chosen = name;
            break;
        }
    }
    return faces_.emplace(face, chosen).first->second;
}

HFONT DialogFonts::font(const Font& font, UINT dpi)
{
    const std::string face = font.face.empty() ? kDialogFace : font.face;
    const double points = pointsOf(font);
    const auto key = std::make_tuple(face, points, dpi);
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second;
    LOGFONTW wanted {};
    // Negative: the height of the characters themselves, as a size in points is.
    wanted.lfHeight = -LONG(std::lround(pointsToPixels(points, dpi)));
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfQuality = CLEARTYPE_QUALITY;
    wcsncpy(wanted.lfFaceName, faceFor(face).c_str(), LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&wanted);
    fonts_.emplace(key, made);
    return made;
}

} // namespace gui::win32
