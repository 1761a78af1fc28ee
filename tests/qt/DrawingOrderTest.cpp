#include "QtFixture.h"

#include "playfield/Place.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLightCyan = 0x80FFFF;
constexpr std::uint32_t kGround = 0xFFC080;

class DrawingOrderTest : public QtGameFixture { };

TEST_F(DrawingOrderTest, ShotsOverShapesAndLabelsOverShots)
{
    startGame(1);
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
        vormex::PLACELINE(form1->Line1, row.x, row.x, row.y1, row.y2);
        settle();
        const QImage image = grabGame();
        for (int y = row.firstRow; y <= row.lastRow; ++y)
            EXPECT_EQ(rgbAt(image, row.column, y), row.colour) << "row " << y;
    }
}

TEST_F(DrawingOrderTest, CannonsAndGroundCoverAnInvaderThatComesDown)
{
    ASSERT_FALSE(QImage(QStringLiteral(":/assets/invader4.bmp")).isNull())
        << "invader4.bmp is missing from the compiled-in pictures";
    startGame(1);
    // Im43 brought down onto the cannon's place and the ground: everything it shares with them
    // shows theirs, not its white figure.
    vormex::PLACE(form1->Im(4, 3), 400, 5498, 6350, 405);
    vormex::PLACE(form1->Shape2, 200, 5500, 6400, 220);
    settle();
    const QImage image = grabGame();
    int whiteOnCannon = 0;
    int whiteOnGround = 0;
    for (int x = 367; x <= 380; ++x) {
        for (int y = 427; y <= 439; ++y)
            whiteOnCannon += rgbAt(image, x, y) == kWhite;
        for (int y = 441; y <= 449; ++y)
            whiteOnGround += rgbAt(image, x, y) == kWhite;
    }
    EXPECT_EQ(whiteOnCannon, 0);
    EXPECT_EQ(whiteOnGround, 0);
    EXPECT_EQ(rgbAt(image, 373, 433), kLightCyan);
    EXPECT_EQ(rgbAt(image, 373, 445), kGround);
    // Above the cannon the invader's figure still shows.
    int whiteAbove = 0;
    for (int x = 367; x <= 392; ++x) {
        for (int y = 423; y <= 426; ++y)
            whiteAbove += rgbAt(image, x, y) == kWhite;
    }
    EXPECT_GT(whiteAbove, 0);
}

TEST_F(DrawingOrderTest, TheBonusShipIsDrawnOverTheScoreLabels)
{
    const QImage ship(QStringLiteral(":/assets/bonus.bmp"));
    ASSERT_FALSE(ship.isNull()) << "bonus.bmp is missing from the compiled-in pictures";
    startGame(1);
    form1->lblS1.Caption = "88888";
    vormex::PLACE(form1->ImBonus, 350, 0, 0, 720);
    settle();
    const QImage image = grabGame();
    // 720 × 350 twips: 48 × 23 pixels of the picture, from the window's corner, over lbl1 and lblS1.
    int mismatches = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 48; ++x)
            mismatches += rgbAt(image, x, y) != (QColor(ship.pixel(x, y)).rgb() & 0xFFFFFF);
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
