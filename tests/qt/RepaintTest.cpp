#include "QtFixture.h"

#include "playfield/Place.h"

#include <QBackingStore>
#include <QRegion>
#include <QScreen>
#include <QtTest/QTest>

namespace {

// Every area that the game window paints, asked for by Qt or by the game.
class PaintRecorder {
public:
    PaintRecorder(gui::qt::QtPlatform& platform, QWidget& widget)
        : platform_(platform)
    {
        platform_.watchFrames([this, &widget](QWidget& window, const QRegion& region) {
            if (&window == &widget)
                painted.push_back(region);
        });
    }
    ~PaintRecorder() { platform_.watchFrames({}); }
    PaintRecorder(const PaintRecorder&) = delete;
    PaintRecorder& operator=(const PaintRecorder&) = delete;

    std::vector<QRegion> painted;

private:
    gui::qt::QtPlatform& platform_;
};

QRegion all(const std::vector<QRegion>& regions)
{
    QRegion united;
    for (const QRegion& region : regions)
        united += region;
    return united;
}

// The pixels that differ, and the first of them, between two pictures of one size.
int differingPixels(const QImage& a, const QImage& b, QPoint& first)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    return differing;
}

QImage backingStoreImage(QWidget& widget)
{
    return static_cast<QImage*>(widget.backingStore()->paintDevice())->convertToFormat(QImage::Format_RGB32);
}

class RepaintTest : public QtGameFixture {
protected:
    // Both players firing and moving, the shots climbing, the enemy firing, the march stepping;
    // then a cannon and a shot placed between pixels, where every edge is rounded.
    void playChanges()
    {
        for (int step = 0; step < 24; ++step) {
            QTest::keyClicks(widget, QString::fromLatin1(step % 6 < 3 ? "6mzn" : "4man"));
            tick(form1->Timer1);
            tick(form1->Timer3);
            if (step % 4 == 0)
                tick(form1->Timer2);
            settle();
        }
        vormex::PLACE(form1->Shape2, 200, 5507.5, 6392.5, 220);
        vormex::PLACELINE(form1->Line3, 3007.5, 3007.5, 2992.5, 3142.5);
    }

    void startQuietGame()
    {
        startGame(2);
        widget->repaint();
        settle();
        recorder = std::make_unique<PaintRecorder>(*platform, *widget);
    }

    std::unique_ptr<PaintRecorder> recorder;
};

TEST_F(RepaintTest, AWriteThatChangesNothingAsksForNoRepaint)
{
    startQuietGame();
    struct Row {
        const char* what;
        std::function<void()> write;
    };
    const Row rows[] = {
        { "a cannon put where it is", [this] { vormex::PLACE(form1->Shape2, 200, 5500, 6400, 220); } },
        { "a parked line parked again", [this] { vormex::PLACELINE(form1->Line3, 8500, 8500, 8500, 8500); } },
        { "a score label rewritten with its text", [this] { form1->lbl1.Caption = "Score Joueur 1"; } },
        { "a shown invader shown", [this] { form1->Im(2, 2).Visible = true; } },
        { "the background set to black again", [this] { form1->BackColor = gui::Colour::fromRgb(0); } },
        { "the march clock set to its interval", [this] { form1->Timer2.Interval = 420; } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        recorder->painted.clear();
        row.write();
        settle();
        EXPECT_TRUE(recorder->painted.empty());
    }
}

TEST_F(RepaintTest, ACannonStepRepaintsOnlyAroundTheCannon)
{
    startQuietGame();
    struct Row {
        const char* what;
        const char* typed;
        QRect before;
        QRect after;
    };
    // Player 1's cannon covers columns 367 to 380 and rows 427 to 439; player 2's columns 500 to 514.
    const Row rows[] = {
        { "player 1 right", "6", QRect(367, 427, 14, 13), QRect(377, 427, 14, 13) },
        { "player 1 left", "4", QRect(377, 427, 14, 13), QRect(367, 427, 14, 13) },
        { "player 2 right", "z", QRect(500, 427, 15, 13), QRect(510, 427, 15, 13) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        recorder->painted.clear();
        QTest::keyClicks(widget, QString::fromLatin1(row.typed));
        settle();
        ASSERT_FALSE(recorder->painted.empty());
        const QRect area = all(recorder->painted).boundingRect();
        EXPECT_TRUE(area.contains(row.before)) << "the old place is cleared";
        EXPECT_TRUE(area.contains(row.after)) << "the new place is drawn";
        // The cannons' two places and a rim of at most a couple of pixels.
        EXPECT_LE(area.width(), row.before.united(row.after).width() + 6);
        EXPECT_LE(area.height(), row.before.height() + 6);
    }
}

TEST_F(RepaintTest, AShotLeavingItsParkingPlaceRepaintsTwoSmallSpots)
{
    startQuietGame();
    recorder->painted.clear();
    // From below the client area to the cannon's top: the band between the two is not repainted.
    vormex::PLACELINE(form1->Line3, 5610, 5610, 3000, 3150);
    settle();
    const QRegion region = all(recorder->painted);
    ASSERT_FALSE(region.isEmpty());
    EXPECT_TRUE(region.contains(QPoint(374, 205)));
    EXPECT_LE(region.boundingRect().height(), 15);
    EXPECT_LE(region.boundingRect().width(), 6);
}

// The box takes the keyboard from the game window and gives it back: the playfield shows no
// focus, so nothing of it is repainted. (What the box covered is the window system's to expose.)
TEST_F(RepaintTest, AMessageBoxTakingTheFocusAndGivingItBackRepaintsNothing)
{
    startQuietGame();
    widget->activateWindow();
    settle();
    ASSERT_TRUE(widget->hasFocus());
    MessageBoxCloser closer;
    recorder->painted.clear();
    platform->messageBox("Joueur bleu TOUCHE, vous n'avez plus que 2vies");
    widget->activateWindow();
    settle();
    ASSERT_EQ(closer.seen.size(), 1u);
    ASSERT_TRUE(widget->hasFocus());
    EXPECT_TRUE(recorder->painted.empty()) << recorder->painted.size() << " paints, the first "
                                           << recorder->painted.front().boundingRect().width() << " x "
                                           << recorder->painted.front().boundingRect().height();
}

TEST_F(RepaintTest, AnInvaderHiddenIsRepaintedAsBackground)
{
    startQuietGame();
    recorder->painted.clear();
    form1->Im(1, 1).Visible = false;
    settle();
    const QRect area = all(recorder->painted).boundingRect();
    // Im11 covers columns 201 to 238 and rows 67 to 92.
    EXPECT_TRUE(area.contains(QRect(201, 67, 38, 26)));
    EXPECT_LE(area.width(), 38 + 6);
    const QImage image = grabGame();
    int lit = 0;
    for (int y = 60; y < 100; ++y) {
        for (int x = 195; x < 245; ++x)
            lit += rgbAt(image, x, y) != 0;
    }
    EXPECT_EQ(lit, 0);
}

} // namespace

// What the game paints of its changes goes straight into the window's backing store, without a
// paint event; the window then shows exactly what a paint event of the whole window paints.
TEST_F(RepaintTest, TheWindowShowsWhatAPaintEventWouldPaint)
{
    startQuietGame();
    struct PaintEvents : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen += event->type() == QEvent::Paint;
            return false;
        }
    } paintEvents;
    widget->installEventFilter(&paintEvents);
    // A cannon step, a shot leaving its parking place, an invader hidden.
    QTest::keyClicks(widget, QStringLiteral("6m"));
    form1->Im(2, 3).Visible = false;
    settle();
    widget->removeEventFilter(&paintEvents);
    ASSERT_FALSE(recorder->painted.empty());
    EXPECT_EQ(paintEvents.seen, 0);

    const QImage shown = widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = grabGame().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), painted.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != painted.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
}

// Run again under QT_SCALE_FACTOR (tests/qt/CMakeLists.txt): whatever the device pixel ratio, the
// changes the game paints straight into the backing store leave it as a whole paint would, device
// pixel for device pixel. A repaint cut to less than an element's pixels where it was or is (say,
// a damage rectangle one logical pixel short, or rounded unlike the painting at a ratio of 1.25)
// leaves stale or missing device pixels at an element's edge.
TEST_F(RepaintTest, ThePaintedChangesLeaveTheBackingStoreAsAWholePaintWouldAtThisScaleFactor)
{
    startQuietGame();
    MessageBoxCloser closer;
    QBackingStore* store = widget->backingStore();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->paintDevice()->devType(), int(QInternal::Image));
    playChanges();
    settle();
    const QImage stored = backingStoreImage(*widget);
    const QImage painted = grabGame().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), painted.size()) << "device pixel ratio " << widget->devicePixelRatioF();
    QPoint first(-1, -1);
    EXPECT_EQ(differingPixels(stored, painted, first), 0)
        << "at device pixel ratio " << widget->devicePixelRatioF() << ", the first at device pixel (" << first.x()
        << ", " << first.y() << ")";
}

// On a display (tests/e2e/x11_repaint.sh runs it under Xvfb at several scale factors): the window
// shows what the backing store holds, device pixel for device pixel, so each rectangle sent to the
// window system reaches as far as the painting into the store did. Where the window paints on
// screen (X11 at a scale factor of 1) it has no such image: it shows the scene as a whole paint
// paints it.
TEST_F(RepaintTest, TheWindowShowsTheBackingStoreAtThisScaleFactor)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "the window system's own pixels: on an X display only";
    startQuietGame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // Until the window manager has placed and framed the window, Qt repaints it whole now and
    // then, which would hide a short rectangle.
    QTest::qWait(800);
    MessageBoxCloser closer;
    playChanges();
    // A box that came and went meanwhile is answered, and what it covered exposed again.
    QTest::qWait(300);
    const QImage stored = widget->testAttribute(Qt::WA_PaintOnScreen) ? grabGame().convertToFormat(QImage::Format_RGB32)
                                                                      : backingStoreImage(*widget);
    const QImage shown = widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), stored.size()) << "device pixel ratio " << widget->devicePixelRatioF();
    QPoint first(-1, -1);
    EXPECT_EQ(differingPixels(shown, stored, first), 0)
        << "at device pixel ratio " << widget->devicePixelRatioF() << ", the first at device pixel (" << first.x()
        << ", " << first.y() << ")";
}
