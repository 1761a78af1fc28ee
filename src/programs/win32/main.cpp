#include "gui/win32/Win32Platform.h"
#include "windows/WindowFlow.h"

// A program of the Windows subsystem: MinGW-w64's start-up code calls wmain for it too.
int wmain(int, wchar_t**)
{
    gui::win32::Win32Platform platform;
    vormex::WindowFlow flow(platform);
    flow.start();
    return platform.run();
}
