#include "QtFixture.h"
#include "duties/RecorderWindow.h"

#include "playfield/Place.h"

namespace {

class PlacementTest : public QtFixture { };

// The game window is placed by its outer rectangle and the dialogs by their client area, whatever
// frame the platform draws; both still tell the frame they really have.
TEST_F(PlacementTest, GameWindowByItsFrameDialogsByTheirClientArea)
{
    struct Row {
        const char* what;
        gui::WindowStyle style;
        bool byClientArea;
        QRect wanted;
    };
    const Row rows[] = {
        // The level rectangle: 11520 × 8000 at (200, 500).
        { "the game window's level rectangle", gui::WindowStyle::Playfield, false, QRect(13, 33, 768, 534) },
        // The start window: client area 3360 × 3225 at (1380, 1590).
        { "the start window's client area", gui::WindowStyle::Dialog, true, QRect(92, 106, 224, 215) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto& window = platform->load<RecorderWindow>(row.style, row.what);
        if (row.byClientArea)
            window.setClientArea(1380, 1590, 3360, 3225);
        else
            vormex::PLACE(window, 8000, 200, 500, 11520);
        settle();
        QWidget* widget = gui::qt::QtPlatform::nativeWindow(window);
        ASSERT_NE(widget, nullptr);
        const QRect outer = widget->frameGeometry();
        const QRect client = widget->geometry();
        EXPECT_EQ(row.byClientArea ? client : outer, row.wanted);
        // frame() is the frame Qt knows, and the outer rectangle in twips is frame plus client.
        const gui::FrameMargins frame = window.frame();
        EXPECT_EQ(frame.left, (client.left() - outer.left()) * 15.0);
        EXPECT_EQ(frame.top, (client.top() - outer.top()) * 15.0);
        EXPECT_EQ(frame.right, (outer.right() - client.right()) * 15.0);
        EXPECT_EQ(frame.bottom, (outer.bottom() - client.bottom()) * 15.0);
        // Within the pixel that rounding the outer rectangle's edges may add.
        EXPECT_NEAR(window.clientWidth(), client.width() * 15.0, 15.0);
        EXPECT_NEAR(window.clientHeight(), client.height() * 15.0, 15.0);
    }
}

} // namespace
