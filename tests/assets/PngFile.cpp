/*
 * Turns the bytes of a PNG into header fields and, for non-interlaced 8-bit RGBA, a raster. The
 * parser walks the chunks up to IEND, gathering the IDAT bodies; only after that is the joined
 * stream inflated, its rows unfiltered and its pixels repacked as 0xAARRGGBB. Other formats return
 * early with an empty raster, so callers must check the header fields before reading pixels.
 */
#include "PngFile.h"

#include "ByteReader.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Picks the neighbour closest to left + up - upLeft. With 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and up wins. Ties go to left, then up; the encoder used the same
// order, so changing it would corrupt pixels.
int paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the per-row filters of 4-byte pixels in place; returns the rows without filter bytes.
std::vector<std::uint8_t> unfilter(const std::vector<std::uint8_t>& data, std::uint32_t width, std::uint32_t height)
{
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out(stride * height);
    for (std::size_t y = 0; y < height; ++y) {
        // Each input row is one byte longer than its output row: at width 2 the stride is 8, so
        // row 1 has its filter at data[9] and its pixels from data[10].
        const std::uint8_t filter = data[y * (stride + 1)];
        const std::uint8_t* in = &data[y * (stride + 1) + 1];
        std::uint8_t* row = &out[y * stride];
        const std::uint8_t* above = y > 0 ? &out[(y - 1) * stride] : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours come from the rebuilt output, not the filtered input, and sit 4 bytes
            // back to stay in the same channel. Those outside the picture count as 0.
            const int left = i >= 4 ? row[i - 4] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i >= 4 ? above[i - 4] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: predicted = 0; break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = paeth(left, up, upLeft); break;
            default: throw std::runtime_error("unknown row filter " + std::to_string(filter));
            }
            // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
            row[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
    }
    return out;
}

} // namespace

PngFile PngFile::parse(const std::vector<std::uint8_t>& bytes)
{
    const ByteReader in(bytes);
    for (std::size_t i = 0; i < sizeof signature; ++i)
        if (in.u8(i) != signature[i])
            throw std::runtime_error("not a PNG file");

    PngFile png;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    for (std::size_t at = sizeof signature; !ended;) {
        const std::uint32_t length = in.be32(at);
        const std::string kind(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        in.u8(at + 8 + length + 3); // the whole chunk, its checksum included, is in the file
        const std::uint32_t crc = in.be32(at + 8 + length);
        // The checksum covers the four type bytes and the body but not the length field, hence at
        // + 4 and length + 4.
        if (crc != ::crc32(0, &bytes[at + 4], length + 4))
            throw std::runtime_error("bad checksum in chunk " + kind);
        const std::size_t body = at + 8;
        if (kind == "IHDR") {
            png.width = in.be32(body);
            png.height = in.be32(body + 4);
            png.bitDepth = in.u8(body + 8);
            png.colourType = in.u8(body + 9);
            png.interlace = in.u8(body + 12);
        } else if (kind == "IDAT") {
            // One zlib stream may be split across several IDAT chunks at arbitrary points, so the
            // pieces are joined in file order before inflating.
            compressed.insert(compressed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                              bytes.begin() + static_cast<std::ptrdiff_t>(body + length));
        } else if (kind == "IEND") {
            ended = true;
        }
        at = body + length + 4;
    }
    if (png.bitDepth != 8 || png.colourType != 6 || png.interlace != 0 || png.width == 0 || png.height == 0)
        return png;

    const std::size_t expected = (static_cast<std::size_t>(png.width) * 4 + 1) * png.height;
    // The spare byte lets a stream that is one byte too long show up as a size other than
    // expected.
    std::vector<std::uint8_t> data(expected + 1);
    uLongf size = data.size();
    if (uncompress(data.data(), &size, compressed.data(), compressed.size()) != Z_OK || size != expected)
        throw std::runtime_error("the image data does not inflate to the picture's size");
    const std::vector<std::uint8_t> rgba = unfilter(data, png.width, png.height);

    png.raster.width = static_cast<int>(png.width);
    png.raster.height = static_cast<int>(png.height);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        png.raster.argb.push_back(std::uint32_t{rgba[i + 3]} << 24 | std::uint32_t{rgba[i]} << 16
                                  | std::uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
    }
    return png;
}
