#pragma once

#include <array>

namespace vormex {

inline constexpr int kRows = 4;
inline constexpr int kColumns = 5;
inline constexpr int kCells = kRows * kColumns;

// Where (row, column) of the formation is kept in a grid stored row by row: rows and columns
// count from 1, as the game names them (Im23 is row 2, column 3).
inline constexpr int cellIndex(int row, int column) { return (row - 1) * kColumns + (column - 1); }

// OK(row, column), row 1 the top row, column 1 the leftmost: true exactly while that invader is
// alive, that is shown and in play.
class AliveGrid {
public:
    bool& operator()(int row, int column) { return cells_[cellIndex(row, column)]; }
    bool operator()(int row, int column) const { return cells_[cellIndex(row, column)]; }

    bool anyAlive() const
    {
        for (bool cell : cells_) {
            if (cell)
                return true;
        }
        return false;
    }

private:
    std::array<bool, kCells> cells_ {};
};

} // namespace vormex
