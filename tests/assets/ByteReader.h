#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Reads a whole file, and fixed-size fields from its bytes; a field past the end throws, so a
// truncated file fails its test instead of reading garbage.
class ByteReader {
public:
    static std::vector<std::uint8_t> readFile(const std::string& path);

    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    std::uint8_t u8(std::size_t at) const { return bytes_[check(at, 1)]; }
    std::uint16_t le16(std::size_t at) const;
    std::uint32_t le32(std::size_t at) const;
    std::int32_t le32s(std::size_t at) const { return static_cast<std::int32_t>(le32(at)); }
    std::uint32_t be32(std::size_t at) const;

private:
    std::size_t check(std::size_t at, std::size_t length) const
    {
        if (at > bytes_.size() || length > bytes_.size() - at)
            throw std::runtime_error("read past the end of the file at byte " + std::to_string(at));
        return at;
    }

    const std::vector<std::uint8_t>& bytes_;
};
