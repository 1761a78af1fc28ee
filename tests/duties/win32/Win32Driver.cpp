/*
 * Drives the Win32 backend through window messages and reads back what its native windows show. A
 * message-only helper window ties the driver to the thread's message loop: its procedure runs the
 * actions given to later(), looks for message boxes every 5 ms and ends a run that takes too long.
 * This works inside a message box as well, because the box's modal loop dispatches the helper's
 * messages too. Posted keys are followed by handleWaitingMessages(), so their effect is there on
 * return. Focus and window searches are per thread, so the driver must be used on the thread that
 * owns the windows.
 */
#include "win32/Win32Driver.h"

#include "gui/win32/DialogPeer.h"

#include <string>

namespace duties {

namespace {
    constexpr UINT kRunLater = WM_APP + 1;
    constexpr UINT_PTR kBoxWatch = 1;
    constexpr UINT_PTR kWatchdog = 2;
    constexpr wchar_t kHelperClass[] = L"VormexDutyDriver";

    // Keeps ASCII and turns every other UTF-16 unit into one '?', so texts to be compared exactly
    // must be ASCII.
    std::string narrow(const wchar_t* text)
    {
        std::string out;
        for (; *text; ++text)
            out += *text < 0x80 ? char(*text) : '?';
        return out;
    }

    std::wstring className(HWND hwnd)
    {
        wchar_t name[64] = L"";
        GetClassNameW(hwnd, name, int(std::size(name)));
        return name;
    }

    // The message box on screen: a dialog of the system's class owned by this thread.
    HWND openBox()
    {
        HWND found = nullptr;
        // The callback must be a lambda without captures, so the result travels through the
        // LPARAM. The first match wins, as returning FALSE stops the enumeration.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM out) -> BOOL {
                if (IsWindowVisible(hwnd) && className(hwnd) == L"#32770") {
                    *reinterpret_cast<HWND*>(out) = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // The lines of the box's text: its static control is as high as the text it shows.
    int textLines(HWND box)
    {
        HWND label = GetDlgItem(box, 0xFFFF);
        RECT rect {};
        if (!label || !GetClientRect(label, &rect))
            return 0;
        HDC dc = GetDC(label);
        // A fresh device context has the system font selected; the label's own font is needed for
        // the right line height. A label 45 high with a text height of 15 gives 3 lines.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics {};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        return metrics.tmHeight > 0 ? int(rect.bottom / metrics.tmHeight) : 0;
    }

    int buttonsOf(HWND box)
    {
        int count = 0;
        // Walks the direct children only; hidden buttons are not counted.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            count += className(child) == L"Button" && IsWindowVisible(child);
        return count;
    }
}

Win32Driver::Win32Driver()
{
    WNDCLASSW helperClass {};
    helperClass.lpfnWndProc = helperProcedure;
    helperClass.hInstance = GetModuleHandleW(nullptr);
    helperClass.lpszClassName = kHelperClass;
    // The class is never unregistered, so for a later driver in the same process this call fails
    // and the class already there, with the same procedure, is used.
    RegisterClassW(&helperClass);
    helper_ = CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent during the creation above arrive before this pointer is set; helperProcedure()
    // passes them on to the default procedure.
    SetWindowLongPtrW(helper_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(helper_, kBoxWatch, 5, nullptr);
    restart();
}

Win32Driver::~Win32Driver()
{
    // The helper goes last, because dropWaitingMessages() still dispatches to it. Destroying it
    // also ends its timers.
    platform_.reset();
    dropWaitingMessages();
    DestroyWindow(helper_);
}

void Win32Driver::restart()
{
    platform_.reset();
    // A run that ended left its WM_QUIT behind, which would end the next one at once.
    dropWaitingMessages();
    platform_ = std::make_unique<gui::win32::Win32Platform>();
}

void Win32Driver::dropWaitingMessages()
{
    MSG message;
    // Messages for other windows are taken off the queue without being dispatched; those for the
    // helper still reach its procedure.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT && message.hwnd == helper_)
            DispatchMessageW(&message);
    }
    queued_.clear();
}

LRESULT CALLBACK Win32Driver::helperProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* driver = reinterpret_cast<Win32Driver*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!driver)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == kRunLater && !driver->queued_.empty()) {
        // Taken off the queue before it runs, so that an action which calls later() or handles
        // messages itself does not meet itself again at the front.
        auto action = std::move(driver->queued_.front());
        driver->queued_.pop_front();
        action();
        return 0;
    }
    if (message == WM_TIMER && wParam == kBoxWatch) {
        driver->answerBox();
        return 0;
    }
    if (message == WM_TIMER && wParam == kWatchdog) {
        // A window timer repeats until it is killed. The flag lets runEventLoop() tell this
        // WM_QUIT from that of a run which ended by itself.
        KillTimer(hwnd, kWatchdog);
        driver->watchdogFired_ = true;
        PostQuitMessage(3);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32Driver::answerBox()
{
    HWND box = openBox();
    // Windows may give a later box the handle value of a destroyed one, which would then be passed
    // over as already answered.
    if (answered_ && !IsWindow(answered_))
        answered_ = nullptr;
    if (!box || box == answered_)
        return;
    // Marked before duringBox runs: if that handles messages, the watch timer can come back here
    // while the box is still open.
    answered_ = box;
    wchar_t title[256] = L"";
    GetWindowTextW(box, title, int(std::size(title)));
    // The box's text is its static control of id 0xFFFF.
    wchar_t text[1024] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, int(std::size(text)));
    boxes.push_back({ narrow(title), narrow(text), buttonsOf(box) == 1 && GetDlgItem(box, IDOK) != nullptr, textLines(box) });
    if (duringBox)
        duringBox(boxes.back().text);
    // Without a control of id IDOK, the command is posted to the box itself, which takes it from
    // its own loop.
    if (HWND ok = GetDlgItem(box, IDOK))
        SendMessageW(ok, BM_CLICK, 0, 0);
    else
        PostMessageW(box, WM_COMMAND, IDOK, 0);
}

HWND Win32Driver::control(const gui::Element& element)
{
    // Without a DialogPeer behind the window the cast gives null, and the element counts as having
    // no control.
    auto* peer = dynamic_cast<gui::win32::DialogPeer*>(gui::Backend::peer(element.window()));
    return peer ? peer->control(element) : nullptr;
}

HWND Win32Driver::nativeWindow(const gui::Window& window)
{
    return static_cast<HWND>(gui::win32::Win32Platform::nativeWindow(window));
}

HWND Win32Driver::keyboardTarget(const gui::Window& window)
{
    HWND native = nativeWindow(window);
    HWND focus = GetFocus();
    // GetFocus() answers for the whole thread, so the focus may lie in another window; input then
    // goes to the window itself.
    if (native && focus && (focus == native || IsChild(native, focus)))
        return focus;
    return native;
}

void Win32Driver::click(const gui::Control& control)
{
    // Sent, not posted, so the control has handled the click, and a box opened by it has been
    // answered, before this returns.
    if (HWND hwnd = this->control(control))
        SendMessageW(hwnd, BM_CLICK, 0, 0);
}

void Win32Driver::type(gui::Window& window, std::string_view text)
{
    for (const char c : text) {
        // Looked up for every character, because handling the one before may have moved the focus
        // or closed the window.
        HWND target = keyboardTarget(window);
        if (!target)
            return;
        // What TranslateMessage makes of the key: the character, here a Latin-1 one.
        PostMessageW(target, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
        platform_->handleWaitingMessages();
    }
}

void Win32Driver::press(gui::Window& window, Key key)
{
    HWND target = keyboardTarget(window);
    if (!target)
        return;
    UINT code = VK_TAB;
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        code = VK_TAB;
        break;
    case Key::Up:
        code = VK_UP;
        break;
    case Key::Down:
        code = VK_DOWN;
        break;
    case Key::Space:
        code = VK_SPACE;
        break;
    }
    // Shift held for Shift+Tab: the dialog manager reads the key state when it takes the key.
    BYTE keys[256] {};
    GetKeyboardState(keys);
    const BYTE shift = keys[VK_SHIFT];
    if (key == Key::BackTab) {
        // The high bit of a key's state byte means that it is down.
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
    }
    const UINT scan = MapVirtualKeyW(code, MAPVK_VK_TO_VSC);
    // The low word is the repeat count and bits 16 to 23 hold the scan code; a release also sets
    // bit 30, the key was down, and bit 31, it is going up. With scan code 0x0F for Tab, this
    // makes 0x000F0001 and 0xC00F0001.
    PostMessageW(target, WM_KEYDOWN, code, LPARAM(1 | (scan << 16)));
    PostMessageW(target, WM_KEYUP, code, LPARAM(1 | (scan << 16) | (1u << 30) | (1u << 31)));
    // The posted keys must be handled before Shift is put back, or Shift+Tab would be read as a
    // plain Tab.
    platform_->handleWaitingMessages();
    if (key == Key::BackTab) {
        // Read afresh so that only Shift is put back and other changes made meanwhile are kept.
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift;
        SetKeyboardState(keys);
    }
}

void Win32Driver::closeBox(gui::Window& window)
{
    // The same command that the close entry of the system menu sends.
    if (HWND native = nativeWindow(window))
        SendMessageW(native, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Win32Driver::later(std::function<void()> action)
{
    // Queued before the message is posted: the helper takes one action off the front for each
    // kRunLater, which keeps them in order.
    queued_.push_back(std::move(action));
    PostMessageW(helper_, kRunLater, 0, 0);
}

void Win32Driver::pump(double ms)
{
    const ULONGLONG end = GetTickCount64() + ULONGLONG(ms);
    do {
        // Handled before the time is checked, so even pump(0) takes the waiting messages once.
        platform_->handleWaitingMessages();
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            break;
        // Sleeps until a message arrives, but for 5 ms at most and never past the end: with 2 ms
        // left it waits 2.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now < 5 ? end - now : 5), QS_ALLINPUT);
    } while (true);
}

bool Win32Driver::runEventLoop(double ms)
{
    watchdogFired_ = false;
    SetTimer(helper_, kWatchdog, UINT(ms), nullptr);
    platform_->run();
    // Stops the watchdog after a run that ended in time, so that it cannot post a WM_QUIT into a
    // later one.
    KillTimer(helper_, kWatchdog);
    return !watchdogFired_ && platform_->hasEnded();
}

const gui::Element* Win32Driver::focusedControl(const gui::Window& window)
{
    HWND focus = GetFocus();
    if (!focus)
        return nullptr;
    // Maps the focused handle back to its element. Elements without a control give null and cannot
    // match, as focus is not null here.
    for (const auto& element : window.elements()) {
        if (control(*element) == focus)
            return element.get();
    }
    return nullptr;
}

bool Win32Driver::windowHasFocus(const gui::Window& window)
{
    HWND native = nativeWindow(window);
    // True only when the window itself holds the focus, not one of its controls.
    return native && GetFocus() == native;
}

bool Win32Driver::shownSelected(const gui::OptionButton& option)
{
    HWND hwnd = control(option);
    return hwnd && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

Image Win32Driver::grab(const gui::Window& window)
{
    HWND native = nativeWindow(window);
    if (!native)
        return {};
    RECT client;
    // A client rectangle starts at (0, 0), so right and bottom are its width and height.
    GetClientRect(native, &client);
    Image image { int(client.right), int(client.bottom), {} };
    if (image.width <= 0 || image.height <= 0)
        return {};
    // What the window's own device context holds: what the program painted into it.
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.width;
    // A negative height stores the rows from the top down, so the first pixel in bits is the top
    // left one. At 32 bits per pixel the rows have no padding and can be copied in one piece.
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(native);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, image.width, image.height, screen, 0, 0, SRCCOPY);
    // GDI may batch its calls; the copy must be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    image.rgb.assign(pixels, pixels + std::size_t(image.width) * std::size_t(image.height));
    for (std::uint32_t& pixel : image.rgb)
        pixel &= 0xFFFFFF;
    // The bitmap has to leave the device context before it can be deleted. Its memory goes with
    // it, which is why the pixels were copied into image.rgb first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(native, screen);
    return image;
}

std::string Win32Driver::caption(const gui::Window& window)
{
    wchar_t text[256] = L"";
    if (HWND native = nativeWindow(window))
        GetWindowTextW(native, text, int(std::size(text)));
    return narrow(text);
}

ScreenRect Win32Driver::client(const gui::Window& window)
{
    HWND native = nativeWindow(window);
    RECT r {};
    POINT corner {};
    // corner starts as (0, 0), the client area's own origin, and is turned into screen coordinates
    // here.
    if (!native || !GetClientRect(native, &r) || !ClientToScreen(native, &corner))
        return {};
    return { int(corner.x), int(corner.y), int(r.right), int(r.bottom) };
}

ScreenRect Win32Driver::outer(const gui::Window& window)
{
    HWND native = nativeWindow(window);
    RECT r {};
    if (!native || !GetWindowRect(native, &r))
        return {};
    // Windows gives edges, not sizes: a left of 200 and a right of 600 make a width of 400.
    return { int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top) };
}

std::vector<std::string> Win32Driver::captionsOnScreen()
{
    // The callback cannot capture, so this carries the helper's handle in and the captions out.
    struct Found {
        HWND helper;
        std::vector<std::string> captions;
    } found { helper_, {} };
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
            auto& found = *reinterpret_cast<Found*>(out);
            if (hwnd != found.helper && IsWindowVisible(hwnd) && className(hwnd) != L"#32770") {
                wchar_t text[256] = L"";
                GetWindowTextW(hwnd, text, int(std::size(text)));
                found.captions.push_back(narrow(text));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.captions;
}

std::vector<int> Win32Driver::iconSizes(const gui::Window& window)
{
    std::vector<int> sizes;
    HWND native = nativeWindow(window);
    if (!native)
        return sizes;
    // The window's own icons, or else its class's: the caption bar shows the small one, Alt+Tab
    // the big one.
    const std::pair<WPARAM, int> kinds[] = { { ICON_BIG, GCLP_HICON }, { ICON_SMALL, GCLP_HICONSM } };
    for (const auto& [kind, classIcon] : kinds) {
        // Zero means that the window has no icon of its own of this kind.
        auto icon = reinterpret_cast<HICON>(SendMessageW(native, WM_GETICON, kind, 0));
        if (!icon)
            icon = reinterpret_cast<HICON>(GetClassLongPtrW(native, classIcon));
        ICONINFO info {};
        if (!icon || !GetIconInfo(icon, &info))
            continue;
        BITMAP bitmap {};
        // A monochrome icon has no colour bitmap and adds no size.
        if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap) && bitmap.bmWidth == bitmap.bmHeight)
            sizes.push_back(bitmap.bmWidth);
        // GetIconInfo() creates both bitmaps for the caller, who must delete them, whether or not
        // the size was counted.
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
    return sizes;
}

} // namespace duties
