// The periods of the game window's Timer1 on the Win32 backend while two players play, measured on
// the performance counter at every tick. Periods across the start of a new game do not count.
//
//   vormex-win32-timer-bench [SECONDS [FILE]]     (60 s by default)
//
// With FILE, every period is also written there, one a line ("at_ms period_ms"), to see where the
// long ones fall.

#include "AnsweringWin32Platform.h"
#include "EndlessPlay.h"
#include "Periods.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    AnsweringWin32Platform platform;
    EndlessPlay play(platform);

    std::vector<double> periods;
    std::vector<double> times;
    std::optional<double> last;
    int lastGame = 0;
    play.onTimer1 = [&] {
        const double now = platform.nowMs();
        if (last && play.gamesStarted() == lastGame) {
            periods.push_back(now - *last);
            times.push_back(now);
        }
        last = now;
        lastGame = play.gamesStarted();
        if (now >= seconds * 1000)
            platform.endProgram();
    };
    play.start();
    platform.run();

    if (argc > 2) {
        if (std::FILE* file = std::fopen(argv[2], "w")) {
            for (std::size_t i = 0; i < periods.size(); ++i)
                std::fprintf(file, "%.3f %.3f\n", times[i], periods[i]);
            std::fclose(file);
        }
    }
    std::printf("games=%d message_boxes=%d ", play.gamesStarted(), platform.messageBoxes());
    return printPeriods("Timer1", periods) ? 0 : 1;
}
