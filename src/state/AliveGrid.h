#pragma once

#include <array>

namespace vormex {

inline constexpr int kRows = 4;
inline constexpr int kColumns = 5;

// OK(row, column), row 1 the top row, column 1 the leftmost: true exactly while that invader is
// alive, that is shown and in play.
class AliveGrid {
public:
    bool& operator()(int row, int column) { return cells_[index(row, column)]; }
    bool operator()(int row, int column) const { return cells_[index(row, column)]; }

    bool anyAlive() const
    {
        for (bool cell : cells_) {
            if (cell)
                return true;
        }
        return false;
    }

private:
    static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }

    std::array<bool, kRows * kColumns> cells_ {};
};

} // namespace vormex
