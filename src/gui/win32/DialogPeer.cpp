#include "gui/win32/DialogPeer.h"

#include "gui/win32/DialogFonts.h"
#include "gui/win32/OptionCircle.h"
#include "gui/win32/WideText.h"
#include "gui/win32/Win32Platform.h"

#include <algorithm>

namespace gui::win32 {

namespace {
    // Control ids: entry i of the controls has id kFirstId + i, clear of IDOK and IDCANCEL, which
    // the dialog manager sends for Return and Escape.
    constexpr int kFirstId = 100;
    // What a push button's bevel and focus rectangle take of its face on each side (4 pixels at 100 %).
    constexpr double kButtonInsetTwips = 60;

    COLORREF toColorRef(Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

    const Control& controlOf(const Element& element) { return static_cast<const Control&>(element); }
}

DialogPeer::DialogPeer(Win32Platform& platform, Window& window)
    // A control parent: the dialog manager (IsDialogMessage) moves the focus among its controls.
    : TopLevelPeer(platform, window, WS_EX_CONTROLPARENT)
{
    build();
    adopt();
}

DialogPeer::~DialogPeer()
{
    for (const Control& control : controls_) {
        if (control.brush)
            DeleteObject(control.brush);
    }
    if (face_)
        DeleteObject(face_);
}

HWND DialogPeer::control(const Element& element) const
{
    for (const Control& control : controls_) {
        if (control.element == &element)
            return control.hwnd;
    }
    return nullptr;
}

void DialogPeer::build()
{
    // Children are created in tab order: that is the order in which the dialog manager visits
    // them. Labels take no focus.
    std::vector<Element*> ordered;
    for (const auto& owned : window_.elements()) {
        const ElementKind kind = owned->kind();
        if (kind == ElementKind::CommandButton || kind == ElementKind::OptionButton || kind == ElementKind::Label)
            ordered.push_back(owned.get());
    }
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const Element* a, const Element* b) { return controlOf(*a).tabIndex < controlOf(*b).tabIndex; });

    bool inOptions = false;
    for (Element* element : ordered) {
        const wchar_t* className = L"BUTTON";
        DWORD style = WS_CHILD | WS_VISIBLE;
        HBRUSH brush = nullptr;
        switch (element->kind()) {
        case ElementKind::CommandButton: {
            const auto& button = static_cast<const CommandButton&>(*element);
            style |= WS_TABSTOP | WS_GROUP | (button.hasBackground ? BS_OWNERDRAW : BS_PUSHBUTTON | BS_MULTILINE);
            if (button.hasBackground)
                brush = CreateSolidBrush(toColorRef(button.background));
            inOptions = false;
            break;
        }
        case ElementKind::OptionButton:
            // One group: Tab stops at its first button, the arrows move within it.
            style |= kOptionCircleStyle;
            if (!inOptions)
                style |= WS_TABSTOP | WS_GROUP;
            inOptions = true;
            break;
        default: {
            const auto& label = static_cast<const Label&>(*element);
            className = L"STATIC";
            style |= SS_LEFT | SS_NOPREFIX | WS_GROUP;
            brush = CreateSolidBrush(toColorRef(label.background));
            inOptions = false;
            break;
        }
        }
        const int id = kFirstId + int(controls_.size());
        HWND hwnd = CreateWindowExW(0, className, L"", style, 0, 0, 0, 0, this->hwnd(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
        if (element->kind() == ElementKind::OptionButton)
            showCircleOnly(hwnd);
        controls_.push_back({ element, hwnd, brush });
        sync(controls_.back());
    }
}

void DialogPeer::sync(Control& control)
{
    const auto& element = static_cast<const gui::Control&>(*control.element);
    const RECT rect = pixelRect(element.rect());
    SetWindowPos(control.hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    const std::wstring caption = widen(element.Caption.get());
    SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(captionFont(element, caption, rect)), FALSE);
    wchar_t shown[256] = L"";
    GetWindowTextW(control.hwnd, shown, int(std::size(shown)));
    if (caption != shown)
        SetWindowTextW(control.hwnd, caption.c_str());
    if (element.kind() == ElementKind::OptionButton) {
        const bool value = static_cast<const OptionButton&>(element).Value;
        // A plain radio button, not an automatic one: it shows what the game has, and a click
        // that the game drops (a message box is open) changes nothing on screen either.
        SendMessageW(control.hwnd, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    InvalidateRect(control.hwnd, nullptr, TRUE);
}

HFONT DialogPeer::captionFont(const gui::Control& element, const std::wstring& caption, const RECT& rect) const
{
    DialogFonts& fonts = platform_.fonts();
    SIZE room { rect.right - rect.left, rect.bottom - rect.top };
    switch (element.kind()) {
    case ElementKind::Label:
        return fonts.fitting(element.font, dpi(), caption, room, DialogFonts::Layout::Wrapped);
    case ElementKind::CommandButton:
        // Within the bevel and the focus rectangle inside it.
        room.cx -= 2 * pixels(kButtonInsetTwips);
        room.cy -= pixels(kButtonInsetTwips);
        return fonts.fitting(element.font, dpi(), caption, room, DialogFonts::Layout::Wrapped);
    default:
        // An option button shows no caption.
        return fonts.font(element.font, dpi());
    }
}

const DialogPeer::Control* DialogPeer::find(HWND hwnd) const
{
    for (const Control& control : controls_) {
        if (control.hwnd == hwnd)
            return &control;
    }
    return nullptr;
}

LRESULT DialogPeer::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            if (const Control* control = find(reinterpret_cast<HWND>(lParam))) {
                // The game may unload this window or end the run: nothing of the peer is
                // touched once the click has been delivered.
                clicked(*control);
                return 0;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const Control* control = find(reinterpret_cast<HWND>(lParam));
        if (control && control->element->kind() == ElementKind::Label) {
            const auto& label = static_cast<const Label&>(*control->element);
            SetTextColor(dc, toColorRef(label.foreground));
            SetBkColor(dc, toColorRef(label.background));
            return reinterpret_cast<LRESULT>(control->brush);
        }
        // Option buttons and the corners around push buttons: the window's own colour.
        SetBkColor(dc, toColorRef(window_.BackColor));
        return reinterpret_cast<LRESULT>(face_);
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType == ODT_BUTTON && find(item.hwndItem)) {
            drawColouredButton(item);
            return TRUE;
        }
        break;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, face_);
        return 1;
    }
    default:
        break;
    }
    return handleCommon(message, wParam, lParam);
}

void DialogPeer::clicked(const Control& control)
{
    Element& element = *control.element;
    if (element.kind() == ElementKind::CommandButton)
        platform_.deliverClick(window_, static_cast<CommandButton&>(element));
    else if (element.kind() == ElementKind::OptionButton)
        platform_.deliverOptionClick(window_, static_cast<OptionButton&>(element));
}

void DialogPeer::drawColouredButton(const DRAWITEMSTRUCT& item) const
{
    const Control& control = *find(item.hwndItem);
    const auto& button = static_cast<const CommandButton&>(*control.element);
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    // Flat, in exactly the button's colour, inside a one-pixel frame; pressed, the frame doubles.
    FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&face, -1, -1);
    if (item.itemState & ODS_SELECTED) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
        InflateRect(&face, -1, -1);
    }
    FillRect(dc, &face, control.brush);

    const std::wstring caption = widen(button.Caption.get());
    HGDIOBJ oldFont = SelectObject(dc, captionFont(button, caption, item.rcItem));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // Centred both ways, wrapped at blanks when it is wider than the button.
    RECT measured = face;
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    DrawTextW(dc, caption.c_str(), int(caption.size()), &measured, format | DT_CALCRECT);
    RECT text = face;
    const int spare = (face.bottom - face.top) - (measured.bottom - measured.top);
    text.top += std::max(0, spare / 2);
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text, format);
    SelectObject(dc, oldFont);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void DialogPeer::contentChanged(Element& element, const TwipRect&, const TwipRect&)
{
    for (Control& control : controls_) {
        if (control.element == &element)
            sync(control);
    }
}

void DialogPeer::backgroundChanged()
{
    if (face_)
        DeleteObject(face_);
    face_ = CreateSolidBrush(toColorRef(window_.BackColor));
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void DialogPeer::takeFocus()
{
    for (const Control& control : controls_) {
        if (GetWindowLongPtrW(control.hwnd, GWL_STYLE) & WS_TABSTOP) {
            SetFocus(control.hwnd);
            return;
        }
    }
}

void DialogPeer::dpiChanged()
{
    for (Control& control : controls_)
        sync(control);
}

} // namespace gui::win32
