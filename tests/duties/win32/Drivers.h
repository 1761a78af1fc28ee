/*
 * Makes the duty suites run on the Win32 driver, named win32.
 */
#pragma once

#include "win32/Win32Driver.h"

#include <gtest/gtest.h>

using DutyDrivers = ::testing::Types<duties::Win32Driver>;

struct DriverNames {
    template <typename>
    static std::string GetName(int) { return "win32"; }
};
