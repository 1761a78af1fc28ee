#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gui::text {

// The character code of the first character of a text ("6" gives 54); 0 for an empty text.
inline std::int16_t charCode(std::string_view text)
{
    return text.empty() ? std::int16_t(0) : std::int16_t(static_cast<unsigned char>(text.front()));
}

// The decimal text of a 16-bit integer, with no leading blank and a minus sign for negatives.
inline std::string decimal(std::int16_t value) { return std::to_string(value); }

} // namespace gui::text
