// The periods of the game window's Timer1 on the Qt backend while two players play, measured on a
// steady clock at every tick. Periods across the start of a new game do not count. Prints the
// median, the 99th percentile and the longest.
//
//   vormex-timer-bench [SECONDS]     (60 by default)

#include "AnsweringQtPlatform.h"
#include "EndlessPlay.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    AnsweringQtPlatform platform(argc, argv);
    EndlessPlay play(platform);

    using Clock = std::chrono::steady_clock;
    std::vector<double> periods;
    std::optional<Clock::time_point> last;
    int lastGame = 0;
    play.onTimer1 = [&] {
        const Clock::time_point now = Clock::now();
        if (last && play.gamesStarted() == lastGame)
            periods.push_back(std::chrono::duration<double, std::milli>(now - *last).count());
        last = now;
        lastGame = play.gamesStarted();
    };
    play.start();

    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();

    std::sort(periods.begin(), periods.end());
    if (periods.empty()) {
        std::puts("no Timer1 tick was measured");
        return 1;
    }
    const auto at = [&](double q) { return periods[std::min(periods.size() - 1, std::size_t(q * double(periods.size())))]; };
    std::printf("games=%d message_boxes=%d periods=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f\n", play.gamesStarted(),
        platform.messageBoxes(), periods.size(), at(0.5), at(0.99), periods.back());
    platform.endProgram();
    return 0;
}
