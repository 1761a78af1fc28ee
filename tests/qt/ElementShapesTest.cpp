/*
 * Counts the pixels that lines and filled rectangles leave on an otherwise black canvas, to pin
 * down how twips are rounded and which ends and edges are drawn. Each table row builds a new
 * canvas with canvasWith, places the element, and lets expectInk paint, grab and compare. The last
 * test looks at the colour of each pixel instead.
 */
#include "QtFixture.h"
#include "duties/RecorderWindow.h"

#include "playfield/Place.h"

namespace {

constexpr gui::Colour kWhite = gui::Colour::fromRgb(0xFFFFFF);
constexpr gui::Colour kRed = gui::Colour::fromRgb(0xFF0000);
constexpr gui::Colour kBlue = gui::Colour::fromRgb(0x0000FF);

// A black canvas of 640 × 640 pixels with one element on it, so that the element's own pixels
// can be counted.
class ElementShapesTest : public QtFixture {
protected:
    // The returned element belongs to the canvas, so the reference dies with the next call, which
    // destroys the platform. The arguments go on to the element's constructor.
    template <typename E, typename... Args>
    E& canvasWith(Args&&... args)
    {
        // A fresh platform for each canvas: a platform whose last window has gone has ended its run.
        platform.reset();
        // The reset above must come first: assignment alone would build the new platform while the
        // old one still stood.
        platform = std::make_unique<gui::qt::QtPlatform>(argc_, argv_);
        auto owned = std::make_unique<RecorderWindow>(*platform, gui::WindowStyle::Playfield, "Canvas");
        owned->BackColor = gui::Colour::fromRgb(0x000000);
        // 9600 twips at 15 to the pixel make the 640 pixels of each side.
        owned->setClientArea(0, 0, 9600, 9600);
        E& element = owned->addElement<E>(std::forward<Args>(args)...);
        canvas = owned.get();
        platform->load(std::move(owned));
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that
        // yields a value.
        EXPECT_TRUE(canvas->isShown());
        settle();
        return element;
    }

    // Once painted, the canvas has this many pixels that are not background, within this box.
    void expectInk(int pixels, const QRect& box)
    {
        // Scans the whole image, so a stray pixel far from the element is caught too. The count
        // finds gaps inside the box and the box finds a shift, so neither check replaces the
        // other.
        settle();
        const QImage image = grab(*gui::qt::QtPlatform::nativeWindow(*canvas));
        int count = 0;
        QRect inked;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (rgbAt(image, x, y) != 0) {
                    ++count;
                    // Uniting with a null rectangle gives the other one, so the first pixel starts
                    // the box; with no ink it stays equal to QRect().
                    inked |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_EQ(count, pixels);
        EXPECT_EQ(inked, box);
    }

    RecorderWindow* canvas = nullptr;
};

TEST_F(ElementShapesTest, LineSegments)
{
    struct Row {
        const char* what;
        double x1, y1, x2, y2;
        int pixels;
        QRect box;
    };
    // Both ends are rounded to pixels and both are drawn: 6250 / 15 = 416.7 gives row 417 and 6100
    // / 15 = 406.7 gives row 407, hence 417 - 407 + 1 = 11 pixels.
    const Row rows[] = {
        { "ends that coincide are one point", 8500, 8500, 8500, 8500, 1, QRect(567, 567, 1, 1) },
        { "an upright shot, both ends drawn", 5610, 6250, 5610, 6100, 11, QRect(374, 407, 1, 11) },
        { "the same with its ends swapped", 5610, 6100, 5610, 6250, 11, QRect(374, 407, 1, 11) },
        { "a level line", 150, 300, 450, 300, 21, QRect(10, 20, 21, 1) },
        { "a diagonal, one pixel per column", 0, 0, 150, 150, 11, QRect(0, 0, 11, 11) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto& line = canvasWith<gui::LineSegment>("Line", kWhite);
        vormex::PLACELINE(line, row.x1, row.x2, row.y1, row.y2);
        expectInk(row.pixels, row.box);
    }
}

TEST_F(ElementShapesTest, FilledRectangles)
{
    struct Row {
        const char* what;
        double left, top, width, height;
        int pixels;
        QRect box;
    };
    // The edges are rounded, not the size. The cannon's left 5500 gives 367 and its right 5720
    // gives 381, so it is 14 wide, though 220 / 15 = 14.7 would round to 15. A width of 5 twips
    // rounds to nothing and is still drawn one pixel wide.
    const Row rows[] = {
        { "zero width and height draws nothing", 0, 0, 0, 0, 0, QRect() },
        { "zero width and height elsewhere too", 3000, 3000, 0, 0, 0, QRect() },
        { "a cannon", 5500, 6400, 220, 200, 14 * 13, QRect(367, 427, 14, 13) },
        { "thinner than a pixel still shows", 1500, 1500, 5, 300, 20, QRect(100, 100, 1, 20) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto& shape = canvasWith<gui::FilledRectangle>("Shape", kRed, kBlue);
        vormex::PLACE(shape, row.height, row.left, row.top, row.width);
        expectInk(row.pixels, row.box);
    }
}

TEST_F(ElementShapesTest, AFilledRectangleIsItsFillInsideAOnePixelOutline)
{
    auto& shape = canvasWith<gui::FilledRectangle>("Shape", kRed, kBlue);
    vormex::PLACE(shape, 90, 1500, 1500, 150);
    settle();
    const QImage image = grab(*gui::qt::QtPlatform::nativeWindow(*canvas));
    // 10 × 6 pixels from (100, 100): the outer ring blue, the inside red.
    for (int y = 100; y < 106; ++y) {
        for (int x = 100; x < 110; ++x) {
            const bool ring = x == 100 || x == 109 || y == 100 || y == 105;
            EXPECT_EQ(rgbAt(image, x, y), ring ? 0x0000FFu : 0xFF0000u) << "(" << x << ", " << y << ")";
        }
    }
}

} // namespace
