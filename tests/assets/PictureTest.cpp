/*
 * Checks the game's bitmaps against a table of their sizes, figure boxes, play rectangles and
 * enclosed holes. One test reads the file headers and the byte count; the others receive the
 * decoded raster through forEachPicture and look only at its pixels. They treat a pixel as either
 * white figure or background, which the test for pure black and white backs up. The holes are
 * found by a flood fill over the background.
 */
#include "BmpFile.h"
#include "ByteReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
// A twip is 1/1440 inch, so at 96 dpi a pixel measures 1440 / 96 = 15 of them.
constexpr int twipsPerPixel = 15;

// How strictly the holes are measured: square asks for equal sides, wide for a width of at least
// twice the height, both without gaps in the box; with any, only the number of holes counts.
enum class HoleShape { square, wide, any };

// The expected values for one bitmap. The figure's box is in pixels and the play rectangle in
// twips, so the two can be compared only after scaling by twipsPerPixel.
struct PictureCase {
    const char* file;
    int width;
    int height;
    // The white figure's bounding box, pixels from the top-left, inclusive.
    int left;
    int top;
    int right;
    int bottom;
    // The picture element's rectangle during play, from the picture's top-left corner.
    int playWidthTwips;
    int playHeightTwips;
    // Black areas enclosed by the figure: eyes, windows, gaps between crossed tentacles.
    int holes;
    HoleShape holeShape;
};

const PictureCase pictures[] = {
    {"invader1.bmp", 40, 28, 1, 1, 35, 24, 560, 400, 2, HoleShape::square},
    {"invader2.bmp", 42, 31, 2, 1, 34, 24, 560, 400, 2, HoleShape::square},
    {"invader3.bmp", 43, 31, 2, 1, 37, 24, 585, 400, 2, HoleShape::wide},
    // Two eyes, and the three gaps where the tentacles cross.
    {"invader4.bmp", 42, 42, 1, 1, 24, 24, 405, 400, 5, HoleShape::any},
    {"bonus.bmp", 49, 27, 2, 2, 45, 20, 720, 350, 4, HoleShape::square},
};

std::string pathOf(const char* file) { return std::string(VORMEX_SOURCE_DIR) + "/assets/" + file; }

BmpFile load(const PictureCase& picture)
{
    return BmpFile::parse(ByteReader::readFile(pathOf(picture.file)));
}

bool isWhite(const Raster& r, int x, int y) { return r.rgb(x, y) == white; }

// Runs `check(picture, raster)` on each picture, the file named in any failure; a picture of the
// wrong width fails before its check.
template <typename Check>
void forEachPicture(Check check)
{
    for (const PictureCase& picture : pictures) {
        SCOPED_TRACE(picture.file);
        const Raster r = load(picture).raster;
        ASSERT_EQ(r.width, picture.width);
        check(picture, r);
    }
}

// Edges are inclusive, so a single pixel has left == right and a width of right - left + 1 = 1.
struct Box {
    int left, top, right, bottom, pixels;
};

// The black areas that cannot reach the picture's border through black (4-connected) pixels.
std::vector<Box> enclosedBlackAreas(const Raster& r)
{
    // The number of the area each pixel belongs to, -1 while it has none. It also serves as the
    // visited mark, so the scan starts a new fill only at a background pixel that no earlier fill
    // reached.
    std::vector<int> area(r.argb.size(), -1);
    std::vector<Box> boxes;
    std::vector<bool> open;
    for (int y0 = 0; y0 < r.height; ++y0) {
        for (int x0 = 0; x0 < r.width; ++x0) {
            if (isWhite(r, x0, y0) || area[y0 * r.width + x0] >= 0)
                continue;
            // The number is the index the box will get below. One push to boxes and one to open
            // for each fill keep the two lists in step.
            const int id = static_cast<int>(boxes.size());
            Box box{x0, y0, x0, y0, 0};
            bool reachesBorder = false;
            // An explicit stack instead of recursion, so the large background area does not deepen
            // the call stack.
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            area[y0 * r.width + x0] = id;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                ++box.pixels;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y),
                       box.pixels};
                // One pixel on the edge is enough to make the whole area open. The fill still runs
                // to its end, or the rest would be taken for a new, enclosed area.
                reachesBorder = reachesBorder || x == 0 || y == 0 || x == r.width - 1 || y == r.height - 1;
                const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (const auto& [nx, ny] : next) {
                    // The range tests must come first, since the later operands index the raster
                    // and the area list with nx and ny.
                    if (nx < 0 || ny < 0 || nx >= r.width || ny >= r.height || isWhite(r, nx, ny)
                        || area[ny * r.width + nx] >= 0)
                        continue;
                    // Marked when pushed, not when popped; otherwise a pixel with several
                    // neighbours in the fill could be stacked more than once and counted twice in
                    // box.pixels.
                    area[ny * r.width + nx] = id;
                    todo.push_back({nx, ny});
                }
            }
            boxes.push_back(box);
            open.push_back(reachesBorder);
        }
    }
    std::vector<Box> holes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!open[i])
            holes.push_back(boxes[i]);
    return holes;
}

TEST(Pictures, AreUncompressed24BitBitmapsStoredBottomUpAt96Dpi)
{
    for (const PictureCase& picture : pictures) {
        SCOPED_TRACE(picture.file);
        const std::vector<std::uint8_t> bytes = ByteReader::readFile(pathOf(picture.file));
        const BmpFile bmp = BmpFile::parse(bytes);
        EXPECT_EQ(bmp.width, picture.width);
        EXPECT_EQ(bmp.height, picture.height); // positive: bottom-up
        EXPECT_EQ(bmp.infoSize, 40u);
        EXPECT_EQ(bmp.planes, 1);
        EXPECT_EQ(bmp.bitsPerPixel, 24);
        EXPECT_EQ(bmp.compression, 0u);
        // 96 dots per inch are 96 / 0.0254 = 3779.5 pixels per metre, rounded up.
        EXPECT_EQ(bmp.xPixelsPerMetre, 3780);
        EXPECT_EQ(bmp.yPixelsPerMetre, 3780);
        EXPECT_EQ(bmp.fileSize, bytes.size());
        EXPECT_EQ(bmp.pixelOffset, 54u);
        // For a width of 43 pixels a row has 129 bytes and is padded to 132, so 31 rows and the 54
        // header bytes make 4146.
        const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(bytes.size(), 54 + stride * picture.height) << "rows must be padded to 4 bytes";
    }
}

TEST(Pictures, HoldOnlyPureBlackAndPureWhite)
{
    forEachPicture([](const PictureCase&, const Raster& r) {
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (r.rgb(x, y) != black && r.rgb(x, y) != white)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is #" << std::hex << r.rgb(x, y);
    });
}

TEST(Pictures, WhiteFigureFillsExactlyItsBox)
{
    forEachPicture([](const PictureCase& picture, const Raster& r) {
        // Starts inside out, so the first white pixel sets all four edges. A picture without white
        // keeps -1 on the right and fails the comparison.
        Box box{r.width, r.height, -1, -1, 0};
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (isWhite(r, x, y))
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                           std::max(box.bottom, y), box.pixels + 1};
        EXPECT_EQ(box.left, picture.left);
        EXPECT_EQ(box.top, picture.top);
        EXPECT_EQ(box.right, picture.right);
        EXPECT_EQ(box.bottom, picture.bottom);
    });
}

// The play rectangle crops the picture; no white pixel may be cut, not even in part.
TEST(Pictures, PlayRectangleCropsOnlyBlackMargin)
{
    forEachPicture([](const PictureCase& picture, const Raster& r) {
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (isWhite(r, x, y)
                    && ((x + 1) * twipsPerPixel > picture.playWidthTwips
                        || (y + 1) * twipsPerPixel > picture.playHeightTwips))
                    ADD_FAILURE() << "white pixel (" << x << ", " << y << ") is cut off by the "
                                  << picture.playWidthTwips << " x " << picture.playHeightTwips << " rectangle";
    });
}

// The figures are drawn in blocks: a lone white pixel or a one-pixel stroke is a drawing slip.
TEST(Pictures, AreDrawnInBlocksWithoutThinStrokes)
{
    forEachPicture([](const PictureCase&, const Raster& r) {
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                if (!isWhite(r, x, y))
                    continue;
                // Only the first pixel of a white run is tested for a white successor, so a run of
                // one is reported once and longer runs pass. Rows and columns are judged
                // separately, and the picture's edge ends a run.
                const bool startsRow = x == 0 || !isWhite(r, x - 1, y);
                const bool startsColumn = y == 0 || !isWhite(r, x, y - 1);
                if (startsRow && (x + 1 >= r.width || !isWhite(r, x + 1, y)))
                    ADD_FAILURE() << "one pixel wide at (" << x << ", " << y << ")";
                if (startsColumn && (y + 1 >= r.height || !isWhite(r, x, y + 1)))
                    ADD_FAILURE() << "one pixel high at (" << x << ", " << y << ")";
            }
        }
    });
}

TEST(Pictures, FiguresAreMirrorSymmetric)
{
    forEachPicture([](const PictureCase& picture, const Raster& r) {
        for (int y = picture.top; y <= picture.bottom; ++y)
            for (int x = picture.left; x <= picture.right; ++x)
                if (isWhite(r, x, y) != isWhite(r, picture.left + picture.right - x, y))
                    ADD_FAILURE() << "(" << x << ", " << y << ") differs from its mirror image";
    });
}

TEST(Pictures, FiguresHaveTheirEyesOrWindows)
{
    forEachPicture([](const PictureCase& picture, const Raster& r) {
        const std::vector<Box> holes = enclosedBlackAreas(r);
        EXPECT_EQ(static_cast<int>(holes.size()), picture.holes);
        for (const Box& hole : holes) {
            const int width = hole.right - hole.left + 1;
            const int height = hole.bottom - hole.top + 1;
            SCOPED_TRACE("hole at (" + std::to_string(hole.left) + ", " + std::to_string(hole.top) + ")");
            if (picture.holeShape == HoleShape::square) {
                EXPECT_EQ(width, height);
                // Equal counts mean that the hole fills its bounding box, so a round or ragged
                // hole with equal sides still fails.
                EXPECT_EQ(hole.pixels, width * height);
            } else if (picture.holeShape == HoleShape::wide) {
                EXPECT_GE(width, 2 * height);
                EXPECT_EQ(hole.pixels, width * height);
            }
        }
    });
}

} // namespace
