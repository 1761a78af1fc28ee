/*
 * Carries the backend's calls from C++ to the page script. A call passes two layers: a function in
 * gui::web::page breaks the program's types into integers, doubles and C strings, and an EM_JS
 * import takes those in JavaScript and hands them to VormexPage. Rectangles travel as left, top,
 * width and height, a colour as one integer, an enum as its number. No state is kept here, so the
 * order of calls rests with the callers: they open a window before placing or filling it, and draw
 * between beginArea() and endArea().
 */
#include "gui/web/Page.h"

#include <emscripten.h>

// The page's functions, reached from the program; each forwards to the page script.
// clang-format off
EM_JS(void, vormex_page_open_window, (int window, int kind, int left, int top, int right, int bottom), {
    VormexPage.openWindow(window, kind, { left, top, right, bottom });
});
EM_JS(void, vormex_page_place_window, (int window, int left, int top, int width, int height), {
    VormexPage.placeWindow(window, left, top, width, height);
});
// A const char* reaches JavaScript as a mere number, an address in the program's memory.
// UTF8ToString reads the bytes there up to the terminating zero and makes a JavaScript string of
// them; without it the page would be given the address.
EM_JS(void, vormex_page_set_caption, (int window, const char* caption), {
    VormexPage.setCaption(window, UTF8ToString(caption));
});
EM_JS(void, vormex_page_set_background, (int window, int rgb), { VormexPage.setBackground(window, rgb); });
EM_JS(void, vormex_page_show_window, (int window), { VormexPage.showWindow(window); });
EM_JS(void, vormex_page_close_window, (int window), { VormexPage.closeWindow(window); });
EM_JS(void, vormex_page_add_control, (int window, int control, int kind, int tabIndex), {
    VormexPage.addControl(window, control, kind, tabIndex);
});
EM_JS(void, vormex_page_place_control, (int window, int control, int left, int top, int width, int height), {
    VormexPage.placeControl(window, control, left, top, width, height);
});
EM_JS(void, vormex_page_set_control_text, (int window, int control, const char* text), {
    VormexPage.setControlText(window, control, UTF8ToString(text));
});
EM_JS(void, vormex_page_set_control_font, (int window, int control, const char* face, double pixels), {
    VormexPage.setControlFont(window, control, UTF8ToString(face), pixels);
});
EM_JS(void, vormex_page_set_control_colours, (int window, int control, int foreground, int background), {
    VormexPage.setControlColours(window, control, foreground, background);
});
// The flag crosses as an int; the comparison turns it into a real JavaScript boolean, so 1 becomes
// true and 0 false.
EM_JS(void, vormex_page_set_option_checked, (int window, int control, int checked), {
    VormexPage.setOptionChecked(window, control, checked !== 0);
});
EM_JS(void, vormex_page_focus_control, (int window, int control), { VormexPage.focusControl(window, control); });
// The one import here that gives a result, hence int as its first argument and a return in its
// body.
EM_JS(int, vormex_page_focused_control, (int window), { return VormexPage.focusedControl(window); });
EM_JS(void, vormex_page_set_canvas_text, (int window, int element, const char* text), {
    VormexPage.setCanvasText(window, element, UTF8ToString(text));
});
EM_JS(void, vormex_page_set_player_keys, (int window, const char* keys), {
    VormexPage.setPlayerKeys(window, UTF8ToString(keys));
});
EM_JS(void, vormex_page_request_paint, (int window), { VormexPage.requestPaint(window); });
EM_JS(void, vormex_page_begin_area, (int window, int left, int top, int width, int height), {
    VormexPage.beginArea(window, left, top, width, height);
});
EM_JS(void, vormex_page_end_area, (int window), { VormexPage.endArea(window); });
EM_JS(void, vormex_page_fill_rect, (int window, int left, int top, int width, int height, int rgb), {
    VormexPage.fillRect(window, left, top, width, height, rgb);
});
EM_JS(void, vormex_page_draw_picture, (int window, const char* name, int left, int top, int width, int height), {
    VormexPage.drawPicture(window, UTF8ToString(name), left, top, width, height);
});
EM_JS(void, vormex_page_draw_line, (int window, int x1, int y1, int x2, int y2, int rgb), {
    VormexPage.drawLine(window, x1, y1, x2, y2, rgb);
});
EM_JS(void, vormex_page_draw_text, (int window, const char* text, int left, int top, int width, int height,
    const char* face, double pixels, int rgb), {
    VormexPage.drawText(window, UTF8ToString(text), left, top, width, height, UTF8ToString(face), pixels, rgb);
});
EM_JS(void, vormex_page_arm_timer, (int timer, int delay), { VormexPage.armTimer(timer, delay); });
EM_JS(void, vormex_page_disarm_timer, (int timer), { VormexPage.disarmTimer(timer); });
// EM_ASYNC_JS, unlike EM_JS, makes the C++ caller wait for the promise: the call stack is
// suspended at the await and goes on once it settles. Both strings are converted before the wait
// begins, so the page needs nothing from the program's memory while the box is open. With a plain
// EM_JS the handler would run on at once, behind the open box.
EM_ASYNC_JS(void, vormex_page_message_box, (const char* title, const char* text), {
    await VormexPage.messageBox(UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, vormex_page_program_ended, (), { VormexPage.programEnded(); });
// clang-format on

namespace gui::web::page {

namespace {
    int rgbOf(Colour colour) { return int(colour.rgb()); }
    // Cuts the fraction off instead of rounding: at 15 twips to the pixel, 60 gives 4 and 74 still
    // gives 4. That loses nothing for margins made as whole pixels times kTwipsPerPixel, as
    // PagePeer::kFrame is.
    int px(double twips) { return int(twips / kTwipsPerPixel); }
}

// The margins come in twips and leave in pixels, so PagePeer::kFrame reaches the page as 4, 24, 4
// and 4. Placing, by contrast, takes a rectangle already in pixels and converts nothing.
void openWindow(int window, WindowKind kind, const FrameMargins& f)
{
    vormex_page_open_window(window, int(kind), px(f.left), px(f.top), px(f.right), px(f.bottom));
}
void placeWindow(int window, const PixelRect& r) { vormex_page_place_window(window, r.left, r.top, r.width, r.height); }
void setCaption(int window, const std::string& caption) { vormex_page_set_caption(window, caption.c_str()); }
void setBackground(int window, Colour colour) { vormex_page_set_background(window, rgbOf(colour)); }
void showWindow(int window) { vormex_page_show_window(window); }
void closeWindow(int window) { vormex_page_close_window(window); }

void addControl(int window, int control, ControlKind kind, int tabIndex)
{
    // The page sees only the enum's number, 0 to 2, so renumbering ControlKind needs the same
    // change in the page script. WindowKind crosses in the same way.
    vormex_page_add_control(window, control, int(kind), tabIndex);
}
void placeControl(int window, int control, const PixelRect& r)
{
    vormex_page_place_control(window, control, r.left, r.top, r.width, r.height);
}
void setControlText(int window, int control, const std::string& text)
{
    // The import makes its JavaScript copy before it returns, so the caller may change or destroy
    // the string afterwards. The text ends at its first zero character.
    vormex_page_set_control_text(window, control, text.c_str());
}
void setControlFont(int window, int control, const std::string& face, double pixels)
{
    vormex_page_set_control_font(window, control, face.c_str(), pixels);
}
// Plain integers instead of Colour, so that a negative value can pass through to the page
// unchanged.
void setControlColours(int window, int control, int foreground, int background)
{
    vormex_page_set_control_colours(window, control, foreground, background);
}
void setOptionChecked(int window, int control, bool checked) { vormex_page_set_option_checked(window, control, checked); }
void focusControl(int window, int control) { vormex_page_focus_control(window, control); }
int focusedControl(int window) { return vormex_page_focused_control(window); }

void setCanvasText(int window, int element, const std::string& text)
{
    vormex_page_set_canvas_text(window, element, text.c_str());
}
void setPlayerKeys(int window, const std::string& keys) { vormex_page_set_player_keys(window, keys.c_str()); }
void requestPaint(int window) { vormex_page_request_paint(window); }
void beginArea(int window, const PixelRect& r) { vormex_page_begin_area(window, r.left, r.top, r.width, r.height); }
void endArea(int window) { vormex_page_end_area(window); }
void fillRect(int window, const PixelRect& r, Colour colour)
{
    vormex_page_fill_rect(window, r.left, r.top, r.width, r.height, rgbOf(colour));
}
void drawPicture(int window, const std::string& name, const PixelRect& r)
{
    vormex_page_draw_picture(window, name.c_str(), r.left, r.top, r.width, r.height);
}
void drawLine(int window, PixelPoint from, PixelPoint to, Colour colour)
{
    vormex_page_draw_line(window, from.x, from.y, to.x, to.y, rgbOf(colour));
}
// The size is in pixels, not points; PageCanvas converts it before calling.
void drawText(int window, const std::string& text, const PixelRect& r, const std::string& face, double pixels,
    Colour colour)
{
    vormex_page_draw_text(window, text.c_str(), r.left, r.top, r.width, r.height, face.c_str(), pixels, rgbOf(colour));
}

void armTimer(int timer, int delayMs) { vormex_page_arm_timer(timer, delayMs); }
void disarmTimer(int timer) { vormex_page_disarm_timer(timer); }
void messageBox(const std::string& title, const std::string& text)
{
    vormex_page_message_box(title.c_str(), text.c_str());
}
void programEnded() { vormex_page_program_ended(); }
// Asks Emscripten directly instead of VormexPage. The value has a fraction and suits measuring
// intervals, not telling the date.
double nowMs() { return emscripten_get_now(); }

} // namespace gui::web::page
