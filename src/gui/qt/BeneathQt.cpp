// The ways the Qt backend works beneath Qt, each with what it was measured to save: the whole
// program against the painting floor (`bench/run program`, rounds side by side with the binary
// before the change; bench/README.md, "Where the time goes").
// - The frames down the X connection (QT_XCB_NO_MITSHM=1) instead of a shared-memory image, which
//   Qt waits on the X server to release before every frame: CPU 1.11 (0.83-1.13) times the floor
//   against 1.24 (1.04-1.52), context switches 0.79 against 0.92 (load 16 to 19).
// - No key releases asked of the X server: CPU 0.75 (0.61-0.93) against 0.83 (0.78-0.94), system
//   calls 0.58 against 0.85, context switches 0.53 against 0.75 (load 0.1 to 0.8).
// - A handler's changes painted straight into the backing store: a tick's frame costs 2.9 us
//   offscreen against 4.5 to 5.6 through the widget's repaint; the program's CPU 0.70 (0.70-0.71)
//   against 0.73 (0.72-0.78) (load 0.5 to 1.9).
// - Each rectangle of a handler's region sent on its own, since Qt's X11 backing store copies a
//   flushed region as its bounding rectangle: 227 000 pixels a second sent to the X server in play
//   against 1 783 000 (`vormex-xdamage count`, 10 s each, about 40 000 pixels changed in both).
// - Those rectangles put from the backing store's image straight into the window, and the
//   connection flushed once a frame, instead of a Qt flush per rectangle (a put into Qt's pixmap,
//   a copy to the window and a write to the X server each): writev 150 a second against 325
//   (`strace -c -f`, 8 s of play), six requests between two key presses against 15 to 50; against
//   the binary before, system calls 0.85 (0.83-0.97), CPU 1.04 (0.90-1.12), the X server's CPU 0.97
//   (0.86-1.05) (`bench/run program`, 5 rounds, load 5 to 21), and in 10 rounds of 10 s of the two
//   alone CPU 0.93 (0.80-1.04), the X server's 0.90 (0.70-1.05) (load 2.5 to 22).
// - On X11 at a scale factor of 1, the game window painted on screen (Qt::WA_PaintOnScreen): every
//   area that the game changes or the X server exposes painted band by band into one image of 32
//   rows (97 kB for the 760-pixel window) and put into the window from there, so that Qt's backing
//   store never makes its image of the whole window (1.5 MB, 4 bytes a pixel): peak memory in play
//   (VmHWM, 8 to 12 s with one or two boxes) 30.4 to 30.6 MB against 32.0 to 32.2 MB, the naive
//   floor 29.7 to 29.8 MB (interleaved plays); a frame, from the damage to the flush, 40 700
//   instructions against 43 900 (callgrind, 25 s of play each, 2 092 and 2 204 frames); CPU 0.53
//   (0.46-0.61) and 0.45 (0.41-0.48) times the naive floor's against 0.52 (0.47-0.56) and 0.46
//   (0.46-0.47) for the binary before, beside it in two runs of `bench/run program` (load 4.7 to
//   10.4).
//   The start and defeat windows and the message box paint on screen the same way, Qt's own
//   controls drawn into the band by Qt (QWidget::render), each control's repaint (focus, held
//   down, checked, hovered) put at once: the defeat window's image (443 x 396, 704 kB, made as the
//   game is lost, at the moment of the game's highest resident memory) is never made. Resident at
//   the defeat window, played to it (VmHWM): 30 400 to 30 420 kB in three plays against 30 968 to
//   31 044 kB for the binary before, which holds the 688 kB mapping of that image (interleaved,
//   load 1.9 to 5.6); at the start window the 192 kB mapping of its image is gone too.
//   Elsewhere (other depths and scale factors, Wayland, offscreen) the window paints through Qt's
//   backing store, as the ways around this one say; on X11 at a scale factor of 1 only a window
//   brought there from a screen of another scale factor still does.
// - Each frame begun on the whole backing store image, so that the area Qt keeps yet to send to
//   its own pixmap stays one rectangle instead of gathering every rectangle painted: Qt's beginPaint
//   and endPaint 1 100 instructions a frame against 21 500, the frame's work beyond the game's own
//   painting 12 500 against 33 100 (callgrind, 20 s of play each, 836 and 1 299 frames).
// - The windows' icon read from its ICO file here, not through Qt's ICO plug-in, which loads itself
//   and turns each image's mask into grey levels through a colour-space table (8 000 powf calls):
//   at the start window 250 to 310 kB less resident (libm 208-240 kB, the plug-in 36 kB, QtGui 64 kB,
//   the heap 40 kB), and 1.2 M fewer instructions to it (74.0 M against 75.2 M, callgrind).
// - fontconfig's configuration read on a thread of its own while Qt starts (27.5 M instructions of
//   XML parsing, about 7 ms, that the first window's font waited for): from launch to the start
//   window's first paint 1.02 times the naive floor's against 1.14 (30 launches of each, side by
//   side, medians of the pairs; load 6 to 9). Its cost: the configuration is kept in that thread's
//   malloc arena, and the thread's stack stays cached: at the start window 50 to 100 kB more
//   resident (heap and anonymous mappings, smaps), at play's peak 50 to 190 kB (3 plays each).
// - The C library's free heap given back to the system (malloc_trim) once a window's widgets are
//   destroyed: as the game is lost, the game window (its band, its key reader's connection, the
//   box kept over it) goes before the defeat window first paints, and with the button faces no
//   longer kept (QtPlatform) the program then holds 40 to 84 kB less than before the defeat
//   window opened (the heap 104 to 156 kB less) where it held 44 to 144 kB more (smaps 0.5 s
//   before and 0.6 s after, 6 and 11 lost games of 25 to 30 s, interleaved, load 0.3 to 2.0);
//   VmHWM of a lost game 30.16 to 30.39 MB against 30.32 to 30.58 MB.
// - The session bus that Qt's accessibility bridge connects to (3 to 5 ms spent waiting, with no
//   bus to find, on libdbus trying to start one) connected on a thread of its own while the start
//   window is built: 1.03 times the floor's start-up against 1.10 (30 launches each, load 11 to 16).
#include "gui/qt/BeneathQt.h"

#include <QBackingStore>
#include <QChildEvent>
#include <QExposeEvent>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#if defined(VORMEX_HAS_XCB) && QT_CONFIG(xcb)
#define VORMEX_SELECTS_X11_EVENTS 1
#include <xcb/xcb.h>
#endif

#if defined(VORMEX_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#endif

#if defined(VORMEX_HAS_QT_DBUS)
#include <QDBusConnection>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gui::qt {

void chooseImageUpload()
{
    // Read by Qt when it connects to the display. The playfield sends the X server a few hundred
    // pixels per frame: written down the connection itself they cost less than through a
    // shared-memory image, which Qt waits on the X server to release before every frame (a round
    // trip, and the program woken for its answer). A value the player set stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

std::jthread loadFontConfigurationAside()
{
#if defined(VORMEX_HAS_FONTCONFIG)
    // Qt's font database calls FcInit() itself when it is first filled, and finds the configuration
    // loaded by then: the join comes before that, so that both never load it at once.
    return std::jthread([] {
        FcInit();
        // The parse's scratch memory was taken from this thread's own malloc arena, where the
        // main thread would never use it again: given back, not left resident for the run.
        malloc_trim(0);
    });
#else
    return {};
#endif
}

std::jthread connectSessionBusAside()
{
#if defined(VORMEX_HAS_QT_DBUS)
    // Only where Qt's bridge is sure to ask for the bus: its X11 platform makes the bridge at the
    // first accessibility event, which every window sends. Qt keeps the connection for the
    // program, whichever thread asked for it first.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::jthread([] { QDBusConnection::sessionBus(); });
#endif
    return {};
}

void giveFreedMemoryBack()
{
#if defined(__GLIBC__)
    // Every arena's free pages, those between live blocks too, not only the heap's top.
    malloc_trim(0);
#endif
}

void chooseQtKeyEvents(QWindow& window, bool presses)
{
#if VORMEX_SELECTS_X11_EVENTS
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
    if (!attributes)
        return;
    // Whatever else Qt asked for stays: the window's state, its frame, the pointer. The keyboard's
    // modifiers follow XKB's own state events, not the key releases.
    std::uint32_t mask = attributes->your_event_mask & ~std::uint32_t(XCB_EVENT_MASK_KEY_RELEASE);
    if (presses)
        mask |= XCB_EVENT_MASK_KEY_PRESS;
    else
        mask &= ~std::uint32_t(XCB_EVENT_MASK_KEY_PRESS);
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
#else
    (void)window;
    (void)presses;
#endif
}

namespace {

#if VORMEX_SELECTS_X11_EVENTS
    // Puts the rectangles of a backing store's image into its X11 window. The image's pixels go as
    // they are where the X server takes 32 bits a pixel, least significant byte first, on a window
    // 24 bits deep (the byte Qt keeps for alpha is then padding); elsewhere Qt's flush converts.
    class X11Upload {
    public:
        // Whether the window takes the image as it is; the connection and window looked up once.
        bool reaches(const QImage& image, QWindow& window)
        {
            const bool rgb32
                = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
            return rgb32 && image.devicePixelRatio() == 1.0 && reaches(window);
        }

        // Whether the window takes an image of 32 bits a pixel (QImage::Format_RGB32) as it is.
        bool reaches(QWindow& window)
        {
            if (window.devicePixelRatio() != 1.0)
                return false;
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
            if (!connection)
                return false;
            if (connection != connection_) {
                connection_ = connection;
                gc_ = 0;
                checked_ = XCB_WINDOW_NONE;
                // In bytes, less the put request's own 24.
                roomBytes_ = std::size_t(xcb_get_maximum_request_length(connection)) * 4 - 24;
            }
            const auto id = static_cast<xcb_window_t>(window.winId());
            if (id != checked_) {
                checked_ = id;
                fits_ = takesImageAsItIs(id);
            }
            return fits_;
        }

        // The rectangle of the image put at `at` in the window.
        void put(const QImage& image, xcb_window_t window, const QRect& rect, QPoint at)
        {
            const std::size_t rowBytes = std::size_t(rect.width()) * 4;
            const int rowsPerRequest = int(std::max<std::size_t>(1, roomBytes_ / rowBytes));
            const bool wholeRows = rect.width() == image.width() && std::size_t(image.bytesPerLine()) == rowBytes;
            for (int top = rect.top(); top <= rect.bottom(); top += rowsPerRequest) {
                const int rows = std::min(rowsPerRequest, rect.bottom() + 1 - top);
                const std::uint8_t* data = image.constScanLine(top);
                if (!wholeRows) {
                    // The request takes the rectangle's rows one after the other, without the
                    // rest of theirs.
                    gathered_.resize(std::size_t(rows) * rowBytes);
                    for (int row = 0; row < rows; ++row)
                        std::copy_n(image.constScanLine(top + row) + std::size_t(rect.left()) * 4, rowBytes,
                                    gathered_.begin() + std::ptrdiff_t(std::size_t(row) * rowBytes));
                    data = gathered_.data();
                }
                xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, std::uint16_t(rect.width()),
                              std::uint16_t(rows), std::int16_t(at.x()), std::int16_t(at.y() + top - rect.top()), 0, 24,
                              std::uint32_t(std::size_t(rows) * rowBytes), data);
            }
        }

        void flush() { xcb_flush(connection_); }

    private:
        bool takesImageAsItIs(xcb_window_t window)
        {
            const xcb_setup_t* setup = xcb_get_setup(connection_);
            bool wholeWords = false;
            for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
                if (format.data->depth == 24)
                    wholeWords = format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
            }
            if (!wholeWords || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
                return false;
            const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
            if (!geometry || geometry->depth != 24)
                return false;
            // One graphics context serves every window of the screen at that depth.
            if (!gc_ || geometry->root != root_) {
                if (gc_)
                    xcb_free_gc(connection_, gc_);
                root_ = geometry->root;
                gc_ = xcb_generate_id(connection_);
                const std::uint32_t noExposureEvents = 0;
                xcb_create_gc(connection_, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposureEvents);
            }
            return true;
        }

        xcb_connection_t* connection_ = nullptr;
        std::size_t roomBytes_ = 0;
        xcb_gcontext_t gc_ = 0;
        xcb_window_t root_ = XCB_WINDOW_NONE;
        xcb_window_t checked_ = XCB_WINDOW_NONE;
        bool fits_ = false;
        std::vector<std::uint8_t> gathered_;
    };

    // The rows of one band painted on screen, enough for the tallest sprite (an invader's 26) with
    // its step: 32 rows of the 760-pixel game window are 97 kB.
    constexpr int kBandRows = 32;

    X11Upload& x11Upload()
    {
        static X11Upload upload;
        return upload;
    }
#endif

    // The backing store's image where its rectangles can go straight into the X11 window; none
    // where Qt must convert the pixels (then Qt's flush sends them).
    const QImage* imageForX11Window(QBackingStore& store, QWindow& window)
    {
#if VORMEX_SELECTS_X11_EVENTS
        const auto* image = dynamic_cast<const QImage*>(store.paintDevice());
        if (!image || !x11Upload().reaches(*image, window))
            return nullptr;
        return image;
#else
        (void)store;
        (void)window;
        return nullptr;
#endif
    }

    // Each rectangle of the area put from the backing store's image straight into the window, and
    // the connection flushed once for them all. Qt's flush puts each rectangle into a pixmap of
    // its own, copies it from there to the window and flushes the connection: twice the requests,
    // a write to the X server (and the server woken) per rectangle, every pixel copied twice by the
    // server. The backing store still holds every frame, so that what Qt itself later shows of it
    // (the window uncovered) is the scene of now.
    void sendToX11Window(const QImage& image, const QRegion& area, QWindow& window)
    {
#if VORMEX_SELECTS_X11_EVENTS
        X11Upload& upload = x11Upload();
        const auto id = static_cast<xcb_window_t>(window.winId());
        for (const QRect& rect : area) {
            const QRect inside = rect & image.rect();
            if (!inside.isEmpty())
                upload.put(image, id, inside, inside.topLeft());
        }
        upload.flush();
#else
        (void)image;
        (void)area;
        (void)window;
#endif
    }

} // namespace

bool paintIntoBackingStore(QWidget& widget, const QRegion& area, const std::function<void(QPainter&)>& paint)
{
    QBackingStore* store = widget.backingStore();
    QWindow* native = widget.windowHandle();
    if (!store || !native || !widget.isVisible() || !native->isExposed() || store->size() != widget.size())
        return false;
    // A top-level widget's backing store is its own, at no offset.
    const QImage* direct = imageForX11Window(*store, *native);
    // Qt's X11 backing store adds each painted region to the area it has yet to send to its own
    // pixmap, which only its flush takes off again: with the frames sent past it, that area would
    // gather every rectangle ever painted, and each frame would pay twice for adding one more to
    // it. Told the whole image instead, Qt finds it holds the region already; all it costs is that
    // Qt's next flush of its own (the window uncovered) sends all it shows from the image, which
    // is current everywhere. The painter still paints the area alone.
    store->beginPaint(direct ? QRegion(direct->rect()) : area);
    {
        QPainter painter(store->paintDevice());
        painter.setClipRegion(area);
        paint(painter);
    }
    store->endPaint();
    // Where Qt's beginPaint made a new image (a new size), Qt's flush sends it.
    if (direct && store->paintDevice() == direct) {
        sendToX11Window(*direct, area, *native);
        return true;
    }
    // On X11, one flush per rectangle: Qt's X11 backing store copies a flushed region to the window
    // as its bounding rectangle (a march step's twenty sprites become one 385 x 282 block), so that
    // the X server would take several times the pixels that changed. Elsewhere the area goes in one
    // flush: Qt's Wayland backing store commits a buffer at each flush, and flushed a rectangle at
    // a time the window kept a sprite of an earlier frame (the first invader of the formation shown
    // where it stood steps before, none where it is).
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        for (const QRect& rect : area)
            store->flush(rect, native);
    } else {
        store->flush(area, native);
    }
    return true;
}

bool choosePaintOnX11Window(QWidget& widget)
{
#if VORMEX_SELECTS_X11_EVENTS
    // Only before Qt has made the backing store's image (it makes it at the first paint), so that
    // the window never holds both.
    QBackingStore* store = widget.backingStore();
    QWindow* native = widget.windowHandle();
    if (!store || !store->size().isEmpty() || !native || !x11Upload().reaches(*native))
        return false;
    widget.setAttribute(Qt::WA_PaintOnScreen);
    return true;
#else
    (void)widget;
    return false;
#endif
}

bool paintOnX11Window(
    QWidget& widget, QImage& band, const QRegion& area, const std::function<void(QPainter&, const QRegion&)>& paint)
{
#if VORMEX_SELECTS_X11_EVENTS
    QWindow* native = widget.windowHandle();
    if (!native || !widget.isVisible() || !native->isExposed())
        return false;
    X11Upload& upload = x11Upload();
    if (!upload.reaches(*native)) {
        // Moved to a screen of another scale factor: Qt's backing store takes the window over.
        widget.setAttribute(Qt::WA_PaintOnScreen, false);
        return false;
    }
    const QRegion inside = area & widget.rect();
    if (inside.isEmpty())
        return true;
    // A band of the window's whole width, a few dozen rows: the largest area (the window exposed
    // whole) goes through it band by band, and a frame's few small rectangles through one or two.
    if (band.width() != widget.width() || band.height() != kBandRows)
        band = QImage(widget.width(), kBandRows, QImage::Format_RGB32);
    const auto id = static_cast<xcb_window_t>(native->winId());
    // One painter for every band: the raster engine has painted each one into the image by the
    // time its paint returns, and the band is put from there before the next is painted over it.
    QPainter painter(&band);
    for (int top = inside.begin()->top();;) {
        // The band ends before the first rectangle that begins inside it but would not fit, so
        // that each rectangle goes in one put; only one taller than the band is cut.
        int bottom = top + kBandRows - 1;
        for (const QRect& rect : inside) {
            if (rect.top() > top && rect.top() <= bottom && rect.bottom() > bottom) {
                bottom = rect.top() - 1;
                break;
            }
        }
        const QRegion part = inside & QRect(0, top, band.width(), bottom + 1 - top);
        painter.setTransform(QTransform::fromTranslate(0, -top));
        painter.setClipRegion(part);
        paint(painter, part);
        for (const QRect& rect : part)
            upload.put(band, id, rect.translated(0, -top), rect.topLeft());
        // The next band begins at the first row of the area below this one.
        int next = std::numeric_limits<int>::max();
        for (const QRect& rect : inside) {
            if (rect.bottom() > bottom)
                next = std::min(next, std::max(rect.top(), bottom + 1));
        }
        if (next == std::numeric_limits<int>::max())
            break;
        top = next;
    }
    upload.flush();
    return true;
#else
    (void)widget;
    (void)band;
    (void)area;
    (void)paint;
    return false;
#endif
}

namespace {
    // Whether Qt draws the controls into a band as it draws them into a whole image of the window.
    // Qt draws a text of more than 64 pixels as an outline, and cuts an outline that reaches more
    // than about 64 rows beyond the image it fills, which shifts the shading of its edges by a
    // level: a control taller than that, or a text that large, is drawn whole into Qt's image.
    bool drawnAsInAWholeImage(const QWidget& window)
    {
        constexpr int kOutlineRows = 64;
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            if (control->height() > kOutlineRows || QFontInfo(control->font()).pixelSize() > kOutlineRows)
                return false;
        }
        return true;
    }
}

bool DialogOnX11Window::choose(QWidget& window)
{
    if (window.testAttribute(Qt::WA_PaintOnScreen) || !choosePaintOnX11Window(window))
        return false;
    // Nothing is painted yet: Qt's backing store takes the window as if it had never been chosen.
    if (!drawnAsInAWholeImage(window)) {
        window.setAttribute(Qt::WA_PaintOnScreen, false);
        return false;
    }
    window_ = &window;
    // The controls paint on screen with their window: each one's repaint comes to it as an update
    // request, on which Qt itself paints nothing of it.
    watch(window);
    window.windowHandle()->installEventFilter(this);
    return true;
}

void DialogOnX11Window::watch(QWidget& widget)
{
    widget.installEventFilter(this);
    for (QObject* child : widget.children()) {
        if (child->isWidgetType())
            watch(*static_cast<QWidget*>(child));
    }
}

void DialogOnX11Window::paint(const QRegion& area)
{
    if (!exposing_)
        paintOnScreen(area);
}

void DialogOnX11Window::paintOnScreen(const QRegion& area)
{
    QWidget* window = window_;
    if (!window || !window->testAttribute(Qt::WA_PaintOnScreen))
        return;
    // Called from the window's paint event too, where Qt marks the window as being painted: the
    // rendering paints it again, from the start, into the band.
    const bool inPaintEvent = window->testAttribute(Qt::WA_WState_InPaintEvent);
    window->setAttribute(Qt::WA_WState_InPaintEvent, false);
    const auto draw = [window](QPainter& painter, const QRegion& part) {
        // Drawn as into Qt's backing store. Were the window still painting on screen, Qt would
        // first fill each control's rectangle with that control's window colour, as it fills a
        // window's.
        window->setAttribute(Qt::WA_PaintOnScreen, false);
        // Qt clips the rendering to the part itself; the painter's own clip on top of that would
        // change how Qt draws text: a glyph's edge a shade off what the backing store shows.
        painter.setClipping(false);
        window->render(&painter, part.boundingRect().topLeft(), part,
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        window->setAttribute(Qt::WA_PaintOnScreen, true);
    };
    // Where the window went over to Qt's backing store, Qt paints it again there.
    const bool painted = paintOnX11Window(*window, band_, area, draw);
    window->setAttribute(Qt::WA_WState_InPaintEvent, inPaintEvent);
    if (!painted && !window->testAttribute(Qt::WA_PaintOnScreen))
        window->update();
}

bool DialogOnX11Window::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* window = window_;
    if (!window || !window->testAttribute(Qt::WA_PaintOnScreen))
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            watch(*static_cast<QWidget*>(child));
        return false;
    case QEvent::UpdateRequest:
        // A control's own repaint, whose area Qt keeps to itself: the whole control is painted.
        if (watched != window) {
            auto* control = static_cast<QWidget*>(watched);
            if (control->isVisible())
                paintOnScreen(QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
        }
        return false;
    case QEvent::Expose: {
        if (watched != window->windowHandle())
            return false;
        // Qt paints the window's own background of an exposed area, less the controls that fill
        // their rectangle (labels), and none of the controls: the whole area is painted here, once
        // Qt has handled the exposure (the window is mapped then).
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
        QT_WARNING_POP
        exposing_ = true;
        watched->event(event);
        exposing_ = false;
        if (window->windowHandle() && window->windowHandle()->isExposed())
            paintOnScreen(exposed);
        return true;
    }
    default:
        return false;
    }
}

namespace {
    // Little-endian fields of the file, read only inside its bounds.
    class Bytes {
    public:
        explicit Bytes(const QByteArray& data)
            : data_(data)
        {
        }
        bool has(qsizetype at, qsizetype count) const { return at >= 0 && count >= 0 && at + count <= data_.size(); }
        std::uint32_t value(qsizetype at, int size) const
        {
            std::uint32_t result = 0;
            for (int i = size - 1; i >= 0; --i)
                result = (result << 8) | std::uint8_t(data_[at + i]);
            return result;
        }
        std::uint8_t byte(qsizetype at) const { return std::uint8_t(data_[at]); }

    private:
        const QByteArray& data_;
    };

    // One image of the file: a BITMAPINFOHEADER, its palette, the colour bits and the AND mask,
    // rows bottom-up, each padded to four bytes. Empty where it is not such an image.
    QImage paletteImage(const Bytes& file, qsizetype at, qsizetype size)
    {
        constexpr qsizetype kInfoSize = 40;
        if (size < kInfoSize || !file.has(at, size) || file.value(at, 4) != kInfoSize)
            return {};
        const int width = int(std::int32_t(file.value(at + 4, 4)));
        const int height = int(std::int32_t(file.value(at + 8, 4))) / 2;
        const int bits = int(file.value(at + 14, 2));
        const std::uint32_t compression = file.value(at + 16, 4);
        const int used = int(file.value(at + 32, 4));
        if (width <= 0 || width > 256 || height <= 0 || height > 256 || compression != 0
            || (bits != 1 && bits != 4 && bits != 8))
            return {};
        const int colours = used > 0 ? used : 1 << bits;
        if (colours > 1 << bits)
            return {};
        const qsizetype palette = at + kInfoSize;
        const qsizetype colourStride = ((qsizetype(width) * bits + 31) / 32) * 4;
        const qsizetype maskStride = ((qsizetype(width) + 31) / 32) * 4;
        const qsizetype pixels = palette + 4 * qsizetype(colours);
        const qsizetype mask = pixels + colourStride * height;
        if (mask + maskStride * height > at + size)
            return {};
        // Premultiplied, as Qt keeps an icon's pixels: a transparent pixel is all zero.
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y) {
            const qsizetype row = qsizetype(height - 1 - y);
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const bool transparent = (file.byte(mask + row * maskStride + x / 8) >> (7 - x % 8)) & 1;
                const qsizetype bit = qsizetype(x) * bits;
                const int index = (file.byte(pixels + row * colourStride + bit / 8) >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                if (transparent || index >= colours) {
                    line[x] = 0;
                    continue;
                }
                const qsizetype quad = palette + 4 * qsizetype(index);
                line[x] = qRgb(file.byte(quad + 2), file.byte(quad + 1), file.byte(quad));
            }
        }
        return image;
    }

    // The images of the file, the one of the most colours of each size, in the order in which the
    // sizes first come; nothing if any image is not one of palette colours.
    std::optional<std::vector<QImage>> iconImages(const QByteArray& data)
    {
        const Bytes file(data);
        if (!file.has(0, 6) || file.value(0, 2) != 0 || file.value(2, 2) != 1)
            return std::nullopt;
        const int count = int(file.value(4, 2));
        struct Kept {
            QImage image;
            int bits;
        };
        std::vector<Kept> kept;
        for (int i = 0; i < count; ++i) {
            const qsizetype entry = 6 + 16 * qsizetype(i);
            if (!file.has(entry, 16))
                return std::nullopt;
            const int bits = int(file.value(entry + 6, 2));
            QImage image = paletteImage(file, qsizetype(file.value(entry + 12, 4)), qsizetype(file.value(entry + 8, 4)));
            if (image.isNull())
                return std::nullopt;
            auto same = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.image.size() == image.size(); });
            if (same == kept.end())
                kept.push_back({ std::move(image), bits });
            else if (bits > same->bits)
                *same = { std::move(image), bits };
        }
        if (kept.empty())
            return std::nullopt;
        std::vector<QImage> images;
        for (Kept& k : kept)
            images.push_back(std::move(k.image));
        return images;
    }
}

QIcon readIcon(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (const auto images = iconImages(file.readAll())) {
            QIcon icon;
            for (const QImage& image : *images)
                icon.addPixmap(QPixmap::fromImage(image));
            return icon;
        }
    }
    return QIcon(path);
}

} // namespace gui::qt
