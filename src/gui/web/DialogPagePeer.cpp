/*
 * Joins the shared dialog core to the page's controls. The core drives the private Controls
 * overrides, which add the window's id and turn twips, points and colours into the pixels and
 * integers that the page takes. Clicks, focus and element changes go the other way, into core_.
 * Both sides name a control by the number it got when it was made.
 */
#include "gui/web/DialogPagePeer.h"

#include "gui/Window.h"
#include "gui/backend/FontSize.h"
#include "gui/backend/PixelRect.h"
#include "gui/web/WebPlatform.h"

namespace gui::web {

namespace {
    page::ControlKind controlKind(DialogCore::Kind kind)
    {
        switch (kind) {
        case DialogCore::Kind::CommandButton:
            return page::ControlKind::CommandButton;
        case DialogCore::Kind::OptionButton:
            return page::ControlKind::OptionButton;
        case DialogCore::Kind::Label:
            break;
        }
        // Label leaves the switch by break, so every path ends in a return.
        return page::ControlKind::Label;
    }
}

DialogPagePeer::DialogPagePeer(WebPlatform& platform, Window& window)
    : PagePeer(platform, window, page::WindowKind::Dialog)
    , core_(platform, window, *this)
{
    useDialog(core_);
    core_.build();
    // The base constructor only opens the window; this first call sends the page its place.
    windowChanged();
}

// The page orders a window's controls by the number given with each: the order they are made in.
void DialogPagePeer::create(DialogCore::Kind kind, bool)
{
    // made_ is both the control's number and its tab index: the third control made gets 2 and 2.
    page::addControl(id_, made_, controlKind(kind), made_);
    ++made_;
}

void DialogPagePeer::place(int control, const TwipRect& rect) { page::placeControl(id_, control, pixelRect(rect)); }

void DialogPagePeer::setFont(int control, const Font& font)
{
    // Always a size: the dialog font's is the program's, as on the canvas, not the page's.
    page::setControlFont(id_, control, font.face, pointsToPixels(pointsOf(font)));
}

void DialogPagePeer::setText(int control, const std::string& text) { page::setControlText(id_, control, text); }

void DialogPagePeer::setColours(int control, std::optional<Colour> text, Colour background)
{
    // -1 means no text colour of its own; 0 could not say that, as it is black.
    page::setControlColours(id_, control, text ? int(text->rgb()) : -1, int(background.rgb()));
}

void DialogPagePeer::setChecked(int control, bool checked) { page::setOptionChecked(id_, control, checked); }

void DialogPagePeer::focus(int control) { page::focusControl(id_, control); }

int DialogPagePeer::focused() const { return page::focusedControl(id_); }

void DialogPagePeer::contentChanged(Element& element, const TwipRect&, const TwipRect&) { core_.elementChanged(element); }

void DialogPagePeer::takeFocus() { core_.takeFocus(); }

void DialogPagePeer::controlClicked(int control) { core_.clicked(control); }

} // namespace gui::web
