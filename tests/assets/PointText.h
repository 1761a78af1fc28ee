#pragma once

#include <sstream>
#include <string>

// "(x, y)", to name a pixel in a failure message. Through a stream: g++ 12 at -O3 reports a false
// overlap when a one-character literal is glued to a temporary string.
inline std::string pointText(int x, int y)
{
    std::ostringstream text;
    text << '(' << x << ", " << y << ')';
    return text.str();
}
