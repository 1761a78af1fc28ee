#pragma once

#include "gui/backend/TickTimers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A toolkit's timers on a clock the test moves: each timer is armed or not, with its delay.
class ManualTimers final : public gui::TickTimers::Timers {
public:
    struct Timer {
        std::function<void()> fire;
        bool armed = false;
        int delay = 0;
        bool destroyed = false;
    };
    double now = 0;
    std::vector<Timer> timers;

    double nowMs() const override { return now; }
    int create(std::function<void()> fire) override
    {
        timers.push_back({ std::move(fire) });
        return int(timers.size() - 1);
    }
    void arm(int timer, int delayMs) override
    {
        timers.at(timer).armed = true;
        timers.at(timer).delay = delayMs;
    }
    void disarm(int timer) override { timers.at(timer).armed = false; }
    // A toolkit that keeps to the due times: the clock moves on to the end of each wait, and a
    // wait for a time already past is none.
    void waitUntil(double dueMs) override
    {
        if (dueMs > now) {
            waits.push_back(dueMs);
            now = dueMs;
        }
    }
    std::vector<double> waits;
    void destroy(int timer) override
    {
        timers.at(timer).armed = false;
        timers.at(timer).destroyed = true;
    }

    // The timer runs out at `at`: what a toolkit does when its delay has passed.
    void runOut(int timer, double at)
    {
        now = at;
        Timer& t = timers.at(timer);
        ASSERT_TRUE(t.armed && !t.destroyed);
        t.armed = false;
        auto fire = t.fire;
        fire();
    }
};
