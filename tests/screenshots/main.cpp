// Makes the README's pictures from the program itself: the start window as it opens, and the game
// window of a two-player game at level 1 after its first shot tick. Runs offscreen, so it needs no
// display. Usage: vormex-screenshots [folder], by default the source tree's docs/.
#include "gui/backend/WindowPeer.h"
#include "gui/qt/QtPlatform.h"
#include "playfield/GameWindow.h"
#include "windows/StartWindow.h"
#include "windows/WindowFlow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <cstdio>

namespace {

// Offscreen no window manager draws a frame, and the game window's client area is what the frame
// guessed until one is drawn leaves of its outer rectangle: 760 × 506 pixels. The README shows it
// as on a desktop, the client area that openbox's caption bar and borders leave: 764 × 509 pixels
// (11460 × 7635 twips), without the waiting shot lines that the frame hides below its bottom edge
// (y = 7800 and lower).
constexpr int kDesktopClientWidth = 764;
constexpr int kDesktopClientHeight = 509;

bool save(const gui::Window& window, const QDir& folder, const char* fileName, bool asOnDesktop = false)
{
    QWidget* widget = gui::qt::QtPlatform::nativeWindow(window);
    if (!widget) {
        std::fprintf(stderr, "%s is not open\n", window.name().c_str());
        return false;
    }
    const QString path = folder.filePath(QString::fromLatin1(fileName));
    if (asOnDesktop) {
        // Fixed, since the window's peer gives a window that is merely resized back the client
        // area its frame leaves.
        widget->setFixedSize(kDesktopClientWidth, kDesktopClientHeight);
        QApplication::processEvents();
    }
    const QImage image = widget->grab().toImage();
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString folderName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VORMEX_DOCS_DIR);
    int qtArgc = 1;
    gui::qt::QtPlatform platform(qtArgc, argv);
    if (!QDir().mkpath(folderName)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folderName));
        return 1;
    }
    const QDir folder(folderName);

    vormex::WindowFlow flow(platform);
    vormex::StartWindow& startWindow = flow.start();
    QApplication::processEvents();
    if (!save(startWindow, folder, "start-window.png"))
        return 1;

    // Two players, so that both cannons show.
    platform.dispatch([&startWindow] {
        startWindow.Option2.Value = true;
        startWindow.Command1.onClick();
    });
    auto* gameWindow = static_cast<vormex::GameWindow*>(platform.findOpenWindow("form1"));
    if (!gameWindow) {
        std::fprintf(stderr, "the game window did not open\n");
        return 1;
    }
    // The picture must not depend on how fast this machine is: no tick runs by itself, and one
    // shot tick writes the scores, as 20 ms into the game, before the march has moved.
    platform.peer(*gameWindow)->stopTicks();
    platform.deliverTick(*gameWindow, gameWindow->Timer1);
    // The level setup has moved and resized the window; let the window system catch up.
    QApplication::processEvents();
    return save(*gameWindow, folder, "game-window.png", true) ? 0 : 1;
}
