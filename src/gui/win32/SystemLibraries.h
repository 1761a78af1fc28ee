#pragma once

#include <windows.h>

namespace gui::win32 {

// A program unpacked into a Downloads folder must not load a DLL that happens to lie beside it
// under a system DLL's name. The DLLs that the program imports are Windows' "known DLLs", always
// taken from the system folder, all but winmm: that one is loaded by hand, from there.

// Every DLL loaded from now on (by the program or by the system's own DLLs on its behalf) is
// looked for in the system folder alone. Called first thing by Win32Platform.
void loadLibrariesFromSystemFolderOnly();

// Windows' timers at `milliseconds` resolution for as long as this lives (winmm's timeBeginPeriod).
class TimerResolution {
public:
    explicit TimerResolution(UINT milliseconds);
    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;
    ~TimerResolution();

private:
    HMODULE winmm_ = nullptr;
    UINT milliseconds_;
};

} // namespace gui::win32
