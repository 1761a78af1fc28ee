/*
 * Decodes a bitmap held in memory, first its header fields at their fixed offsets, then its pixels
 * into a top-down ARGB raster. All reads go through ByteReader.
 */
#include "BmpFile.h"

#include "ByteReader.h"

#include <cstdlib>
#include <stdexcept>

BmpFile BmpFile::parse(const std::vector<std::uint8_t>& bytes)
{
    const ByteReader in(bytes);
    if (in.u8(0) != 'B' || in.u8(1) != 'M')
        throw std::runtime_error("not a bitmap file");
    BmpFile bmp;
    bmp.fileSize = in.le32(2);
    bmp.pixelOffset = in.le32(10);
    bmp.infoSize = in.le32(14);
    bmp.width = in.le32s(18);
    bmp.height = in.le32s(22);
    bmp.planes = in.le16(26);
    bmp.bitsPerPixel = in.le16(28);
    bmp.compression = in.le32(30);
    bmp.xPixelsPerMetre = in.le32s(38);
    bmp.yPixelsPerMetre = in.le32s(42);
    // Other kinds of bitmap are not an error: the header fields are returned with the raster left
    // unfilled.
    if (bmp.bitsPerPixel != 24 || bmp.compression != 0 || bmp.width <= 0 || bmp.height == 0)
        return bmp;

    const int rows = std::abs(bmp.height);
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes (15 + 3) / 4 *
    // 4 = 16.
    const std::size_t stride = (static_cast<std::size_t>(bmp.width) * 3 + 3) / 4 * 4;
    bmp.raster.width = bmp.width;
    bmp.raster.height = rows;
    bmp.raster.argb.resize(static_cast<std::size_t>(bmp.width) * rows);
    for (int y = 0; y < rows; ++y) {
        // With height 3, stored bottom-up, y = 0 reads stored row 2.
        const int stored = bmp.height > 0 ? rows - 1 - y : y;
        const std::size_t line = bmp.pixelOffset + stride * stored;
        // The last row's padding must be there too: a file cut short by it is broken.
        in.u8(line + stride - 1);
        for (int x = 0; x < bmp.width; ++x) {
            const std::size_t at = line + 3 * static_cast<std::size_t>(x);
            // Pixels are stored blue, green, red; alpha is set to opaque.
            bmp.raster.argb[static_cast<std::size_t>(y) * bmp.width + x] =
                0xFF000000u | std::uint32_t{in.u8(at + 2)} << 16 | std::uint32_t{in.u8(at + 1)} << 8 | in.u8(at);
        }
    }
    return bmp;
}
