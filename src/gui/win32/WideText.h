#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gui::win32 {

// The game's texts are UTF-8; the Win32 API's wide entry points take UTF-16.
std::wstring widen(std::string_view utf8);

// The 8-bit code of a character typed (a WM_CHAR), in the Windows-1252 code page: "é" gives 233,
// "€" 128. None for a character that the code page lacks, and for half of a surrogate pair.
std::optional<std::int16_t> windows1252Code(wchar_t typed);

} // namespace gui::win32
