#include "gui/win32/WideText.h"

#include <windows.h>

namespace gui::win32 {

namespace {
    constexpr UINT kWesternCodePage = 1252;
}

std::wstring widen(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::optional<std::int16_t> windows1252Code(wchar_t typed)
{
    if (typed >= 0xD800 && typed <= 0xDFFF)
        return std::nullopt;
    char byte = 0;
    BOOL lacking = FALSE;
    // No best fit: a character the code page lacks is not typed as a look-alike.
    const int written
        = WideCharToMultiByte(kWesternCodePage, WC_NO_BEST_FIT_CHARS, &typed, 1, &byte, 1, nullptr, &lacking);
    if (written != 1 || lacking)
        return std::nullopt;
    return std::int16_t(static_cast<unsigned char>(byte));
}

} // namespace gui::win32
