#include "DutyTest.h"
#include "RecorderWindow.h"

#include "assets/BmpFile.h"
#include "assets/ByteReader.h"
#include "playfield/Place.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

// The playfield on screen is what the shared painter draws, in logical pixels worked out from the
// twips: each element's shape, the drawing order, the level-1 scene, the pictures pixel for pixel,
// the changes of a handler repainted.
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGround = 0xFFC080;
constexpr std::uint32_t kLightCyan = 0x80FFFF;
constexpr std::uint32_t kLightGreen = 0x80FF80;
constexpr std::uint32_t kPink = 0xFF80FF;

int px(double twips) { return int(std::lround(twips / 15.0)); }

struct Area {
    int left, top, width, height;
};

int countColour(const duties::Image& image, const Area& area, std::uint32_t colour)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x)
            count += image.contains(x, y) && image.at(x, y) == colour;
    }
    return count;
}

// Text is smoothed: its ink is any pixel brighter than mid-grey.
int countInk(const duties::Image& image, const Area& area)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (!image.contains(x, y))
                continue;
            const std::uint32_t c = image.at(x, y);
            count += ((c >> 16 & 0xFF) * 11 + (c >> 8 & 0xFF) * 16 + (c & 0xFF) * 5) / 32 > 128;
        }
    }
    return count;
}

// A picture as the game's assets hold it.
Raster picture(const char* name)
{
    return BmpFile::parse(ByteReader::readFile(std::string(VORMEX_SOURCE_DIR) + "/assets/" + name + ".bmp")).raster;
}

// The leftmost column of player 1's cannon on the row through its middle; -1 if none.
int cannonLeftPixel(const duties::Image& image)
{
    for (int x = 0; x < image.width; ++x) {
        if (image.at(x, 433) == kLightCyan)
            return x;
    }
    return -1;
}

// The pixels that are not black, and the box around them.
struct Ink {
    int pixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
    bool operator==(const Ink&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ink& ink)
{
    return out << ink.pixels << " pixels in (" << ink.left << ", " << ink.top << ") to (" << ink.right << ", " << ink.bottom
               << ")";
}

Ink inkOf(const duties::Image& image)
{
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) == kBlack)
                continue;
            if (ink.pixels++ == 0)
                ink = { 1, x, y, x, y };
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

template <typename Driver>
class PixelDuties : public DutyTest<Driver> {
protected:
    duties::Image grabGame() { return this->driver.grab(*this->platform().findOpenWindow("form1")); }

    // A black playfield of 640 × 640 pixels on a fresh platform with one element on it, so that the
    // element's own pixels can be counted.
    template <typename E, typename... Args>
    E& canvasWith(Args&&... args)
    {
        this->driver.restart();
        auto owned = std::make_unique<RecorderWindow>(this->platform(), gui::WindowStyle::Playfield, "Canvas");
        owned->BackColor = gui::Colour::fromRgb(kBlack);
        owned->setClientArea(0, 0, 9600, 9600);
        E& element = owned->template addElement<E>(std::forward<Args>(args)...);
        canvas_ = owned.get();
        this->platform().load(std::move(owned));
        this->driver.pump(20);
        return element;
    }

    // Runs `write` as a handler does, and grabs the canvas once it is painted.
    duties::Image paintCanvas(const std::function<void()>& write)
    {
        this->platform().dispatch(write);
        this->driver.pump(20);
        return this->driver.grab(*canvas_);
    }

    // Runs `write` as a handler does, and grabs the game window once it is painted.
    duties::Image paintGame(const std::function<void()>& write)
    {
        this->platform().dispatch(write);
        this->driver.pump(20);
        return grabGame();
    }

private:
    RecorderWindow* canvas_ = nullptr;
};
TYPED_TEST_SUITE(PixelDuties, DutyDrivers, DriverNames);

TYPED_TEST(PixelDuties, LevelOneShowsGroundWallsAndCannonAtTheirPixels)
{
    SKIP_WITHOUT_SCREEN("pixels");
    this->startGame(1, true);
    const duties::Image image = this->grabGame();
    ASSERT_GE(image.height, 450) << "the client area must reach below the ground's top";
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
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        ASSERT_TRUE(image.contains(probe.x, probe.y));
        EXPECT_EQ(image.at(probe.x, probe.y), probe.colour) << "at (" << probe.x << ", " << probe.y << ")";
    }
    // The shots are parked out of sight: nothing white between the formation's bottom (row 193)
    // and the cannon.
    EXPECT_EQ(countColour(image, { 0, 195, image.width, 425 - 195 }, kWhite), 0);
}

TYPED_TEST(PixelDuties, TheSecondCannonShowsOnlyInATwoPlayerGame)
{
    SKIP_WITHOUT_SCREEN("pixels");
    for (const std::int16_t players : { 1, 2 }) {
        SCOPED_TRACE(players == 1 ? "one player: a zero-size rectangle at (0, 0)" : "two players");
        this->startGame(players, true);
        const duties::Image image = this->grabGame();
        const int green = countColour(image, { 0, 0, image.width, image.height }, kLightGreen);
        // Left 7500, Top 6400, 220 × 200: columns 500 to 514, rows 427 to 439.
        EXPECT_EQ(green, players == 2 ? 15 * 13 : 0);
        if (players == 2) {
            EXPECT_EQ(image.at(505, 433), kLightGreen);
        }
    }
}

TYPED_TEST(PixelDuties, EveryInvaderShowsItsWholePictureAtNaturalSize)
{
    SKIP_WITHOUT_SCREEN("pixels");
    const char* names[] = { "", "invader1", "invader2", "invader3", "invader4" };
    vormex::GameWindow& form1 = this->startGame(1, true);
    const duties::Image image = this->grabGame();
    for (int row = 1; row <= 4; ++row) {
        const Raster sprite = picture(names[row]);
        ASSERT_GT(sprite.width, 0) << names[row];
        for (int column = 1; column <= 5; ++column) {
            SCOPED_TRACE("Im" + std::to_string(row) + std::to_string(column));
            const gui::Picture& invader = form1.Im(row, column);
            const int left = px(invader.Left);
            const int top = px(invader.Top);
            const Area clip { left, top, px(invader.Left + invader.Width) - left, px(invader.Top + invader.Height) - top };
            int whiteInSprite = 0;
            int whiteShown = 0;
            int mismatches = 0;
            for (int y = 0; y < sprite.height; ++y) {
                for (int x = 0; x < sprite.width; ++x) {
                    const std::uint32_t wanted = sprite.rgb(x, y);
                    whiteInSprite += wanted == kWhite;
                    if (x >= clip.width || y >= clip.height)
                        continue;
                    const std::uint32_t shown = image.at(left + x, top + y);
                    whiteShown += shown == kWhite;
                    mismatches += shown != wanted;
                }
            }
            EXPECT_GT(whiteInSprite, 50) << "a figure of white blocks";
            EXPECT_EQ(mismatches, 0) << "the picture is drawn unscaled from the rectangle's corner";
            EXPECT_EQ(whiteShown, whiteInSprite) << "the rectangle crops only black margin";
            // Just outside the rectangle the background shows, not the rest of the picture.
            EXPECT_EQ(countColour(image, { clip.left - 1, clip.top - 1, clip.width + 2, clip.height + 2 }, kWhite),
                whiteInSprite);
        }
    }
}

TYPED_TEST(PixelDuties, ScoreCaptionsShowInsideTheirLabels)
{
    SKIP_WITHOUT_SCREEN("pixels");
    this->startGame(1, true);
    const duties::Image image = this->grabGame();
    struct Row {
        const char* label;
        Area box;
    };
    // lbl1 at (0, 0), 1100 × 255 twips; lbl2 at (9240, 0), 1335 × 255.
    for (const Row row : { Row { "lbl1", { 0, 0, 73, 16 } }, Row { "lbl2", { 616, 0, 89, 16 } } }) {
        SCOPED_TRACE(row.label);
        EXPECT_GT(countInk(image, row.box), 40) << "white text on the black box";
        // Beyond the box's right edge, in the rows of the text, only background.
        EXPECT_EQ(countInk(image, { row.box.left + row.box.width, 0, 10, 16 }), 0);
    }
}

TYPED_TEST(PixelDuties, WhatAHandlerChangesIsRepaintedAtOnce)
{
    SKIP_WITHOUT_SCREEN("pixels");
    struct Row {
        const char* typed;
        int pixels;
    };
    const Row rows[] = { { "6", 10 }, { "4", -10 }, { "66", 20 }, { "x", 0 }, { "6464", 0 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("typed ") + row.typed);
        vormex::GameWindow& form1 = this->startGame(1, true);
        const int before = cannonLeftPixel(this->grabGame());
        ASSERT_EQ(before, 367);
        this->driver.type(form1, row.typed);
        this->driver.pump(20);
        EXPECT_EQ(cannonLeftPixel(this->grabGame()) - before, row.pixels);
    }
}

TYPED_TEST(PixelDuties, AnInvaderHiddenIsRepaintedAsBackground)
{
    SKIP_WITHOUT_SCREEN("pixels");
    vormex::GameWindow& form1 = this->startGame(2, true);
    // Im11 covers columns 201 to 238 and rows 67 to 92.
    ASSERT_GT(countColour(this->grabGame(), { 195, 60, 50, 40 }, kWhite), 50);
    const duties::Image image = this->paintGame([&form1] { form1.Im(1, 1).Visible = false; });
    EXPECT_EQ(countColour(image, { 195, 60, 50, 40 }, kBlack), 50 * 40);
}

TYPED_TEST(PixelDuties, AShotLineIsDrawnOverAnInvadersBlackMargin)
{
    SKIP_WITHOUT_SCREEN("pixels");
    vormex::GameWindow& form1 = this->startGame(1, true);
    // Im11 covers columns 201 to 238 and rows 67 to 92; its picture's column 0 is black margin.
    const duties::Image before = this->grabGame();
    for (int y = 67; y <= 92; ++y)
        ASSERT_EQ(before.at(201, y), kBlack) << "row " << y;
    const duties::Image after = this->paintGame([&form1] { vormex::PLACELINE(form1.Line1, 3020, 3020, 1500, 900); });
    for (int y = 60; y <= 100; ++y) {
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_EQ(after.at(201, y), kWhite);
    }
}

TYPED_TEST(PixelDuties, LinesAndFilledRectanglesCoverTheirPixels)
{
    SKIP_WITHOUT_SCREEN("pixels");
    struct Row {
        const char* what;
        bool line;
        double a, b, c, d; // a line's X1, Y1, X2, Y2; a rectangle's Left, Top, Width, Height
        Ink ink;
    };
    const Row rows[] = {
        { "a line whose ends coincide is one point", true, 8500, 8500, 8500, 8500, { 1, 567, 567, 567, 567 } },
        { "an upright shot, both ends drawn", true, 5610, 6250, 5610, 6100, { 11, 374, 407, 374, 417 } },
        { "the same with its ends swapped", true, 5610, 6100, 5610, 6250, { 11, 374, 407, 374, 417 } },
        { "a level line", true, 150, 300, 450, 300, { 21, 10, 20, 30, 20 } },
        { "a diagonal, one pixel per column", true, 0, 0, 150, 150, { 11, 0, 0, 10, 10 } },
        { "a rectangle of zero width and height draws nothing", false, 0, 0, 0, 0, {} },
        { "nor elsewhere", false, 3000, 3000, 0, 0, {} },
        { "a cannon", false, 5500, 6400, 220, 200, { 14 * 13, 367, 427, 380, 439 } },
        { "a rectangle thinner than a pixel still shows", false, 1500, 1500, 5, 300, { 20, 100, 100, 100, 119 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        duties::Image image;
        if (row.line) {
            auto& line = this->template canvasWith<gui::LineSegment>("Line", gui::Colour::fromRgb(kWhite));
            image = this->paintCanvas([&] { vormex::PLACELINE(line, row.a, row.c, row.b, row.d); });
        } else {
            auto& shape = this->template canvasWith<gui::FilledRectangle>(
                "Shape", gui::Colour::fromRgb(0xFF0000), gui::Colour::fromRgb(0x0000FF));
            image = this->paintCanvas([&] { vormex::PLACE(shape, row.d, row.a, row.b, row.c); });
        }
        ASSERT_GE(image.width, 600) << "the canvas is on screen";
        EXPECT_EQ(inkOf(image), row.ink);
    }
}

TYPED_TEST(PixelDuties, AFilledRectangleIsItsFillInsideAOnePixelOutline)
{
    SKIP_WITHOUT_SCREEN("pixels");
    auto& shape = this->template canvasWith<gui::FilledRectangle>(
        "Shape", gui::Colour::fromRgb(0xFF0000), gui::Colour::fromRgb(0x0000FF));
    const duties::Image image = this->paintCanvas([&] { vormex::PLACE(shape, 90, 1500, 1500, 150); });
    // 10 × 6 pixels from (100, 100): the outer ring blue, the inside red.
    for (int y = 100; y < 106; ++y) {
        for (int x = 100; x < 110; ++x) {
            const bool ring = x == 100 || x == 109 || y == 100 || y == 105;
            EXPECT_EQ(image.at(x, y), ring ? 0x0000FFu : 0xFF0000u) << "(" << x << ", " << y << ")";
        }
    }
}

TYPED_TEST(PixelDuties, ShotsOverShapesAndLabelsOverShots)
{
    SKIP_WITHOUT_SCREEN("pixels");
    vormex::GameWindow& form1 = this->startGame(1, true);
    struct Row {
        const char* what;
        double x;
        double y1;
        double y2;
        int column;
        int firstRow;
        int lastRow;
        std::uint32_t colour;
    };
    const Row rows[] = {
        // A line down through the cannon and into the ground shows white all along.
        { "over the cannon", 5610, 6300, 6700, 374, 427, 439, kWhite },
        { "over the ground", 5610, 6300, 6700, 374, 440, 446, kWhite },
        // A line down the left margin runs under lblS1 (rows 16 to 32, empty): only its lower part
        // shows.
        { "under lblS1's opaque box", 750, 300, 600, 50, 20, 32, kBlack },
        { "below lblS1", 750, 300, 600, 50, 33, 40, kWhite },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const duties::Image image = this->paintGame([&] { vormex::PLACELINE(form1.Line1, row.x, row.x, row.y1, row.y2); });
        for (int y = row.firstRow; y <= row.lastRow; ++y)
            EXPECT_EQ(image.at(row.column, y), row.colour) << "row " << y;
    }
}

TYPED_TEST(PixelDuties, CannonsAndGroundCoverAnInvaderThatComesDown)
{
    SKIP_WITHOUT_SCREEN("pixels");
    vormex::GameWindow& form1 = this->startGame(1, true);
    // Im43 brought down onto the cannon's place and the ground: everything it shares with them
    // shows theirs, not its white figure.
    const duties::Image image = this->paintGame([&] {
        vormex::PLACE(form1.Im(4, 3), 400, 5498, 6350, 405);
        vormex::PLACE(form1.Shape2, 200, 5500, 6400, 220);
    });
    EXPECT_EQ(countColour(image, { 367, 427, 14, 13 }, kWhite), 0) << "on the cannon";
    EXPECT_EQ(countColour(image, { 367, 441, 14, 9 }, kWhite), 0) << "on the ground";
    EXPECT_EQ(image.at(373, 433), kLightCyan);
    EXPECT_EQ(image.at(373, 445), kGround);
    EXPECT_GT(countColour(image, { 367, 423, 26, 4 }, kWhite), 0) << "above the cannon the figure still shows";
}

TYPED_TEST(PixelDuties, TheBonusShipIsDrawnOverTheScoreLabels)
{
    SKIP_WITHOUT_SCREEN("pixels");
    const Raster ship = picture("bonus");
    ASSERT_GE(ship.width, 48);
    vormex::GameWindow& form1 = this->startGame(1, true);
    const duties::Image image = this->paintGame([&] {
        form1.lblS1.Caption = "88888";
        vormex::PLACE(form1.ImBonus, 350, 0, 0, 720);
    });
    // 720 × 350 twips: 48 × 23 pixels of the picture, from the window's corner, over lbl1 and lblS1.
    int mismatches = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 48; ++x)
            mismatches += image.at(x, y) != ship.rgb(x, y);
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
