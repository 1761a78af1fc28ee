#pragma once

#include "gui/TickTimers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

// A toolkit's timers on a clock the test moves: each timer is armed or not, with its delay. Single
// shot by default; `repeating` makes them run on like Win32 window timers, every delay on the beat
// of the moment they were armed, until they are disarmed.
class ManualTimers final : public gui::TickTimers::Timers {
public:
    struct Timer {
        std::function<void()> fire;
        bool armed = false;
        int delay = 0;
        bool destroyed = false;
        // When it runs out next, while armed.
        double nextAt = 0;
    };
    double now = 0;
    bool repeating = false;
    std::vector<Timer> timers;
    // Calls of arm: each one a call to the system on a toolkit such as Win32.
    int arms = 0;

    double nowMs() const override { return now; }
    int create(std::function<void()> fire) override
    {
        timers.push_back({ std::move(fire) });
        return int(timers.size() - 1);
    }
    void arm(int timer, int delayMs) override
    {
        ++arms;
        Timer& t = timers.at(timer);
        t.armed = true;
        t.delay = delayMs;
        t.nextAt = now + delayMs;
    }
    void disarm(int timer) override { timers.at(timer).armed = false; }
    void destroy(int timer) override
    {
        timers.at(timer).armed = false;
        timers.at(timer).destroyed = true;
    }
    bool repeats() const override { return repeating; }

    // The timer runs out at `at`: what a toolkit does when its delay has passed. A repeating timer
    // runs out next on its first beat after `at`, however late this run-out came.
    void runOut(int timer, double at)
    {
        now = at;
        Timer& t = timers.at(timer);
        ASSERT_TRUE(t.armed && !t.destroyed);
        if (repeating) {
            do
                t.nextAt += t.delay;
            while (t.nextAt <= at);
        } else {
            t.armed = false;
        }
        auto fire = t.fire;
        fire();
    }

    // The toolkit's event loop until `until`: the armed timer due first runs out, `lateBy(timer,
    // n)` after its n-th due time (the system's wake-up and dispatch), and the ticks due together
    // with it run before the loop goes on, as the backends do.
    void runUntil(gui::TickTimers& ticks, double until, const std::function<double(int timer, int n)>& lateBy)
    {
        std::vector<int> runOuts(timers.size());
        for (;;) {
            int next = -1;
            for (std::size_t i = 0; i < timers.size(); ++i) {
                const Timer& t = timers[i];
                if (t.armed && !t.destroyed && (next < 0 || t.nextAt < timers[std::size_t(next)].nextAt))
                    next = int(i);
            }
            if (next < 0 || timers[std::size_t(next)].nextAt > until)
                return;
            runOuts.resize(timers.size());
            const double at = std::max(now, timers[std::size_t(next)].nextAt + lateBy(next, runOuts[next]++));
            runOut(next, at);
            while (ticks.fireDueTogether(at)) { }
        }
    }
};
