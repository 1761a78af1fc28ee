/*
 * Makes the duty suites run on the Qt driver, named qt.
 */
#pragma once

#include "qt/QtDriver.h"

#include <gtest/gtest.h>

using DutyDrivers = ::testing::Types<duties::QtDriver>;

struct DriverNames {
    template <typename>
    static std::string GetName(int) { return "qt"; }
};
