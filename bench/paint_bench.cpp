// The painting of the game window on the Qt backend, offscreen:
//   PlayedGame    plays for a few seconds and sums the area of every frame that the game window
//                 paints, as a share of repainting the whole window on every tick of the three
//                 timers (and the same for the frames' bounding rectangles);
//   FullRepaint   one repaint of the whole window, through a paint event, as Qt asks for it;
//   TickRepaint   one frame of a typical damaged area, the median frame of PlayedGame, painted as
//                 the game paints its changes;
//   PlayedRepaints  the frames of PlayedGame again, one per iteration, in order.
// The three repaints are repeated five times; their median counts.

#include "AnsweringQtPlatform.h"
#include "EndlessPlay.h"
#include "gui/qt/PlayfieldWidget.h"

#include <QApplication>
#include <QEventLoop>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::int64_t areaOf(const QRegion& region)
{
    std::int64_t area = 0;
    for (const QRect& rect : region)
        area += std::int64_t(rect.width()) * rect.height();
    return area;
}

// Watches the frames of the game window in play, whichever game it is.
class PaintCounter {
public:
    PaintCounter(gui::qt::QtPlatform& platform, const EndlessPlay& play)
        : platform_(platform)
    {
        platform_.watchFrames([this, &play](QWidget& window, const QRegion& region) {
            if (play.game() && &window == gui::qt::QtPlatform::nativeWindow(*play.game())) {
                paints.emplace_back(areaOf(region), region);
                boundingArea += areaOf(region.boundingRect());
            }
        });
    }
    ~PaintCounter() { platform_.watchFrames({}); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    std::vector<std::pair<std::int64_t, QRegion>> paints;
    // The game window's painter walks its elements over the bounding rectangle of each frame.
    std::int64_t boundingArea = 0;

private:
    gui::qt::QtPlatform& platform_;
};

QWidget* gameWidget(const EndlessPlay& play) { return gui::qt::QtPlatform::nativeWindow(*play.game()); }
gui::qt::PlayfieldWidget* playfield(const EndlessPlay& play) { return static_cast<gui::qt::PlayfieldWidget*>(gameWidget(play)); }

QRegion typicalRegion;
// Every frame of PlayedGame, in order.
std::vector<QRegion> playedRegions;

void PlayedGame(benchmark::State& state, gui::qt::QtPlatform& platform, EndlessPlay& play, double seconds)
{
    std::int64_t ticks = 0;
    PaintCounter counter(platform, play);
    for (auto _ : state) {
        const std::int64_t ticksBefore = play.ticks();
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        ticks += play.ticks() - ticksBefore;
    }

    QWidget* widget = gameWidget(play);
    std::int64_t painted = 0;
    for (const auto& paint : counter.paints)
        painted += paint.first;
    const double wholeWindowEveryTick = double(widget->width()) * widget->height() * double(ticks);
    state.counters["ticks"] = double(ticks);
    state.counters["frames"] = double(counter.paints.size());
    state.counters["painted_share_pct"] = wholeWindowEveryTick > 0 ? 100.0 * double(painted) / wholeWindowEveryTick : 0;
    state.counters["bounding_share_pct"]
        = wholeWindowEveryTick > 0 ? 100.0 * double(counter.boundingArea) / wholeWindowEveryTick : 0;
    state.counters["games"] = play.gamesStarted();
    if (counter.paints.empty()) {
        state.SkipWithError("the game window painted nothing");
        return;
    }
    for (const auto& paint : counter.paints)
        playedRegions.push_back(paint.second);
    std::sort(counter.paints.begin(), counter.paints.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto& median = counter.paints[counter.paints.size() / 2];
    typicalRegion = median.second;
    state.counters["typical_px"] = double(median.first);
}

void FullRepaint(benchmark::State& state, EndlessPlay& play)
{
    QWidget* widget = gameWidget(play);
    for (auto _ : state)
        widget->repaint();
    state.counters["px"] = double(widget->width()) * widget->height();
}

void TickRepaint(benchmark::State& state, EndlessPlay& play)
{
    gui::qt::PlayfieldWidget* widget = playfield(play);
    if (typicalRegion.isEmpty()) {
        state.SkipWithError("no damaged area was seen in play");
        return;
    }
    for (auto _ : state)
        widget->paintNow(typicalRegion);
    state.counters["px"] = double(areaOf(typicalRegion));
}

// Every frame of PlayedGame again, in order, on the window as it is now: the average cost of one of
// the game's own frames.
void PlayedRepaints(benchmark::State& state, EndlessPlay& play)
{
    gui::qt::PlayfieldWidget* widget = playfield(play);
    if (playedRegions.empty()) {
        state.SkipWithError("no damaged area was seen in play");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        widget->paintNow(playedRegions[next]);
        next = (next + 1) % playedRegions.size();
    }
}

} // namespace

// `--play_seconds=N` sets how long PlayedGame plays (10 s by default); the other flags are Google
// Benchmark's.
int main(int argc, char** argv)
{
    double playSeconds = 10;
    const std::string_view flag = "--play_seconds=";
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(flag)) {
            playSeconds = std::atof(argv[i] + flag.size());
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    AnsweringQtPlatform platform(argc, argv);
    benchmark::Initialize(&argc, argv);
    EndlessPlay play(platform);
    play.start();

    benchmark::RegisterBenchmark("PlayedGame", PlayedGame, std::ref(platform), std::ref(play), playSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FullRepaint", FullRepaint, std::ref(play))->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("TickRepaint", TickRepaint, std::ref(play))->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("PlayedRepaints", PlayedRepaints, std::ref(play))->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform.endProgram();
    return 0;
}
