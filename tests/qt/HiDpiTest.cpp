#include "QtFixture.h"

#include "gui/qt/Pixels.h"

#include <QRegion>

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The game window as Qt paints it for a screen of `ratio` device pixels per logical pixel: on a
// high-density screen, or under QT_SCALE_FACTOR=2.
QImage paintAt(QWidget& widget, int ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// The device pixels of a logical pixel at ratio 2 that differ from what it shows at ratio 1.
int blockMismatches(const QImage& at1, const QImage& at2, int x, int y)
{
    const std::uint32_t wanted = rgbAt(at1, x, y);
    int mismatches = 0;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx)
            mismatches += rgbAt(at2, 2 * x + dx, 2 * y + dy) != wanted;
    }
    return mismatches;
}

class HiDpiTest : public QtGameFixture {
protected:
    void SetUp() override
    {
        startGame(2);
        if (HasFatalFailure())
            return;
        // The bonus ship in view, so that its picture is checked as well.
        platform->dispatch([this] {
            form1->ImBonus.Left = 3000;
            form1->ImBonus.Top = 200;
            form1->ImBonus.Visible = true;
        });
        settle();
        at1 = paintAt(*widget, 1);
        at2 = paintAt(*widget, 2);
    }

    QRect pixels(const gui::Element& element) const { return gui::qt::pixelRect(element.paintedArea()); }

    QImage at1;
    QImage at2;
};

TEST_F(HiDpiTest, EveryPictureIsTwoByTwoBlocksOfPureBlackAndWhite)
{
    std::vector<std::pair<std::string, const gui::Picture*>> pictures { { "ImBonus", &form1->ImBonus } };
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 5; ++column)
            pictures.emplace_back("Im" + std::to_string(row) + std::to_string(column), &form1->Im(row, column));
    }
    for (const auto& [name, picture] : pictures) {
        SCOPED_TRACE(name);
        const QRect area = pixels(*picture);
        ASSERT_FALSE(area.isEmpty());
        int white = 0;
        int neitherBlackNorWhite = 0;
        int mismatches = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const std::uint32_t shown = rgbAt(at2, 2 * x + dx, 2 * y + dy);
                        white += shown == kWhite;
                        neitherBlackNorWhite += shown != kWhite && shown != kBlack;
                    }
                }
                mismatches += blockMismatches(at1, at2, x, y);
            }
        }
        EXPECT_GT(white, 4 * 50) << "the figure shows";
        EXPECT_EQ(neitherBlackNorWhite, 0) << "no smoothed edge pixels";
        EXPECT_EQ(mismatches, 0) << "each picture pixel becomes a whole 2 x 2 block, not shifted";
    }
}

TEST_F(HiDpiTest, OutsideTheTextEveryLogicalPixelIsATwoByTwoBlock)
{
    // Ground, walls, cannons, shots, the black background: all hard-edged. Text alone is drawn
    // anew at the higher resolution, so the labels are left out here.
    QRegion text;
    for (const gui::Label* label : { &form1->lbl1, &form1->lbl2, &form1->lblS1, &form1->lblS2 })
        text += pixels(*label);
    int mismatches = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < at1.height(); ++y) {
        for (int x = 0; x < at1.width(); ++x) {
            if (text.contains(QPoint(x, y)) || blockMismatches(at1, at2, x, y) == 0)
                continue;
            if (mismatches++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(mismatches, 0) << "first at logical pixel (" << first.x() << ", " << first.y() << ")";
}

TEST_F(HiDpiTest, TextIsDrawnAtTheDeviceResolutionNotEnlarged)
{
    // An enlarged low-resolution text would show only uniform 2 x 2 blocks; text drawn for the
    // device has ink edges that fall inside a block.
    for (const gui::Label* label : { &form1->lbl1, &form1->lbl2 }) {
        SCOPED_TRACE(label->name());
        const QRect area = pixels(*label);
        int ink = 0;
        int splitBlocks = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const std::uint32_t corner = rgbAt(at2, 2 * x, 2 * y);
                bool split = false;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const std::uint32_t shown = rgbAt(at2, 2 * x + dx, 2 * y + dy);
                        ink += qGray(shown) > 128;
                        split = split || shown != corner;
                    }
                }
                splitBlocks += split;
            }
        }
        EXPECT_GT(ink, 4 * 20) << "the caption shows";
        EXPECT_GT(splitBlocks, 20) << "the glyphs are shaped for device pixels";
    }
}

} // namespace
