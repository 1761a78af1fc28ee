#pragma once

#include "gui/Geometry.h"
#include "gui/backend/PixelRect.h"

#include <string>

// The page that stands for the desktop (page/page.js), as the web backend calls it. Sizes and
// positions are in CSS pixels; a window, a timer and a control are named by small numbers that the
// backend hands out.
namespace gui::web::page {

enum class WindowKind { Dialog = 0, Playfield = 1 };
enum class ControlKind { CommandButton = 0, OptionButton = 1, Label = 2 };

// Windows: opened hidden, then placed by their outer rectangle.
void openWindow(int window, WindowKind kind, const FrameMargins& framePixels);
void placeWindow(int window, const PixelRect& outer);
void setCaption(int window, const std::string& caption);
void setBackground(int window, Colour colour);
void showWindow(int window);
void closeWindow(int window);

// The small windows' controls, inserted in tab order.
void addControl(int window, int control, ControlKind kind, int tabIndex);
void placeControl(int window, int control, const PixelRect& rect);
void setControlText(int window, int control, const std::string& text);
void setControlFont(int window, int control, const std::string& face, double pixels);
// A negative colour leaves the page's own.
void setControlColours(int window, int control, int foreground, int background);
void setOptionChecked(int window, int control, bool checked);
void focusControl(int window, int control);
// The control of the window that has the keyboard focus, or -1.
int focusedControl(int window);

// The game window's texts, also given to the canvas as its accessible content.
void setCanvasText(int window, int element, const std::string& text);

// The game window's players' keys, three characters a player (left, right, fire), for the
// on-screen controls of a touch screen.
void setPlayerKeys(int window, const std::string& keys);

// The game window's canvas: the page calls the program back to paint at its next frame.
void requestPaint(int window);
// Every drawing until endArea() stays inside `area`.
void beginArea(int window, const PixelRect& area);
void endArea(int window);
void fillRect(int window, const PixelRect& rect, Colour colour);
void drawPicture(int window, const std::string& name, const PixelRect& rect);
void drawLine(int window, PixelPoint from, PixelPoint to, Colour colour);
void drawText(int window, const std::string& text, const PixelRect& rect, const std::string& face, double pixels,
    Colour colour);

// Ticks: one single-shot timeout per timer, re-armed by the backend.
void armTimer(int timer, int delayMs);
void disarmTimer(int timer);

// Suspends the calling handler until the player has closed the box.
void messageBox(const std::string& title, const std::string& text);

// The run is over: the page says so and offers another game.
void programEnded();

// Milliseconds of the page's steady clock.
double nowMs();

} // namespace gui::web::page
