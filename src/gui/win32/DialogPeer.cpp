#include "gui/win32/DialogPeer.h"

#include "gui/win32/ColorRef.h"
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

}

DialogPeer::DialogPeer(Win32Platform& platform, Window& window)
    // A control parent: the dialog manager (IsDialogMessage) moves the focus among its controls.
    : TopLevelPeer(platform, window, WS_EX_CONTROLPARENT)
    , core_(platform, window, *this)
{
    useDialog(core_);
    core_.build();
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
    const int index = core_.control(element);
    return index < 0 ? nullptr : controls_[std::size_t(index)].hwnd;
}

int DialogPeer::find(HWND hwnd) const
{
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        if (controls_[index].hwnd == hwnd)
            return int(index);
    }
    return -1;
}

void DialogPeer::create(DialogCore::Kind kind, bool tabStop)
{
    // The controls come in tab order: that is the order in which the dialog manager visits them.
    const int index = int(controls_.size());
    const wchar_t* className = L"BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE | (tabStop ? WS_TABSTOP | WS_GROUP : 0);
    switch (kind) {
    case DialogCore::Kind::CommandButton:
        style |= static_cast<const CommandButton&>(core_.element(index)).hasBackground ? BS_OWNERDRAW
                                                                                        : BS_PUSHBUTTON | BS_MULTILINE;
        break;
    case DialogCore::Kind::OptionButton:
        // A plain radio button, not an automatic one: it shows what the game has, and a click
        // that the game drops (a message box is open) changes nothing on screen either. Its
        // circle alone, without its caption.
        style |= kOptionCircleStyle;
        break;
    case DialogCore::Kind::Label:
        className = L"STATIC";
        style |= SS_LEFT | SS_NOPREFIX | WS_GROUP;
        break;
    }
    HWND hwnd = CreateWindowExW(0, className, L"", style, 0, 0, 0, 0, this->hwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + index)), GetModuleHandleW(nullptr), nullptr);
    if (kind == DialogCore::Kind::OptionButton)
        showCircleOnly(hwnd);
    Control made;
    made.hwnd = hwnd;
    controls_.push_back(made);
}

void DialogPeer::place(int control, const TwipRect& rect)
{
    HWND hwnd = controls_[std::size_t(control)].hwnd;
    const RECT pixels = pixelRect(rect);
    SetWindowPos(hwnd, nullptr, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    // Drawn again, whatever else changes with it.
    InvalidateRect(hwnd, nullptr, TRUE);
}

void DialogPeer::setFont(int control, const Font& font)
{
    // Set whenever the element changes: its caption and rectangle are the ones it has now.
    const gui::Control& element = core_.element(control);
    SendMessageW(controls_[std::size_t(control)].hwnd, WM_SETFONT,
        reinterpret_cast<WPARAM>(captionFont(element, font, widen(element.Caption.get()), pixelRect(element.rect()))),
        FALSE);
}

HFONT DialogPeer::captionFont(const gui::Control& element, const Font& font, const std::wstring& caption,
    const RECT& rect) const
{
    DialogFonts& fonts = platform_.fonts();
    SIZE room { rect.right - rect.left, rect.bottom - rect.top };
    switch (element.kind()) {
    case ElementKind::Label:
        return fonts.fitting(font, dpi(), caption, room, DialogFonts::Layout::Wrapped);
    case ElementKind::CommandButton:
        // Within the bevel and the focus rectangle inside it.
        room.cx -= 2 * pixels(kButtonInsetTwips);
        room.cy -= pixels(kButtonInsetTwips);
        return fonts.fitting(font, dpi(), caption, room, DialogFonts::Layout::Wrapped);
    default:
        // An option button shows no caption.
        return fonts.font(font, dpi());
    }
}

void DialogPeer::setText(int control, const std::string& text)
{
    HWND hwnd = controls_[std::size_t(control)].hwnd;
    const std::wstring caption = widen(text);
    wchar_t shown[256] = L"";
    GetWindowTextW(hwnd, shown, int(std::size(shown)));
    if (caption != shown)
        SetWindowTextW(hwnd, caption.c_str());
}

void DialogPeer::setColours(int control, std::optional<Colour> text, Colour background)
{
    Control& shown = controls_[std::size_t(control)];
    shown.textColour = text;
    if (shown.brush && shown.brushColour == background)
        return;
    if (shown.brush)
        DeleteObject(shown.brush);
    shown.brush = CreateSolidBrush(toColorRef(background));
    shown.brushColour = background;
}

void DialogPeer::setChecked(int control, bool checked)
{
    SendMessageW(controls_[std::size_t(control)].hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DialogPeer::focus(int control) { SetFocus(controls_[std::size_t(control)].hwnd); }

int DialogPeer::focused() const { return find(GetFocus()); }

LRESULT DialogPeer::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            const int control = find(reinterpret_cast<HWND>(lParam));
            if (control >= 0) {
                // The game may unload this window or end the run: nothing of the peer is
                // touched once the click has been delivered.
                core_.clicked(control);
                return 0;
            }
        }
        break;
    case kArrowKeyMessage: {
        const int control = find(reinterpret_cast<HWND>(lParam));
        const int step = wParam == VK_DOWN || wParam == VK_RIGHT ? 1 : -1;
        return core_.arrowPressed(control, step) ? 1 : 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const int control = find(reinterpret_cast<HWND>(lParam));
        if (control >= 0 && controls_[std::size_t(control)].textColour) {
            const Control& label = controls_[std::size_t(control)];
            SetTextColor(dc, toColorRef(*label.textColour));
            SetBkColor(dc, toColorRef(label.brushColour));
            return reinterpret_cast<LRESULT>(label.brush);
        }
        // Option buttons and the corners around push buttons: the window's own colour.
        SetBkColor(dc, toColorRef(window_.BackColor));
        return reinterpret_cast<LRESULT>(face_);
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const int control = find(item.hwndItem);
        if (item.CtlType == ODT_BUTTON && control >= 0) {
            drawColouredButton(item, controls_[std::size_t(control)]);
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

void DialogPeer::drawColouredButton(const DRAWITEMSTRUCT& item, const Control& control) const
{
    const auto& button = core_.element(find(item.hwndItem));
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
    HGDIOBJ oldFont = SelectObject(dc, captionFont(button, button.font, caption, item.rcItem));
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

void DialogPeer::contentChanged(Element& element, const TwipRect&, const TwipRect&) { core_.elementChanged(element); }

void DialogPeer::backgroundChanged()
{
    if (face_)
        DeleteObject(face_);
    face_ = CreateSolidBrush(toColorRef(window_.BackColor));
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void DialogPeer::takeFocus() { core_.takeFocus(); }

void DialogPeer::dpiChanged() { core_.showAll(); }

} // namespace gui::win32
