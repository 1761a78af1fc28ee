/*
 * Turns UTF-8 into UTF-16 with two system calls, one to measure and one to fill.
 */
#include "gui/win32/WideText.h"

#include <windows.h>

namespace gui::win32 {

std::wstring widen(std::string_view utf8)
{
    // MultiByteToWideChar treats a zero length as an error.
    if (utf8.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

} // namespace gui::win32
