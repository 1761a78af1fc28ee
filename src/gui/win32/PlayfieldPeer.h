#pragma once

#include "gui/backend/DamageList.h"
#include "gui/win32/TopLevelPeer.h"

namespace gui::win32 {

// The game window's peer: paints its elements with GDI into a back buffer, repaints only the
// areas that property writes changed and copies them to the screen in one blit, so nothing
// flickers. Typed characters (WM_CHAR) reach the game as on every backend, through deliverTyped.
class PlayfieldPeer final : public TopLevelPeer {
public:
    PlayfieldPeer(Win32Platform& platform, Window& window);
    ~PlayfieldPeer() override;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void backgroundChanged() override;
    void takeFocus() override;
    void dpiChanged() override;
    // Paints what changed since the last flush, at once where it can, else through WM_PAINT.
    void flushContent() override;

private:
    void paint();
    // Paints the area of the back buffer (clipped already) and copies it to the screen DC.
    void drawAndCopy(HDC screen, const RECT& area);
    // Paints the region (client device pixels) into the back buffer and onto the window now;
    // false when there is no back buffer to paint into yet.
    bool paintNow(HRGN region);
    void typed(wchar_t character);
    void dropBuffer();

    DamageList damage_;
    HDC buffer_ = nullptr;
    HBITMAP bufferBitmap_ = nullptr;
    HGDIOBJ bufferOldBitmap_ = nullptr;
    SIZE bufferSize_ {};
};

} // namespace gui::win32
