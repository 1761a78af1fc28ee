// The naive Qt floor: the scene on one QWidget, written the way a widget game is usually written.
// Every change asks QWidget::update() for its rectangle, and paintEvent() paints the scene through
// the damaged region; three precise QTimers run the ticks, keyPressEvent() takes the typed keys.
//
//   vormex-floor-qt-widget                    plays the scene
//   vormex-floor-qt-widget --idle             the same window and timers, the scene never changes:
//                                             the reference for a program that waits
//   vormex-floor-qt-widget --periods SECONDS  idle, and prints its 20 ms timer's periods

#include "QtPainter.h"
#include "Scene.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class WidgetFloor : public QWidget {
public:
    WidgetFloor()
        : scene_([this](const floors::Rect& rect) { update(floors::toQRect(rect)); })
        , pictures_(floors::loadPictures())
    {
        setWindowTitle("Vormex floor");
        setFixedSize(floors::Scene::kWidth, floors::Scene::kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
    }

    floors::Scene scene_;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        floors::QtPainter scenePainter(pictures_, painter);
        const QRect area = event->rect();
        scene_.paint(scenePainter, floors::Rect { area.x(), area.y(), area.width(), area.height() });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        for (QChar character : event->text())
            scene_.keyTyped(char(character.unicode()));
    }

private:
    std::array<QImage, 5> pictures_;
};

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
    const bool periods = argc == 3 && std::strcmp(argv[1], "--periods") == 0;
    const bool idle = periods || (argc == 2 && std::strcmp(argv[1], "--idle") == 0);
    WidgetFloor window;
    QTimer* timer1 = floors::preciseTimer(window, floors::Scene::kShotTickMs);
    QTimer* timer2 = floors::preciseTimer(window, floors::Scene::kMarchTickMs);
    QTimer* timer3 = floors::preciseTimer(window, floors::Scene::kFireTickMs);
    std::vector<double> measured;
    QElapsedTimer clock;
    qint64 last = -1;
    QObject::connect(timer1, &QTimer::timeout, [&] {
        if (periods) {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                measured.push_back(double(now - last) / 1e6);
            last = now;
        }
        if (!idle)
            window.scene_.shotTick();
    });
    QObject::connect(timer2, &QTimer::timeout, [&] {
        if (!idle)
            timer2->setInterval(window.scene_.marchTick());
    });
    QObject::connect(timer3, &QTimer::timeout, [&] {
        if (!idle)
            window.scene_.fireTick();
    });
    window.show();
    clock.start();
    timer1->start();
    timer2->start();
    timer3->start();
    if (periods)
        QTimer::singleShot(int(std::atof(argv[2]) * 1000), &app, &QApplication::quit);
    const int status = app.exec();
    printPeriods(measured);
    return status;
}
