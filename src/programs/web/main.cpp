#include "gui/web/WebPlatform.h"
#include "windows/WindowFlow.h"

// The page runs the program: main opens the start window and returns, and the page's events drive
// the game from then on. Both live for as long as the page.
int main()
{
    static gui::web::WebPlatform platform;
    static vormex::WindowFlow flow(platform);
    flow.start();
    return 0;
}
