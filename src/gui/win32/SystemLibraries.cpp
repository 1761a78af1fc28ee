/*
 * Limits the process's DLL search to the system folder, and holds a timer resolution through winmm
 * from construction to destruction.
 */
#include "gui/win32/SystemLibraries.h"

namespace gui::win32 {

namespace {
    using PeriodCall = UINT(WINAPI*)(UINT);

    // Null when winmm did not load or lacks the name; both callers then skip the call.
    PeriodCall periodCall(HMODULE winmm, const char* name)
    {
        // GetProcAddress returns every entry point as the same generic type.
        return winmm ? reinterpret_cast<PeriodCall>(reinterpret_cast<void*>(GetProcAddress(winmm, name))) : nullptr;
    }
}

void loadLibrariesFromSystemFolderOnly() { SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32); }

TimerResolution::TimerResolution(UINT milliseconds)
    : winmm_(LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
    , milliseconds_(milliseconds)
{
    if (PeriodCall begin = periodCall(winmm_, "timeBeginPeriod"))
        begin(milliseconds_);
}

TimerResolution::~TimerResolution()
{
    // Windows wants each timeBeginPeriod matched by a timeEndPeriod of the same value, here before
    // winmm is released.
    if (PeriodCall end = periodCall(winmm_, "timeEndPeriod"))
        end(milliseconds_);
    if (winmm_)
        FreeLibrary(winmm_);
}

} // namespace gui::win32
