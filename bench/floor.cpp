// The idle floor: what a window of the toolkit costs at the very least. An empty black window of the
// game window's size with the same three precise timers and two labels rewritten on every 20 ms
// tick with the same text, as the score labels are between hits, so that it repaints nothing: the
// reference for start-up, memory and a window that waits. (The game in play is measured against
// the painting floor, painting_floor.cpp, which draws what the game draws.)
// With `--periods SECONDS` it measures the 20 ms timer's periods and prints their median and 99th
// percentile, the reference for the game's own timer precision.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void printPeriods(std::vector<double> periods)
{
    if (periods.empty())
        return;
    std::sort(periods.begin(), periods.end());
    const auto at = [&](double q) { return periods[std::min(periods.size() - 1, std::size_t(q * double(periods.size())))]; };
    std::printf("periods=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f\n", periods.size(), at(0.5), at(0.99), periods.back());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const double periodSeconds = argc == 3 && std::strcmp(argv[1], "--periods") == 0 ? std::atof(argv[2]) : 0;

    QWidget window;
    window.setWindowTitle("Vormex floor");
    window.setFixedSize(768, 533);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    QLabel score1(&window);
    score1.setGeometry(0, 16, 73, 17);
    QLabel score2(&window);
    score2.setGeometry(616, 16, 89, 17);

    const int score = 0;
    std::vector<double> periods;
    QElapsedTimer clock;
    qint64 lastTick = -1;

    QTimer timer1;
    timer1.setTimerType(Qt::PreciseTimer);
    timer1.setInterval(20);
    QObject::connect(&timer1, &QTimer::timeout, [&] {
        score1.setText(QString::number(score));
        score2.setText(QString::number(score));
        if (periodSeconds > 0) {
            const qint64 now = clock.nsecsElapsed();
            if (lastTick >= 0)
                periods.push_back(double(now - lastTick) / 1e6);
            lastTick = now;
            if (double(now) / 1e9 >= periodSeconds)
                app.quit();
        }
    });
    QTimer timer2;
    timer2.setTimerType(Qt::PreciseTimer);
    timer2.setInterval(420);
    QObject::connect(&timer2, &QTimer::timeout, [] {});
    QTimer timer3;
    timer3.setTimerType(Qt::PreciseTimer);
    timer3.setInterval(50);
    QObject::connect(&timer3, &QTimer::timeout, [] {});

    window.show();
    clock.start();
    timer1.start();
    timer2.start();
    timer3.start();
    const int status = app.exec();
    printPeriods(periods);
    return status;
}
