#include "gui/win32/Win32Platform.h"

#include "gui/win32/DialogFonts.h"
#include "gui/win32/DialogPeer.h"
#include "gui/win32/PictureCache.h"
#include "gui/win32/PlayfieldPeer.h"
#include "gui/win32/TopLevelPeer.h"
#include "gui/win32/ResourceIds.h"
#include "gui/win32/SystemLibraries.h"
#include "gui/win32/WideText.h"

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <vector>

namespace gui::win32 {

namespace {
    // Ticks fall due to the millisecond: Windows' timers keep to 1 ms while the program runs
    // instead of the default 15.6 ms. (Measured in bench/: with it, SetTimer re-armed for each due
    // time keeps the 20 ms tick's median within a few hundredths of a millisecond.)
    constexpr UINT kTimerResolutionMs = 1;

    HICON loadIcon(HINSTANCE instance, int size)
    {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(VORMEX_ICON), IMAGE_ICON, size, size, 0));
    }

    TopLevelPeer* topLevelPeer(const Window& window) { return dynamic_cast<TopLevelPeer*>(Backend::peer(window)); }

    bool isArrow(WPARAM key) { return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT; }
}

struct Win32Platform::System {
    explicit System(HINSTANCE instance)
        : instance(instance)
        , pictures(instance)
    {
    }

    HINSTANCE instance;
    LARGE_INTEGER frequency {};
    LARGE_INTEGER start {};
    PictureCache pictures;
    DialogFonts fonts;
    std::optional<TimerResolution> timerResolution;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    std::vector<TopLevelPeer*> changed;
};

Win32Platform::Win32Platform()
    : Backend(RandomSource::fromSystemClock())
    // Before anything of the program can load a DLL.
    , system_((loadLibrariesFromSystemFolderOnly(), std::make_unique<System>(GetModuleHandleW(nullptr))))
{
    // The manifest asks for this too; a program built without it (the tests) gets it here.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES };
    InitCommonControlsEx(&controls);
    system_->timerResolution.emplace(kTimerResolutionMs);
    QueryPerformanceFrequency(&system_->frequency);
    QueryPerformanceCounter(&system_->start);
    system_->icon = loadIcon(system_->instance, GetSystemMetrics(SM_CXICON));
    system_->smallIcon = loadIcon(system_->instance, GetSystemMetrics(SM_CXSMICON));
    TopLevelPeer::registerClass(system_->instance, system_->icon, system_->smallIcon);
}

Win32Platform::~Win32Platform()
{
    destroyWindows();
    system_->timerResolution.reset();
    TopLevelPeer::unregisterClass(system_->instance);
    if (system_->icon)
        DestroyIcon(system_->icon);
    if (system_->smallIcon)
        DestroyIcon(system_->smallIcon);
}

int Win32Platform::run()
{
    if (hasEnded())
        return 0;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        handle(message);
    return 0;
}

bool Win32Platform::handleWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        handle(message);
    }
    return true;
}

void Win32Platform::handle(MSG& message)
{
    // In a dialog, Tab, the arrows and Space work as in any dialog of the system.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) {
        // The arrows in an option group select, as the game's own groups do everywhere; the
        // dialog manager would only move the focus.
        if (message.message == WM_KEYDOWN && isArrow(message.wParam)
            && SendMessageW(root, DialogPeer::kArrowKeyMessage, message.wParam, reinterpret_cast<LPARAM>(message.hwnd))) {
            flushChanges();
            return;
        }
        if (IsDialogMessageW(root, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    flushChanges();
}

void Win32Platform::changed(TopLevelPeer& peer) { system_->changed.push_back(&peer); }

void Win32Platform::forget(TopLevelPeer& peer) { std::erase(system_->changed, &peer); }

void Win32Platform::flushChanges()
{
    // A flush runs no handler of the game, so no peer goes away meanwhile.
    std::vector<TopLevelPeer*> changed;
    changed.swap(system_->changed);
    for (TopLevelPeer* peer : changed)
        peer->flush();
}

double Win32Platform::nowMs() const
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - system_->start.QuadPart) * 1000.0 / double(system_->frequency.QuadPart);
}

PictureCache& Win32Platform::pictures() { return system_->pictures; }

DialogFonts& Win32Platform::fonts() { return system_->fonts; }

void* Win32Platform::nativeWindow(const Window& window)
{
    TopLevelPeer* peer = topLevelPeer(window);
    return peer ? peer->hwnd() : nullptr;
}

std::unique_ptr<WindowPeer> Win32Platform::createPeer(Window& window)
{
    if (window.style() == WindowStyle::Playfield)
        return std::make_unique<PlayfieldPeer>(*this, window);
    return std::make_unique<DialogPeer>(*this, window);
}

void Win32Platform::runMessageBox(const std::string& text)
{
    // Over the window the player is looking at, and modal for the whole program: every other
    // window of the program is disabled meanwhile too.
    std::vector<HWND> shown;
    for (Window* open : openWindows()) {
        TopLevelPeer* peer = topLevelPeer(*open);
        if (peer && IsWindowVisible(peer->hwnd()))
            shown.push_back(peer->hwnd());
    }
    HWND owner = shown.empty() ? nullptr : shown.back();
    std::vector<HWND> disabled;
    for (HWND other : shown) {
        if (other != owner && IsWindowEnabled(other)) {
            EnableWindow(other, FALSE);
            disabled.push_back(other);
        }
    }
    MessageBoxW(owner, widen(text).c_str(), widen(kMessageBoxTitle).c_str(), MB_OK | MB_SETFOREGROUND);
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
}

void Win32Platform::quit() { PostQuitMessage(0); }

} // namespace gui::win32
