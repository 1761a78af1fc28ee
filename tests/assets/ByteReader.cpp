/*
 * Loads a file as raw bytes and assembles integers from them byte by byte, so the result does not
 * depend on the host's byte order. The integer readers pass the field's full width to check before
 * touching a byte.
 */
#include "ByteReader.h"

#include <fstream>
#include <iterator>

std::vector<std::uint8_t> ByteReader::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint16_t ByteReader::le16(std::size_t at) const
{
    check(at, 2);
    // Bytes 34 12 (hex) give 0x1234.
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
}

std::uint32_t ByteReader::le32(std::size_t at) const
{
    check(at, 4);
    // Widened to unsigned first, so that shifting by 24 cannot reach a sign bit.
    return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes_[at + 2]) << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
}

std::uint32_t ByteReader::be32(std::size_t at) const
{
    check(at, 4);
    return static_cast<std::uint32_t>(bytes_[at]) << 24 | static_cast<std::uint32_t>(bytes_[at + 1]) << 16
        | static_cast<std::uint32_t>(bytes_[at + 2]) << 8 | static_cast<std::uint32_t>(bytes_[at + 3]);
}
