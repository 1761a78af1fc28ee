#pragma once

#include "BackendDriver.h"
// The drivers this program runs the duties on: `DutyDrivers`, a ::testing::Types list, and
// `DriverNames`, their names in the tests' names. Each backend's folder has its own.
#include "Drivers.h"

#include "playfield/GameWindow.h"
#include "windows/StartWindow.h"
#include "windows/WindowFlow.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One duty suite per theme, typed over the drivers: every TYPED_TEST runs once per backend.
template <typename Driver>
class DutyTest : public ::testing::Test {
protected:
    // The game's own windows, for the duties played on them; the flow's program values outlive
    // every window, as in the program, so it is declared before the driver.
    std::unique_ptr<vormex::WindowFlow> flow;
    Driver driver;

    gui::Backend& platform() { return driver.platform(); }

    // A fresh run on a fresh platform: the start window, as the program opens it.
    vormex::StartWindow& startRun()
    {
        driver.restart();
        flow = std::make_unique<vormex::WindowFlow>(platform());
        return flow->start();
    }

    // The game window at level 1, loaded as the start window's unload loads it, with its ticks
    // stopped when `still`, so that nothing moves unless the duty moves it.
    vormex::GameWindow& startGame(std::int16_t players, bool still)
    {
        driver.restart();
        flow = std::make_unique<vormex::WindowFlow>(platform());
        flow->program().JOUEUR = players;
        vormex::GameWindow& form1 = flow->loadGameWindow();
        if (still)
            gui::Backend::peer(form1)->stopTicks();
        driver.pump(20);
        return form1;
    }

    std::vector<std::string> openWindowNames()
    {
        std::vector<std::string> names;
        for (const gui::Window* window : platform().openWindows())
            names.push_back(window->name());
        return names;
    }
};

// A duty about what only a backend with a screen has (pixels, keyboard focus): skipped, saying so,
// on one without.
#define SKIP_WITHOUT_SCREEN(what)                                                                           \
    if (!this->driver.hasScreen())                                                                          \
    GTEST_SKIP() << "no screen on this backend, so no " what

namespace duties {

// Runs a duty's checks. Where the driver knows the backend to fail it, a failure is reported as a
// skip with the reason (the duty is still owed), and a pass as a failure, so that the mark goes
// as soon as the fault is mended.
template <typename Check>
void owed(const BackendDriver& driver, Fault fault, Check check)
{
    const char* reason = driver.knownFault(fault);
    if (!reason) {
        check();
        return;
    }
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        check();
    }
    if (failures.size() == 0) {
        ADD_FAILURE() << "known to fail (" << reason << "), yet it passed: remove the mark";
        return;
    }
    GTEST_SKIP() << "known failure: " << reason << "; first check failed: " << failures.GetTestPartResult(0).message();
}

} // namespace duties
