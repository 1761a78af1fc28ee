/*
 * Makes the duty suites run on the headless driver, named headless.
 */
#pragma once

#include "headless/HeadlessDriver.h"

#include <gtest/gtest.h>

using DutyDrivers = ::testing::Types<duties::HeadlessDriver>;

struct DriverNames {
    template <typename>
    static std::string GetName(int) { return "headless"; }
};
