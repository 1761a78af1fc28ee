#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <thread>

class QIcon;
class QPainter;
class QRegion;
class QString;
class QWindow;

// Where the Qt backend works beneath Qt for speed: each way here is paid for by the figure in
// BeneathQt.cpp, and nothing else of the backend does it.
namespace gui::qt {

// Called before the application is made: frames go down the X connection itself, not through a
// shared-memory image (QT_XCB_NO_MITSHM), unless the player chose.
void chooseImageUpload();

// Called before the application is made: fontconfig reads its configuration (a few dozen XML files)
// on a thread of its own while Qt loads its platform plug-in and talks to the display, instead of
// when the first window asks for a font. The thread is joined by the caller before any font is
// asked of Qt; without fontconfig it is an empty thread.
std::jthread loadFontConfigurationAside();

// Called once the application is made: on X11, Qt's accessibility bridge connects to the session
// bus as the first window is built, and waits for it (with no bus running, libdbus first tries to
// start one, dbus-launch). The connection is made on a thread of its own instead, while the first
// window is built, and the bridge finds it made. The thread is joined before the application goes;
// elsewhere, and without Qt's D-Bus module, it is an empty thread.
std::jthread connectSessionBusAside();

// Called once a window's widgets are destroyed: the memory that they, their pictures and the
// window's message box took, now free inside the C library's heap, goes back to the system before
// the next window paints, instead of staying with the program for the rest of the run. Nothing
// where the C library is not glibc.
void giveFreedMemoryBack();

// The game reads only the characters typed: on X11 the window stops asking the X server for key
// releases on Qt's connection, so that each key wakes the program once instead of twice; and asks
// for key presses there only when `presses` (false while readKeyPresses reads them instead).
void chooseQtKeyEvents(QWindow& window, bool presses);

// Paints the area of the top-level widget now, straight into its backing store, and sends it to
// the screen: no paint event, no update request, none of the widget repaint's bookkeeping. On X11
// each rectangle of the area goes from the backing store's image straight into the window, with one
// flush of the connection for them all.
// False, painting nothing, while the window cannot show it (hidden, not exposed, its backing store
// not resized yet): the caller repaints through a paint event then.
bool paintIntoBackingStore(QWidget& widget, const QRegion& area, const std::function<void(QPainter&)>& paint);

// Called as the top-level widget is first shown, its native window made and not yet painted: on
// X11, where the window takes 32-bit pixels as they are (24 bits deep, least significant byte
// first, a scale factor of 1), the widget paints on screen (Qt::WA_PaintOnScreen) through
// paintOnX11Window, every area that it or Qt asks for, and Qt never makes the backing store's
// image of the whole window. True where it does; elsewhere nothing changes.
bool choosePaintOnX11Window(QWidget& widget);

// Paints the area of a widget that paints on screen, a band of a few dozen rows at a time, into
// `band` (a small image that the widget keeps for it, made here to the window's width), and puts
// each band's rectangles into the X11 window, with one flush of the connection for them all.
// `paint` paints the part of the area it is given, on a painter already clipped to it. False,
// painting nothing, while the window cannot show it (hidden, not exposed), and where the window no
// longer takes the pixels as they are (on a screen of another scale factor): the widget then
// paints through Qt's backing store again.
bool paintOnX11Window(
    QWidget& widget, QImage& band, const QRegion& area, const std::function<void(QPainter&, const QRegion&)>& paint);

// A dialog's top-level widget and the Qt controls in it (buttons, option buttons, labels) painted on
// screen, on X11 where the window takes 32-bit pixels as they are (as choosePaintOnX11Window), so
// that Qt never makes the backing store's image of the whole window. Every area that Qt shows of
// it goes through paintOnX11Window, drawn into the band by Qt itself (QWidget::render: the
// window's background, then each control over the area): what the window system exposes, what
// the window repaints of itself, and each control that asks to be repainted (its focus gained or
// lost, held down, checked, hovered, its text changed), at once. The widget keeps one for its
// life and calls it from its showEvent, paintEngine and paintEvent.
class DialogOnX11Window final : public QObject {
public:
    // Called at the top of the widget's showEvent, before anything the showing leads to is
    // painted; elsewhere, and where it is false, nothing changes.
    bool choose(QWidget& window);

    // Called from the widget's paintEvent while it paints on screen (Qt::WA_PaintOnScreen), unless
    // the paint is redirected (a grab): paints the area on screen. Where the window can no longer
    // paint there (moved to a screen of another scale factor), Qt's backing store takes it over
    // and repaints it whole.
    void paint(const QRegion& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget& widget);
    void paintOnScreen(const QRegion& area);

    QPointer<QWidget> window_;
    QImage band_;
    // While Qt handles an exposure itself: the window's paint event it sends then is left out,
    // as the whole exposed area (controls included, which Qt leaves out) is painted after it.
    bool exposing_ = false;
};

// The icon of a Windows icon file (ICO) of palette images, as Qt's ICO plug-in reads it (the image
// of the most colours of each size, transparent where its mask says so), read here without the
// plug-in; a file this cannot read goes to the plug-in.
QIcon readIcon(const QString& path);

} // namespace gui::qt
