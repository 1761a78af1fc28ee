/*
 * Starts the game on Qt and returns the event loop's result.
 */
#include "gui/qt/QtPlatform.h"
#include "windows/WindowFlow.h"

int main(int argc, char** argv)
{
    gui::qt::QtPlatform platform(argc, argv);
    vormex::WindowFlow flow(platform);
    flow.start();
    return platform.run();
}
