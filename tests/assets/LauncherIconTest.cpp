/*
 * Checks that the launcher icon is one 16 x 16 pixel drawing in all its forms. The 16-pixel PNG
 * serves as the reference: the larger PNGs must be whole-factor enlargements of it, and the SVG
 * must paint the same pixels. What the drawing shows is tested separately, by finding the sprite
 * of a game bitmap in it and measuring the white and cyan shapes outside that sprite. Where a
 * converter is configured at build time, the SVG is also rendered at several sizes and compared.
 */
#include "BmpFile.h"
#include "ByteReader.h"
#include "PngFile.h"
#include "PointText.h"
#include "SvgFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

// The launcher icon of the desktop theme (menus, docks, app grids), as opposed to the caption-bar
// icon in assets/vormex.ico: one pixel drawing, the octopus of the formation over the cannon.
namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t cannonCyan = 0x80FFFF;
constexpr int drawingSize = 16;

std::string themePath(const std::string& folder, const std::string& file)
{
    return std::string(VORMEX_SOURCE_DIR) + "/packaging/icons/hicolor/" + folder + "/apps/" + file;
}

// The size names the folder twice over: 48 leads to the folder 48x48.
std::string themePng(int size)
{
    return themePath(std::to_string(size) + "x" + std::to_string(size), "vormex-invaders.png");
}

// The same drawing at every size: the desktop theme's, and the web page's (named by its manifest).
struct IconFile {
    std::string path;
    int size;
};
const std::vector<IconFile> launcherPngs = {
    {themePng(16), 16}, {themePng(32), 32}, {themePng(48), 48}, {themePng(64), 64}, {themePng(128), 128},
    {themePng(256), 256},
    {std::string(VORMEX_SOURCE_DIR) + "/packaging/web/vormex-invaders-192.png", 192},
    {std::string(VORMEX_SOURCE_DIR) + "/packaging/web/vormex-invaders-512.png", 512},
};

PngFile loadPng(const std::string& path) { return PngFile::parse(ByteReader::readFile(path)); }

PngFile loadPng(int size) { return loadPng(themePng(size)); }

std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Same colour, or both transparent whatever colour they carry.
bool samePixel(const Raster& a, int ax, int ay, const Raster& b, int bx, int by)
{
    // If just one of the two is transparent the && yields false, so a hole in one picture never
    // matches a solid pixel in the other.
    if (a.transparent(ax, ay) || b.transparent(bx, by))
        return a.transparent(ax, ay) && b.transparent(bx, by);
    return a.at(ax, ay) == b.at(bx, by);
}

// Every pixel of `image` is the pixel of the drawing under it, the drawing stretched by a whole
// factor: no smoothing, no pixel of a colour between two blocks.
void expectDrawingScaledUp(const Raster& image, const Raster& drawing)
{
    // The assertions and FAIL leave only this function. A caller goes on with its next image, and
    // at most one differing pixel is reported for each call.
    ASSERT_EQ(image.width, image.height);
    ASSERT_EQ(image.width % drawing.width, 0) << "not a whole multiple of the drawing";
    // Integer division finds the block under a pixel: at 192 pixels the factor is 12, and pixel
    // (100, 30) belongs to the drawing's pixel (8, 2).
    const int factor = image.width / drawing.width;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (!samePixel(image, x, y, drawing, x / factor, y / factor))
                FAIL() << "pixel " << pointText(x, y) << " is " << std::hex << image.at(x, y) << ", the drawing's block "
                       << pointText(x / factor, y / factor) << " is " << drawing.at(x / factor, y / factor);
}

TEST(LauncherIcon, EverySizeIsTheDrawingScaledByWholePixels)
{
    // The reference is itself the first file of the list. In that round the comparison holds
    // trivially, and the format and alpha checks are what counts.
    const Raster drawing = loadPng(drawingSize).raster;
    ASSERT_EQ(drawing.width, drawingSize);
    for (const auto& [path, size] : launcherPngs) {
        SCOPED_TRACE(path);
        const PngFile png = loadPng(path);
        EXPECT_EQ(png.width, static_cast<std::uint32_t>(size));
        EXPECT_EQ(png.height, static_cast<std::uint32_t>(size));
        EXPECT_EQ(png.bitDepth, 8);
        EXPECT_EQ(png.colourType, 6) << "RGBA";
        EXPECT_EQ(png.interlace, 0);
        ASSERT_EQ(png.raster.width, size);
        // Alpha must be all or nothing. samePixel ignores the colour only of transparent pixels,
        // so this check is what names a soft edge as such.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_TRUE(png.raster.alpha(x, y) == 0 || png.raster.alpha(x, y) == 255)
                    << "a partly transparent pixel at " << pointText(x, y);
        expectDrawingScaledUp(png.raster, drawing);
    }
}

// The third row's sprite read back as its blocks: true where a 3 x 3 block is white.
std::vector<std::vector<bool>> octopusBlocks()
{
    // The sprite covers 12 * 3 = 36 columns from 2 to 37 and 8 * 3 = 24 rows from 1 to 24. If the
    // bitmap's figure moves or changes its block size, these numbers must follow.
    constexpr int left = 2, top = 1, block = 3, columns = 12, rows = 8;
    const Raster r = BmpFile::parse(ByteReader::readFile(std::string(VORMEX_SOURCE_DIR) + "/assets/invader3.bmp")).raster;
    std::vector<std::vector<bool>> blocks(rows, std::vector<bool>(columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x = left + column * block, y = top + row * block;
            // The block's top-left pixel decides its value; the loops below then require all nine
            // pixels to agree, so a misplaced grid shows up as failures instead of a wrong sprite.
            blocks[row][column] = r.rgb(x, y) == white;
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx)
                    EXPECT_EQ(r.rgb(x + dx, y + dy) == white, blocks[row][column]) << "block " << pointText(column, row);
        }
    }
    return blocks;
}

// The bounding box of the pixels added so far, edges inclusive. It starts inside out, so the first
// add sets all four edges; left and top start at drawingSize, which makes it fit only for pixels
// of the drawing.
struct Box {
    int left = drawingSize, top = drawingSize, right = -1, bottom = -1;
    int pixels = 0;
    void add(int x, int y)
    {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        ++pixels;
    }
    // True when the pixels fill their box without gaps, provided each was added once: a box 5 wide
    // and 2 high needs 10. An empty box gives (-16) * (-16) = 256 against 0 pixels, so it is not
    // filled.
    bool filled() const { return pixels == (right - left + 1) * (bottom - top + 1); }
    // Twice the centre keeps to whole numbers: columns 7 to 8 give 15, where the centre itself
    // would be 7.5.
    int doubleCentre() const { return left + right; }
};

TEST(LauncherIcon, ShowsTheOctopusOverTheCannonAndItsShotOnABlackTile)
{
    const Raster d = loadPng(drawingSize).raster;
    ASSERT_EQ(d.width, drawingSize);
    const int last = drawingSize - 1;
    std::set<std::pair<int, int>> corners{{0, 0}, {last, 0}, {0, last}, {last, last}};
    for (int y = 0; y < drawingSize; ++y) {
        for (int x = 0; x < drawingSize; ++x) {
            SCOPED_TRACE(pointText(x, y));
            // Equality tests both directions at once: the four corners must be transparent, and no
            // other pixel may be.
            ASSERT_EQ(d.transparent(x, y), corners.count({x, y}) == 1) << "the tile is opaque but for its corners";
            if (!d.transparent(x, y)) {
                ASSERT_TRUE(d.rgb(x, y) == black || d.rgb(x, y) == white || d.rgb(x, y) == cannonCyan)
                    << std::hex << d.rgb(x, y);
            }
        }
    }

    // The sprite stands on the tile once, block for block.
    const auto blocks = octopusBlocks();
    const int rows = int(blocks.size()), columns = int(blocks[0].size());
    std::vector<std::pair<int, int>> found;
    // Tries each position where the whole sprite fits: with 8 rows and 12 columns, top runs from 0
    // to 8 and left from 0 to 4.
    for (int top = 0; top + rows <= drawingSize; ++top) {
        for (int left = 0; left + columns <= drawingSize; ++left) {
            bool same = true;
            for (int row = 0; row < rows && same; ++row)
                for (int column = 0; column < columns && same; ++column)
                    same = (d.rgb(left + column, top + row) == white) == blocks[row][column];
            if (same)
                found.emplace_back(left, top);
        }
    }
    ASSERT_EQ(found.size(), 1u) << "the octopus is not on the icon exactly once";
    const auto [left, top] = found[0];
    // With 12 columns on 16 pixels this holds only for left = 2, which leaves two columns free on
    // either side.
    EXPECT_EQ(2 * left + columns, drawingSize) << "the octopus is not centred";

    // Outside the sprite: white is the shot, cyan the cannon, the rest black.
    Box shot, cannon;
    for (int y = 0; y < drawingSize; ++y) {
        for (int x = 0; x < drawingSize; ++x) {
            // The sprite is white like the shot, so its rectangle has to be left out when the
            // shot's pixels are gathered.
            const bool inSprite = x >= left && x < left + columns && y >= top && y < top + rows;
            if (!d.transparent(x, y) && d.rgb(x, y) == white && !inSprite)
                shot.add(x, y);
            if (!d.transparent(x, y) && d.rgb(x, y) == cannonCyan)
                cannon.add(x, y);
        }
    }
    ASSERT_GT(shot.pixels, 0) << "no shot";
    ASSERT_GT(cannon.pixels, 0) << "no cannon";
    EXPECT_TRUE(shot.filled());
    EXPECT_TRUE(cannon.filled());
    EXPECT_GT(shot.bottom - shot.top, shot.right - shot.left) << "the shot is a vertical line";
    EXPECT_GT(cannon.right - cannon.left, cannon.bottom - cannon.top) << "the cannon is wider than high";
    // The right side is the sprite's first plus last column: with left = 2 it is 2 + 13 = 15, in
    // the same doubled units as doubleCentre.
    EXPECT_EQ(shot.doubleCentre(), 2 * left + columns - 1) << "the shot is not under the octopus' middle";
    EXPECT_EQ(cannon.doubleCentre(), shot.doubleCentre()) << "the shot does not leave the cannon's middle";
    EXPECT_LT(top + rows - 1, shot.top) << "the shot is not below the octopus";
    // Asks for at least one free row: a shot ending in row 10 needs a cannon starting at row 12 or
    // lower down.
    EXPECT_LT(shot.bottom + 1, cannon.top) << "the shot is not above the cannon, with a gap";
    EXPECT_LT(cannon.bottom, last) << "the cannon touches the tile's edge";
}

TEST(LauncherIcon, ScalableIconIsTheSameDrawingInWholeUnitRectanglesWithCrispEdges)
{
    const SvgFile svg = SvgFile::parse(textOf(ByteReader::readFile(themePath("scalable", "vormex-invaders.svg"))));
    EXPECT_EQ(svg.shapeRendering, "crispEdges");
    EXPECT_EQ(svg.viewBox, "0 0 16 16");
    EXPECT_EQ(svg.width, svg.height);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(svg.others.empty()) << "something else than a rect: " << svg.others.front();
    ASSERT_FALSE(svg.rects.empty());
    // Painted at the drawing's own size, one viewBox unit to a pixel, so the comparison below
    // needs no scaling.
    const Raster painted = svg.paintWholeUnits(drawingSize);
    const Raster drawing = loadPng(drawingSize).raster;
    ASSERT_EQ(drawing.width, drawingSize);
    for (int y = 0; y < drawingSize; ++y)
        for (int x = 0; x < drawingSize; ++x)
            EXPECT_TRUE(samePixel(painted, x, y, drawing, x, y)) << pointText(x, y);
}

#ifdef VORMEX_RSVG_CONVERT
// Drawn by librsvg, as GNOME draws scalable icons: at a whole multiple the PNG of that size, in
// between still only whole blocks of the icon's colours, never a blend.
TEST(LauncherIcon, ScalableIconRendersWithoutSmoothing)
{
    const Raster drawing = loadPng(drawingSize).raster;
    // The alpha byte is set because these are compared with at(), which carries alpha, and not
    // with rgb().
    const std::set<std::uint32_t> colours{0xFF000000u | black, 0xFF000000u | white, 0xFF000000u | cannonCyan};
    // The process id keeps test processes that run at the same time out of each other's output.
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("vormex-launcher-icon-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // 24, 40 and 100 are no multiples of 16 and take the colour check at the end of the loop; the
    // others must equal the enlarged drawing.
    for (const int size : {16, 24, 40, 48, 64, 100, 128, 256}) {
        SCOPED_TRACE(std::to_string(size) + " px");
        const std::string out = (folder / (std::to_string(size) + ".png")).string();
        const std::string command = std::string(VORMEX_RSVG_CONVERT) + " -w " + std::to_string(size) + " -h "
            + std::to_string(size) + " -o " + out + " " + themePath("scalable", "vormex-invaders.svg");
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const PngFile png = PngFile::parse(ByteReader::readFile(out));
        ASSERT_EQ(png.raster.width, size);
        ASSERT_EQ(png.raster.height, size);
        if (size % drawingSize == 0) {
            expectDrawingScaledUp(png.raster, drawing);
            continue;
        }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (!png.raster.transparent(x, y) && !colours.count(png.raster.at(x, y)))
                    FAIL() << "a blended pixel " << std::hex << png.raster.at(x, y) << " at " << pointText(x, y);
    }
    std::filesystem::remove_all(folder);
}
#endif

} // namespace
