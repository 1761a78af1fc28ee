#include "gui/qt/QtPlatform.h"

#include "gui/qt/BeneathQt.h"
#include "gui/qt/DialogPeer.h"
#include "gui/qt/PictureCache.h"
#include "gui/qt/PlatformStartGuard.h"
#include "gui/qt/PlayfieldPeer.h"
#include "gui/qt/QtMessageBox.h"
#include "gui/qt/ScreenFit.h"
#include "gui/qt/TopLevelWidget.h"
#include "gui/qt/WindowSystemChoice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPixmapCache>
#include <QPointer>

#include <cstdio>
#include <thread>

// Resources compiled into a static library are registered by hand, from the global namespace.
static void registerCompiledAssets() { Q_INIT_RESOURCE(vormex_assets); }

namespace gui::qt {

struct QtPlatform::Toolkit {
    std::unique_ptr<QApplication> ownApplication;
    QElapsedTimer clock;
    // Connects to the session bus while the first window is built.
    std::jthread sessionBus;
    PictureCache pictures;
    QtMessageBox messageBox;
    FrameWatcher frameWatcher;
};

QtPlatform::QtPlatform(int& argc, char** argv)
    : Backend(RandomSource::fromSystemClock())
    , toolkit_(std::make_unique<Toolkit>())
{
    // The fonts' configuration is read while the rest of the start goes on, and waited for at the
    // end of it, before the first window asks for a font.
    std::jthread fontConfiguration;
    if (!QApplication::instance()) {
        fontConfiguration = loadFontConfigurationAside();
        chooseImageUpload();
        WindowSystemChoice::preferX11WhereAvailable();
        ScreenFit::refuseUnusableScaleSetting();
        {
            const PlatformStartGuard guard;
            toolkit_->ownApplication = std::make_unique<QApplication>(argc, argv);
        }
        WindowSystemChoice::warnIfWindowsCannotBePlaced();
        toolkit_->sessionBus = connectSessionBusAside();
    }
    // The run ends when the game says so (its last window unloaded, or "Quitter"), not when Qt
    // sees no visible window: between two windows of the flow there is always one loaded.
    QApplication::setQuitOnLastWindowClosed(false);
    // The style paints each button face into a picture of its own and keeps it in Qt's pixmap
    // cache for the next paint of that size and state. The dialogs paint their buttons a few times
    // in their life, and the pictures stayed long after their window had gone (the start window's
    // through the game; the defeat window's five, 140 kB, on top of everything else as the game
    // ends): each face is painted the same way every time instead, and its picture freed at once.
    QPixmapCache::setCacheLimit(0);
    registerCompiledAssets();
    QApplication::setWindowIcon(readIcon(QStringLiteral(":/assets/vormex.ico")));
    // Names the installed menu entry, so that desktops show its name and icon for the running game:
    // the desktop file name is the Wayland app id, the application name the class of the X11
    // windows (WM_CLASS), whatever the program file is called; both match its StartupWMClass.
    QApplication::setApplicationName(QStringLiteral("vormex-invaders"));
    QApplication::setDesktopFileName(QStringLiteral("vormex-invaders"));
    if (fontConfiguration.joinable())
        fontConfiguration.join();
    toolkit_->clock.start();
}

QtPlatform::~QtPlatform()
{
    destroyWindows();
    // The native windows were handed to deleteLater(); they go now, while Qt is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    toolkit_->messageBox.destroy();
    toolkit_->pictures.clear();
    if (toolkit_->sessionBus.joinable())
        toolkit_->sessionBus.join();
    toolkit_->ownApplication.reset();
}

int QtPlatform::run()
{
    if (hasEnded())
        return 0;
    // Before anything is drawn: a screen that cannot show the windows is said so, not crashed on.
    const std::string problem = ScreenFit::problemWith(openWindows());
    if (!problem.empty()) {
        std::fputs(problem.c_str(), stderr);
        return 1;
    }
    QApplication::exec();
    return 0;
}

double QtPlatform::nowMs() const { return double(toolkit_->clock.nsecsElapsed()) / 1e6; }

PictureCache& QtPlatform::pictures() { return toolkit_->pictures; }

QWidget* QtPlatform::nativeWindow(const Window& window)
{
    auto* peer = dynamic_cast<TopLevelPeer*>(Backend::peer(window));
    return peer ? &peer->widget() : nullptr;
}

void QtPlatform::watchFrames(FrameWatcher watcher) { toolkit_->frameWatcher = std::move(watcher); }

void QtPlatform::framePainted(QWidget& window, const QRegion& painted) const
{
    if (toolkit_->frameWatcher)
        toolkit_->frameWatcher(window, painted);
}

std::unique_ptr<WindowPeer> QtPlatform::createPeer(Window& window)
{
    if (window.style() == WindowStyle::Playfield)
        return std::make_unique<PlayfieldPeer>(*this, window);
    return std::make_unique<DialogPeer>(*this, window);
}

void QtPlatform::runMessageBox(const std::string& text)
{
    // Over the window the player is looking at, modal for the whole program.
    toolkit_->messageBox.run(QString::fromStdString(text), QApplication::activeWindow());
}

void QtPlatform::quit() { QCoreApplication::exit(0); }

} // namespace gui::qt
