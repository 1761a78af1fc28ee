#pragma once

namespace vormex::pictures {

// Names of the compiled-in pictures; the Qt backend finds each at ":/assets/<name>.bmp".
inline constexpr const char* kInvaderRow[] = { "", "invader1", "invader2", "invader3", "invader4" };
inline constexpr const char* kBonusShip = "bonus";

} // namespace vormex::pictures
