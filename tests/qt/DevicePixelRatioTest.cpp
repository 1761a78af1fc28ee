#include "QtFixture.h"

#include <QGuiApplication>

namespace {

// Run by ctest a second time with QT_SCALE_FACTOR=2: the pictures must stay crisp, each picture
// pixel becoming a whole block of device pixels of its own colour.
class DevicePixelRatioTest : public QtGameFixture { };

TEST_F(DevicePixelRatioTest, PicturesStayCrispAtEveryDevicePixelRatio)
{
    const QImage sprite(QStringLiteral(":/assets/invader1.bmp"));
    if (sprite.isNull())
        GTEST_SKIP() << "invader1.bmp is not among the compiled-in pictures yet";
    startGame(1);
    const QPixmap grabbed = widget->grab();
    const QImage image = grabbed.toImage();
    const int ratio = int(grabbed.devicePixelRatio());
    ASSERT_GE(ratio, 1);
    ASSERT_DOUBLE_EQ(grabbed.devicePixelRatio(), double(ratio)) << "a whole ratio, so that blocks are whole";
    // Im11's rectangle: 38 × 26 logical pixels from (201, 67).
    int mismatches = 0;
    for (int y = 0; y < 26 * ratio; ++y) {
        for (int x = 0; x < 38 * ratio; ++x) {
            const std::uint32_t wanted = QColor(sprite.pixel(x / ratio, y / ratio)).rgb() & 0xFFFFFF;
            mismatches += rgbAt(image, 201 * ratio + x, 67 * ratio + y) != wanted;
        }
    }
    EXPECT_EQ(mismatches, 0) << "at a device pixel ratio of " << ratio;
}

} // namespace
