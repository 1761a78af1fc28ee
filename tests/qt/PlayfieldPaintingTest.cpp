/*
 * Starts the game window with its ticks stopped, grabs it as an image and compares the pixels with
 * places worked out from coordinates in twips. Each test calls startGame before it grabs, since
 * that call builds the platform and the window and sets the pointers that the grab and the invader
 * lookups use. Solid shapes are checked by exact colour, invaders pixel by pixel against their
 * compiled-in pictures, and smoothed text only by a rough count of bright pixels.
 */
#include "QtFixture.h"

#include <cmath>

namespace {

// Colours are 0xRRGGBB without alpha, the form rgbAt returns, so the two can be compared directly.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGround = 0xFFC080;
constexpr std::uint32_t kLightCyan = 0x80FFFF;
constexpr std::uint32_t kLightGreen = 0x80FF80;
constexpr std::uint32_t kPink = 0xFF80FF;

// One pixel is 15 twips, and halves round away from zero: 6600 gives 440 exactly, while 6400 gives
// 426.67 and so 427.
int px(double twips) { return int(std::lround(twips / 15.0)); }

// A name that is not among the compiled-in resources gives a null image rather than an error, so
// the caller has to test for it.
QImage picture(const char* name) { return QImage(QStringLiteral(":/assets/%1.bmp").arg(QLatin1String(name))); }

// Text is smoothed: its ink is any pixel brighter than mid-grey.
int countInk(const QImage& image, const QRect& area)
{
    // The bounds are inclusive, as QRect's right and bottom name its last column and row. Pixels
    // are read without a range check, so the area must lie within the image.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) > 128;
    }
    return count;
}

// Counts exact matches only, so it suits areas painted without smoothing. Unlike countInk it skips
// coordinates outside the image, which lets a caller widen a rectangle past the edge.
int countColour(const QImage& image, const QRect& area, std::uint32_t colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && rgbAt(image, x, y) == colour)
                ++count;
        }
    }
    return count;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PlayfieldPaintingTest : public QtGameFixture { };

TEST_F(PlayfieldPaintingTest, LevelOneShowsGroundWallsAndCannonAtTheirPixels)
{
    startGame(1);
    const QImage image = grabGame();
    ASSERT_GE(image.height(), 450) << "the client area must reach below the ground's top";

    struct Probe {
        const char* what;
        int x;
        int y;
        std::uint32_t colour;
    };
    // Pixels worked out from the twips: the ground's top at 6600 is row 440; the left wall covers
    // columns 90 to 96 and rows 440 to 449; the cannon columns 367 to 380 and rows 427 to 439.
    const Probe probes[] = {
        { "background in the middle", 400, 300, kBlack },
        { "background right of the formation", 700, 200, kBlack },
        { "ground fill", 400, 470, kGround },
        { "ground fill near its left end", 5, 480, kGround },
        { "ground outline along its top", 300, 440, kLightCyan },
        { "ground outline down its left side", 0, 470, kLightCyan },
        { "left wall fill", 93, 444, kPink },
        { "left wall outline over the ground's outline", 93, 440, kBlack },
        { "left wall outline on its left side", 90, 445, kBlack },
        { "left wall outline on its right side", 96, 445, kBlack },
        { "left wall's bottom outline over the ground", 93, 449, kBlack },
        { "ground just below the left wall", 93, 450, kGround },
        { "right wall fill", 683, 444, kPink },
        { "right wall outline", 680, 445, kBlack },
        { "cannon body", 373, 433, kLightCyan },
        { "cannon's left column", 367, 433, kLightCyan },
        { "cannon's right column", 380, 433, kLightCyan },
        { "left of the cannon", 366, 433, kBlack },
        { "right of the cannon", 381, 433, kBlack },
        { "above the cannon", 373, 426, kBlack },
    };
    // The checks do not stop at the first failure, so one run reports every wrong probe with its
    // place.
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_EQ(rgbAt(image, probe.x, probe.y), probe.colour) << "at (" << probe.x << ", " << probe.y << ")";
    }
}

TEST_F(PlayfieldPaintingTest, TheSecondCannonShowsOnlyInATwoPlayerGame)
{
    struct Row {
        std::int16_t players;
        bool greenCannon;
    };
    // Each round builds a new platform and window, so nothing drawn for one player can carry over
    // into the two-player picture.
    for (const Row row : { Row { 1, false }, Row { 2, true } }) {
        SCOPED_TRACE(row.players == 1 ? "one player: a zero-size rectangle at (0, 0)" : "two players");
        startGame(row.players);
        const QImage image = grabGame();
        // The whole image is searched, so a green pixel anywhere fails the one-player row, and a
        // stray one outside the cannon spoils the exact count of the other: 15 columns by 13 rows,
        // 195 pixels.
        const int green = countColour(image, image.rect(), kLightGreen);
        if (row.greenCannon) {
            // Left 7500, Top 6400, 220 × 200: columns 500 to 514, rows 427 to 439.
            EXPECT_EQ(green, 15 * 13);
            EXPECT_EQ(rgbAt(image, 505, 433), kLightGreen);
        } else {
            EXPECT_EQ(green, 0);
        }
    }
}

TEST_F(PlayfieldPaintingTest, NothingWhiteBetweenTheFormationAndTheGround)
{
    // The enemy shots are parked at (8500, 8500) and the player shots below the client area: the
    // band between the formation's bottom (row 193) and the cannon shows no shot at all.
    startGame(2);
    const QImage image = grabGame();
    // The band is rows 195 to 424. It stays clear of the formation, which ends at row 193, and of
    // the cannons, which begin at row 427.
    EXPECT_EQ(countColour(image, QRect(0, 195, image.width(), 425 - 195), kWhite), 0);
}

TEST_F(PlayfieldPaintingTest, EveryInvaderShowsItsWholeFigureAtNaturalSize)
{
    // The first entry is a filler, so that the index is the invader's row, counted from 1 as Im
    // counts it.
    const char* names[] = { "", "invader1", "invader2", "invader3", "invader4" };
    for (int row = 1; row <= 4; ++row)
        ASSERT_FALSE(picture(names[row]).isNull()) << names[row] << ".bmp is missing from the compiled-in pictures";
    startGame(1);
    const QImage image = grabGame();
    for (int row = 1; row <= 4; ++row) {
        const QImage sprite = picture(names[row]);
        for (int column = 1; column <= 5; ++column) {
            SCOPED_TRACE("Im" + std::to_string(row) + std::to_string(column));
            const gui::Picture& invader = form1->Im(row, column);
            const int left = px(invader.Left);
            const int top = px(invader.Top);
            // Both edges are rounded and then subtracted, because rounding the width by itself can
            // be a pixel off. A shape 220 twips wide at 5500 runs from 367 up to 381 and covers 14
            // columns, whereas 220 / 15 alone rounds to 15.
            const QRect clip(left, top, px(invader.Left + invader.Width) - left, px(invader.Top + invader.Height) - top);
            int whiteInSprite = 0;
            int whiteShown = 0;
            int mismatches = 0;
            for (int y = 0; y < sprite.height(); ++y) {
                for (int x = 0; x < sprite.width(); ++x) {
                    const std::uint32_t wanted = QColor(sprite.pixel(x, y)).rgb() & 0xFFFFFF;
                    // Counted before the clip test, so this is the white of the whole picture. If
                    // the rectangle cut off part of the figure, whiteShown would fall short of it.
                    whiteInSprite += wanted == kWhite;
                    if (!clip.contains(left + x, top + y))
                        continue;
                    const std::uint32_t shown = rgbAt(image, left + x, top + y);
                    whiteShown += shown == kWhite;
                    mismatches += shown != wanted;
                }
            }
            EXPECT_GT(whiteInSprite, 50) << "a figure of white blocks";
            EXPECT_EQ(mismatches, 0) << "the picture is drawn unscaled from the rectangle's corner";
            EXPECT_EQ(whiteShown, whiteInSprite) << "the rectangle crops only black margin";
            // Just outside the rectangle the background shows, not the rest of the picture.
            EXPECT_EQ(countColour(image, clip.adjusted(-1, -1, 1, 1), kWhite), whiteInSprite);
        }
    }
}

TEST_F(PlayfieldPaintingTest, ScoreCaptionsShowInsideTheirLabels)
{
    startGame(1);
    const QImage image = grabGame();
    struct Row {
        const char* label;
        // Edges in pixels: lbl2 begins at 9240 / 15 = 616 and ends at 10575 / 15 = 705, which
        // makes 89 columns.
        QRect box;
    };
    // lbl1 at (0, 0), 1100 × 255 twips; lbl2 at (9240, 0), 1335 × 255.
    for (const Row row : { Row { "lbl1", QRect(0, 0, 73, 16) }, Row { "lbl2", QRect(616, 0, 89, 16) } }) {
        SCOPED_TRACE(row.label);
        // A lower limit instead of an exact count, since the number of bright pixels in smoothed
        // text depends on the font.
        EXPECT_GT(countInk(image, row.box), 40) << "white text on the black box";
        // Beyond the box's right edge, in the rows of the text, only background.
        EXPECT_EQ(countInk(image, QRect(row.box.right() + 1, 0, 10, 16)), 0);
    }
}

} // namespace
