/*
 * Turns the bytes of an icon file into directory fields, bitmap headers and ARGB pixels.
 * IcoFile::parse walks the directory and hands the offset of each entry to parseImage, which
 * follows the entry to its bitmap and reads header, palette, colour rows and mask rows in that
 * order. The reads go through one ByteReader, so a field past the end of the file ends the whole
 * parse with an exception.
 */
#include "IcoFile.h"

#include "ByteReader.h"

#include <stdexcept>

namespace {

// Rows are padded to whole 32-bit words: 16 pixels of 1 bit take (16 + 31) / 32 * 4 = 4 bytes, 32
// pixels of 4 bits take 16.
std::size_t rowBytes(int width, int bits) { return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4; }

// A value of a packed row, most significant bits first.
unsigned packedValue(const ByteReader& in, std::size_t row, int x, int bits)
{
    const std::size_t bit = static_cast<std::size_t>(x) * bits;
    const std::uint8_t byte = in.u8(row + bit / 8);
    // For x = 2 at 4 bits, bit is 8, so the value is the high half of the row's byte 1: shift by 8
    // - 4 - 0 = 4, mask with 15.
    return (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

IcoImage parseImage(const ByteReader& in, std::size_t entry)
{
    IcoImage image;
    // A 0 in the directory's width, height or colour count stands for 256.
    image.entryWidth = in.u8(entry) == 0 ? 256 : in.u8(entry);
    image.entryHeight = in.u8(entry + 1) == 0 ? 256 : in.u8(entry + 1);
    image.entryColours = in.u8(entry + 2);
    image.entryPlanes = in.le16(entry + 4);
    image.entryBitsPerPixel = in.le16(entry + 6);
    image.entryBytes = in.le32(entry + 8);
    image.entryOffset = in.le32(entry + 12);
    // The subtraction runs only once the offset is known to fit, so it cannot wrap as the sum of
    // offset and length could.
    if (image.entryOffset > in.size() || image.entryBytes > in.size() - image.entryOffset)
        throw std::runtime_error("an icon image runs past the end of the file");

    const std::size_t at = image.entryOffset;
    image.infoSize = in.le32(at);
    image.width = in.le32s(at + 4);
    image.height = in.le32s(at + 8);
    image.bitsPerPixel = in.le16(at + 14);
    image.compression = in.le32(at + 16);
    image.paletteSize = in.le32(at + 32);
    const int bits = image.bitsPerPixel;
    // An image that is not decoded here still returns its header fields, with the raster left as
    // constructed, so a test can report what it found.
    if (image.compression != 0 || (bits != 1 && bits != 4 && bits != 8) || image.width <= 0 || image.height <= 0)
        return image;

    // A palette size of 0 means the full palette of the depth: 16 colours at 4 bits.
    const std::uint32_t colours = image.paletteSize != 0 ? image.paletteSize : 1u << bits;
    std::vector<std::uint32_t> palette;
    const std::size_t paletteAt = at + image.infoSize;
    for (std::uint32_t i = 0; i < colours; ++i)
        palette.push_back(in.le32(paletteAt + 4 * i) & 0xFFFFFFu); // stored as blue, green, red, 0

    const int width = image.width;
    const int height = image.height / 2;
    const std::size_t colourAt = paletteAt + 4 * colours;
    const std::size_t maskAt = colourAt + rowBytes(width, bits) * height;
    if (maskAt + rowBytes(width, 1) * height > at + image.entryBytes)
        throw std::runtime_error("an icon image is longer than its directory entry says");
    image.raster.width = width;
    image.raster.height = height;
    image.raster.argb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int stored = height - 1 - y; // bottom-up
        for (int x = 0; x < width; ++x) {
            const unsigned index = packedValue(in, colourAt + rowBytes(width, bits) * stored, x, bits);
            if (index >= palette.size())
                throw std::runtime_error("a colour index outside the palette");
            const bool clear = packedValue(in, maskAt + rowBytes(width, 1) * stored, x, 1) != 0;
            image.raster.argb[static_cast<std::size_t>(y) * width + x] = (clear ? 0u : 0xFF000000u) | palette[index];
        }
    }
    return image;
}

} // namespace

IcoFile IcoFile::parse(const std::vector<std::uint8_t>& bytes)
{
    const ByteReader in(bytes);
    IcoFile ico;
    ico.reserved = in.le16(0);
    ico.type = in.le16(2);
    const int count = in.le16(4);
    // Entries of 16 bytes follow the 6-byte header, so the third one (i = 2) starts at byte 38.
    for (int i = 0; i < count; ++i)
        ico.images.push_back(parseImage(in, 6 + 16 * static_cast<std::size_t>(i)));
    return ico;
}
