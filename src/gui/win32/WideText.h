#pragma once

#include <string>
#include <string_view>

namespace gui::win32 {

// The game's texts are UTF-8; the Win32 API's wide entry points take UTF-16.
std::wstring widen(std::string_view utf8);

} // namespace gui::win32
