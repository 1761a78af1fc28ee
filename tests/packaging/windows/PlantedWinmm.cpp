// A winmm.dll that shows itself: loaded into a process, it writes "planted-winmm-loaded" beside
// itself. It stands for what a web page may drop into a Downloads folder beside the program.
// Without winmm's own declarations, which this file gives again as its exports.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t marker[MAX_PATH + 32] = L"";
        const DWORD length = GetModuleFileNameW(instance, marker, MAX_PATH);
        DWORD folder = length;
        while (folder > 0 && marker[folder - 1] != L'\\')
            --folder;
        lstrcpyW(marker + folder, L"planted-winmm-loaded");
        HANDLE file = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    return TRUE;
}

// What a program takes from winmm for its timers, so that one that imports it starts all the same.
__declspec(dllexport) UINT WINAPI timeBeginPeriod(UINT) { return 0; }
__declspec(dllexport) UINT WINAPI timeEndPeriod(UINT) { return 0; }
__declspec(dllexport) DWORD WINAPI timeGetTime() { return GetTickCount(); }
}
