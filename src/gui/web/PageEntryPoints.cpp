// What the page calls in the program: the player's input, the ticks and the frames. The page lets
// one call in at a time, and none while a message box is open.
#include "gui/web/WebPlatform.h"

#include <emscripten.h>

using gui::web::WebPlatform;

extern "C" {

EMSCRIPTEN_KEEPALIVE void vormex_web_tick(int timer)
{
    if (WebPlatform* platform = WebPlatform::instance())
        platform->timerDue(timer);
}

EMSCRIPTEN_KEEPALIVE void vormex_web_key(int window, int character)
{
    if (WebPlatform* platform = WebPlatform::instance())
        platform->keyTyped(window, char32_t(character));
}

EMSCRIPTEN_KEEPALIVE void vormex_web_click(int window, int control)
{
    if (WebPlatform* platform = WebPlatform::instance())
        platform->controlClicked(window, control);
}

EMSCRIPTEN_KEEPALIVE void vormex_web_close_box(int window)
{
    if (WebPlatform* platform = WebPlatform::instance())
        platform->closeBoxPressed(window);
}

EMSCRIPTEN_KEEPALIVE void vormex_web_paint(int window)
{
    if (WebPlatform* platform = WebPlatform::instance())
        platform->paintDue(window);
}

EMSCRIPTEN_KEEPALIVE void vormex_web_repaint_all(int window)
{
    if (WebPlatform* platform = WebPlatform::instance())
        platform->repaintAll(window);
}
}
