#include "gui/backend/FontSize.h"
#include "gui/win32/DialogFonts.h"

#include <gtest/gtest.h>

#include <string>

// The Windows backend's choice of fonts, measured as the system draws them: in the prefix the
// tests run in (cmake/wine-run prepares it with Wine's own fonts, among them "MS Sans Serif" as a
// bitmap face in a few sizes).
namespace {

using gui::Font;
using gui::pointsOf;
using gui::win32::DialogFonts;
using Layout = DialogFonts::Layout;

const Font kDialogFont {};                       // the dialogs' 8 points in "MS Sans Serif"
const Font kChoiceFont { "MS Sans Serif", 13.5 }; // the start window's "1 Joueur"

class Measured {
public:
    Measured() : dc_(CreateCompatibleDC(nullptr)) {}
    ~Measured() { DeleteDC(dc_); }

    // What the text takes, laid out in a room `width` wide, as a label or the playfield lays it out.
    SIZE needs(HFONT font, const std::wstring& text, LONG width, Layout layout)
    {
        HGDIOBJ old = SelectObject(dc_, font);
        RECT rect { 0, 0, width, 0 };
        const UINT format = layout == Layout::Wrapped ? DT_WORDBREAK : DT_SINGLELINE;
        DrawTextW(dc_, text.c_str(), int(text.size()), &rect, DT_CALCRECT | DT_NOPREFIX | format);
        SelectObject(dc_, old);
        return { rect.right, rect.bottom };
    }

    // The height of the font's characters, without the line's leading.
    LONG characterHeight(HFONT font)
    {
        HGDIOBJ old = SelectObject(dc_, font);
        TEXTMETRICW metrics {};
        GetTextMetricsW(dc_, &metrics);
        SelectObject(dc_, old);
        return metrics.tmHeight - metrics.tmInternalLeading;
    }

private:
    HDC dc_;
};

struct FitCase {
    const char* what;
    Font font;
    std::wstring text;
    SIZE room; // device pixels
    Layout layout;
    UINT dpi;
};

// The labels of the game at their own sizes, and rooms narrower than any face's natural width.
const FitCase kFitCases[] = {
    { "the start window's key line, 100 %", kDialogFont, L"Gauche = A   Droite = Z  Tir = N", { 161, 17 }, Layout::Wrapped, 96 },
    { "the start window's key line, 200 %", kDialogFont, L"Gauche = A   Droite = Z  Tir = N", { 322, 34 }, Layout::Wrapped, 192 },
    { "\"Score Joueur 1\", 100 %", kDialogFont, L"Score Joueur 1", { 73, 17 }, Layout::OneLine, 96 },
    { "\"Score Joueur 1\", 200 %", kDialogFont, L"Score Joueur 1", { 146, 34 }, Layout::OneLine, 192 },
    { "\"2 Joueurs\", 100 %", kChoiceFont, L"2 Joueurs", { 89, 25 }, Layout::Wrapped, 96 },
    { "a line far too wide for its room", kDialogFont, L"Gauche = A   Droite = Z  Tir = N", { 110, 17 }, Layout::OneLine, 96 },
};

TEST(DialogFontsTest, EveryTextFitsItsRoom)
{
    DialogFonts fonts;
    Measured measured;
    for (const FitCase& row : kFitCases) {
        SCOPED_TRACE(row.what);
        const SIZE needed = measured.needs(fonts.fitting(row.font, row.dpi, row.text, row.room, row.layout), row.text,
            row.room.cx, row.layout);
        EXPECT_LE(needed.cx, row.room.cx);
        EXPECT_LE(needed.cy, row.room.cy);
    }
}

TEST(DialogFontsTest, ATextWithRoomToSpareKeepsItsFont)
{
    DialogFonts fonts;
    const std::wstring text = L"OK";
    EXPECT_EQ(fonts.fitting(kDialogFont, 96, text, { 400, 100 }, Layout::Wrapped), fonts.font(kDialogFont, 96));
}

// The two score captions side by side, in the dialog font: whichever face stands for it on this
// system, and however much of their rooms they fill, both come out in the same face at the same width.
TEST(DialogFontsTest, CaptionsOfOneFontShareTheirFaceAndWidth)
{
    DialogFonts fonts;
    for (const UINT dpi : { 96u, 144u, 192u }) {
        SCOPED_TRACE(dpi);
        const LONG high = MulDiv(255, LONG(dpi), 1440);
        LOGFONTW first {};
        LOGFONTW second {};
        GetObjectW(fonts.fitting(kDialogFont, dpi, L"Score Joueur 1", { MulDiv(1100, LONG(dpi), 1440), high },
                       Layout::OneLine),
            sizeof first, &first);
        GetObjectW(fonts.fitting(kDialogFont, dpi, L"Score Joueur 2", { MulDiv(1335, LONG(dpi), 1440), high },
                       Layout::OneLine),
            sizeof second, &second);
        EXPECT_STREQ(first.lfFaceName, second.lfFaceName);
        EXPECT_EQ(first.lfHeight, second.lfHeight);
        EXPECT_EQ(first.lfWidth, second.lfWidth);
    }
}

// The texts grow with the screen: twice the resolution, twice the height of the characters (a
// bitmap face without that size is passed over, not shown at its nearest size).
TEST(DialogFontsTest, TextsGrowWithTheResolution)
{
    const Font sizes[] = { kDialogFont, kChoiceFont, Font { "Roman", 72 } };
    DialogFonts fonts;
    Measured measured;
    for (const Font& font : sizes) {
        SCOPED_TRACE(font.points);
        const LONG single = measured.characterHeight(fonts.font(font, 96));
        const LONG twice = measured.characterHeight(fonts.font(font, 192));
        EXPECT_NEAR(double(twice), 2.0 * single, 2.0) << "at 100 %: " << single << " pixels";
        EXPECT_NEAR(double(single), pointsOf(font) * 96 / 72, 1.5);
    }
}

} // namespace
