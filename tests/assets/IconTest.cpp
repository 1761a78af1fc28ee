/*
 * Checks the program's two icon files against what their pictures must show. The window icon is
 * parsed afresh for each test, and its images are picked by width and depth with find, either
 * directly or through forEachImage, which runs a test's lambda on each row of the icons table. The
 * tests go from the directory and header fields to the mask, the colours, the outline and shadow,
 * and the perspective of the page. The last test then takes the window icon's drawings as the
 * reference for the program file's icon.
 */
#include "ByteReader.h"
#include "IcoFile.h"
#include "PointText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t cyan = 0x00FFFF;
constexpr std::uint32_t grey = 0x808080;

// The table of these rows drives most tests: size and bitsPerPixel select the image, and colours
// decides which picture rules apply, since the 2-colour image has neither cyan nor grey.
struct IconCase {
    const char* name;
    int size;
    int bitsPerPixel;
    int colours;
};

const IconCase icons[] = {
    {"32 x 32, 2 colours", 32, 1, 2},
    {"32 x 32, 16 colours", 32, 4, 16},
    {"16 x 16, 16 colours", 16, 4, 16},
};

IcoFile loadIcon()
{
    return IcoFile::parse(ByteReader::readFile(std::string(VORMEX_SOURCE_DIR) + "/assets/vormex.ico"));
}

// Returns null when no image matches. A second match adds a failure but does not stop the search,
// and the later image is returned. The pointer leads into ico.images, so the IcoFile must outlive
// it and stay unchanged.
const IcoImage* find(const IcoFile& ico, int size, int bitsPerPixel)
{
    const IcoImage* found = nullptr;
    for (const IcoImage& image : ico.images) {
        if (image.entryWidth == size && image.entryBitsPerPixel == bitsPerPixel) {
            if (found)
                ADD_FAILURE() << "two " << size << " x " << size << " images of " << bitsPerPixel << " bits";
            found = &image;
        }
    }
    return found;
}

// Runs `check(icon, raster)` on each image that the icon must hold, the image named in any failure;
// a row whose image is missing or of the wrong width fails before its check.
template <typename Check>
void forEachImage(Check check)
{
    const IcoFile ico = loadIcon();
    for (const IconCase& icon : icons) {
        SCOPED_TRACE(icon.name);
        const IcoImage* image = find(ico, icon.size, icon.bitsPerPixel);
        // A fatal assertion returns from this helper, so the remaining rows are not visited. One
        // inside check leaves only the lambda, and the loop goes on with the next image.
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->raster.width, icon.size);
        check(icon, image->raster);
    }
}

TEST(ProgramIcon, HoldsOneImageOfEachSizeAndDepth)
{
    const IcoFile ico = loadIcon();
    EXPECT_EQ(ico.reserved, 0);
    EXPECT_EQ(ico.type, 1) << "1 marks an icon, 2 a cursor";
    // Together with the lookups below, which report duplicates, the equal count rules out any
    // extra image of another size or depth.
    EXPECT_EQ(ico.images.size(), std::size(icons));
    for (const IconCase& icon : icons) {
        SCOPED_TRACE(icon.name);
        const IcoImage* image = find(ico, icon.size, icon.bitsPerPixel);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->entryHeight, icon.size);
        EXPECT_EQ(image->entryColours, icon.colours);
        EXPECT_EQ(image->entryPlanes, 1);
        EXPECT_EQ(image->infoSize, 40u);
        EXPECT_EQ(image->width, icon.size);
        EXPECT_EQ(image->height, 2 * icon.size) << "the height counts the colour bits and the mask";
        EXPECT_EQ(image->bitsPerPixel, icon.bitsPerPixel);
        EXPECT_EQ(image->compression, 0u);
        EXPECT_EQ(image->raster.width, icon.size);
        EXPECT_EQ(image->raster.height, icon.size);
    }
}

TEST(ProgramIcon, MaskLeavesTheCornersTransparentAndTheWindowOpaque)
{
    forEachImage([](const IconCase& icon, const Raster& r) {
        const int last = icon.size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            SCOPED_TRACE(pointText(x, y));
            EXPECT_TRUE(r.transparent(x, y));
        }
        // The centre pixel, (16, 16) or (8, 8), must lie on the white page in both sizes of the
        // picture.
        const int middle = icon.size / 2;
        EXPECT_FALSE(r.transparent(middle, middle));
        EXPECT_EQ(r.rgb(middle, middle), white) << "the page";
        // Under a set mask bit the colour must be black, or it would tint the background.
        for (int y = 0; y < icon.size; ++y)
            for (int x = 0; x < icon.size; ++x)
                if (r.transparent(x, y) && r.rgb(x, y) != black)
                    ADD_FAILURE() << "colour under the mask at " << pointText(x, y);
    });
}

TEST(ProgramIcon, ImagesUseOnlyTheColoursOfTheWindowPicture)
{
    forEachImage([](const IconCase& icon, const Raster& r) {
        const std::set<std::uint32_t> allowed = icon.colours == 2 ? std::set{black, white}
                                                                  : std::set{black, white, cyan, grey};
        std::set<std::uint32_t> used;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (!r.transparent(x, y))
                    used.insert(r.rgb(x, y));
        // Comparing whole sets works both ways: a stray colour fails, and so does an expected
        // colour that no opaque pixel uses.
        EXPECT_EQ(used, allowed);
    });
}

// Across the middle row from the right and up the middle column from the bottom: transparent,
// then the shadow, the black outline and the white page.
TEST(ProgramIcon, PageHasAnOutlineAndAShadowAtTheLowerRight)
{
    forEachImage([](const IconCase& icon, const Raster& r) {
        const std::uint32_t shadow = icon.colours == 2 ? black : grey;
        const int middle = icon.size / 2;
        for (const bool acrossTheRow : {true, false}) {
            SCOPED_TRACE(acrossTheRow ? "middle row, from the right" : "middle column, from the bottom");
            // Maps a step to a pixel, counted from the right or the bottom edge: in a 32-pixel
            // image step 0 is (31, 16) along the row and (16, 31) along the column.
            auto pixel = [&](int i) {
                return acrossTheRow ? std::pair{icon.size - 1 - i, middle} : std::pair{middle, icon.size - 1 - i};
            };
            int i = 0;
            // Skips the transparent margin. The bound comes first, so a line that is transparent
            // throughout ends the loop with i == icon.size and leaves seen empty.
            while (i < icon.size && r.transparent(pixel(i).first, pixel(i).second))
                ++i;
            // Holds the colours in order with runs merged: grey, grey, black, white, white becomes
            // grey, black, white. The thickness of shadow and outline therefore does not matter,
            // only their sequence.
            std::vector<std::uint32_t> seen;
            for (; i < icon.size; ++i) {
                const auto [x, y] = pixel(i);
                if (seen.empty() || seen.back() != r.rgb(x, y))
                    seen.push_back(r.rgb(x, y));
            }
            // Must be fatal, since the entries are indexed below.
            ASSERT_GE(seen.size(), 2u);
            if (icon.colours == 2) {
                // The shadow and the outline are both black there.
                EXPECT_EQ(seen[0], shadow);
                EXPECT_EQ(seen[1], white);
            } else {
                ASSERT_GE(seen.size(), 3u);
                EXPECT_EQ(seen[0], shadow);
                EXPECT_EQ(seen[1], black);
                EXPECT_EQ(seen[2], white);
            }
        }
    });
}

TEST(ProgramIcon, SixteenColourImagesShowATitleStripAndPerspective)
{
    forEachImage([](const IconCase& icon, const Raster& r) {
        // Leaves only the lambda, so the 2-colour image is passed over and the loop continues.
        if (icon.colours != 16)
            return;
        int cyanPixels = 0;
        // Start values outside the image on the wrong sides, so the first page pixel sets both. If
        // there is none, left stays above right and the assertion further down fails.
        int left = icon.size, right = -1;
        for (int y = 0; y < icon.size; ++y) {
            for (int x = 0; x < icon.size; ++x) {
                if (r.transparent(x, y))
                    continue;
                const std::uint32_t c = r.rgb(x, y);
                if (c == cyan) {
                    ++cyanPixels;
                    // Written as a product to avoid rounding: for 32 pixels the rows 0 to 10 pass
                    // (3 * 10 = 30), for 16 pixels the rows 0 to 5.
                    EXPECT_LT(3 * y, icon.size) << "title strip pixel below the upper third at " << pointText(x, y);
                }
                if (c == grey) {
                    // Only the upper left quarter is forbidden to the shadow; it may run along the
                    // right half or the lower half.
                    EXPECT_TRUE(x >= icon.size / 2 || y >= icon.size / 2) << "shadow at the upper left at " << pointText(x, y);
                }
                // Everything opaque but the shadow counts as the page, outline and title strip
                // included, so left and right end up as the page's outermost columns.
                if (c != grey) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // At least as many pixels as one full row of the image holds.
        EXPECT_GE(cyanPixels, icon.size) << "no title strip to speak of";
        // Seen in perspective, the page's near edge is taller than its far edge.
        auto pageHeight = [&](int x) {
            int h = 0;
            // Counts the page pixels of one column by adding each condition as 0 or 1.
            for (int y = 0; y < icon.size; ++y)
                h += !r.transparent(x, y) && r.rgb(x, y) != grey;
            return h;
        };
        ASSERT_LT(left, right);
        // Only a difference is demanded; which side is the near one is left open.
        EXPECT_NE(pageHeight(left), pageHeight(right));
    });
}

TEST(ProgramIcon, TwoColourImageIsTheSixteenColourPictureInBlackAndWhite)
{
    const IcoFile ico = loadIcon();
    const IcoImage* mono = find(ico, 32, 1);
    const IcoImage* colour = find(ico, 32, 4);
    ASSERT_NE(mono, nullptr);
    ASSERT_NE(colour, nullptr);
    ASSERT_EQ(mono->raster.width, 32);
    ASSERT_EQ(colour->raster.width, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            SCOPED_TRACE(pointText(x, y));
            ASSERT_EQ(mono->raster.transparent(x, y), colour->raster.transparent(x, y));
            if (!colour->raster.transparent(x, y)) {
                // Compares whiteness, not colour: cyan, grey and black of the 16-colour picture
                // must all be something other than white here. The colour under transparent pixels
                // is not compared.
                ASSERT_EQ(mono->raster.rgb(x, y) == white, colour->raster.rgb(x, y) == white);
            }
        }
    }
}

// The Windows program file's icon, for Explorer's views from the small list (16) to the extra large
// one (256): the window icon's two drawings, the 48 and 256 pixel images made of whole blocks of
// them (3 x 3 and 8 x 8 pixels), every pixel the same, transparency included.
struct FileIconCase {
    int size;
    int drawing; // the window icon's image it is made from
};

const FileIconCase fileIcons[] = { { 16, 16 }, { 32, 32 }, { 48, 16 }, { 256, 32 } };

TEST(ProgramFileIcon, HoldsTheWindowIconsDrawingsAtEveryExplorerSize)
{
    const IcoFile window = loadIcon();
    const IcoFile file
        = IcoFile::parse(ByteReader::readFile(std::string(VORMEX_SOURCE_DIR) + "/assets/vormex-file.ico"));
    EXPECT_EQ(file.type, 1);
    EXPECT_EQ(file.images.size(), std::size(fileIcons));
    for (const FileIconCase& icon : fileIcons) {
        SCOPED_TRACE(icon.size);
        // The lookup for 256 works because the parser turns the directory's width byte 0 into 256.
        const IcoImage* image = find(file, icon.size, 4);
        const IcoImage* drawing = find(window, icon.drawing, 4);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(image->raster.width, icon.size);
        ASSERT_EQ(image->raster.height, icon.size);
        // The table's sizes divide evenly: 48 / 16 = 3 and 256 / 32 = 8. In the 48-pixel image,
        // pixel (47, 5) is then checked against (15, 1) of the drawing.
        const int block = icon.size / icon.drawing;
        for (int y = 0; y < icon.size; ++y) {
            for (int x = 0; x < icon.size; ++x) {
                SCOPED_TRACE(pointText(x, y));
                const int dx = x / block;
                const int dy = y / block;
                ASSERT_EQ(image->raster.transparent(x, y), drawing->raster.transparent(dx, dy));
                if (!drawing->raster.transparent(dx, dy)) {
                    ASSERT_EQ(image->raster.rgb(x, y), drawing->raster.rgb(dx, dy));
                }
            }
        }
    }
}

} // namespace
