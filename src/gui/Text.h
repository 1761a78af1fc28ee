#pragma once

#include <cstdint>
#include <string>

namespace gui::text {

// The decimal text of a 16-bit integer, with no leading blank and a minus sign for negatives.
inline std::string decimal(std::int16_t value) { return std::to_string(value); }

} // namespace gui::text
