// The cost of each tick of the game window on the headless backend, in its worst case, and of a
// whole game played through the virtual clock. Every tick runs as the backend runs it, inside a
// dispatch, so that telling the window what changed is in its cost. Each tick is timed twice:
// `redraws:0` on the headless backend as it is (it draws nothing, so it is told only of its
// ticks), `redraws:1` with it counting redraws, so told of every element changed, as a backend
// that draws is.

#include "gui/headless/HeadlessPlatform.h"
#include "playfield/GameWindow.h"
#include "playfield/LevelSetup.h"
#include "playfield/Place.h"
#include "rules/GameClock.h"
#include "windows/WindowFlow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A two-player game at level 1 with everything in flight at once: the full formation, both player
// shots rising, both enemy shots falling and the bonus ship crossing. The cannons stand in the gaps
// between the invaders' columns, so that no shot hits anything and the scene stays the worst case.
struct BusyScene {
    gui::headless::HeadlessPlatform platform { 7 };
    vormex::WindowFlow flow { platform };
    vormex::GameWindow* form1 = nullptr;

    explicit BusyScene(const benchmark::State& state)
    {
        if (state.range(0) != 0)
            platform.countRedraws();
        flow.program().JOUEUR = 2;
        form1 = &flow.loadGameWindow();
        reset();
    }

    void reset()
    {
        vormex::INITIALISATION(*form1);
        form1->Shape2.Left = 3790; // shot at x = 3900, between columns 1 and 2
        form1->Shape5.Left = 4990; // shot at x = 5100, between columns 2 and 3
        vormex::PLACE(form1->ImBonus, 350, 11200, 450, 735);
        form1->DBONUS = true;
        keepFiring();
        for (int i = 0; i < 30; ++i)
            vormex::timer1Tick(*form1);
        // Two fire ticks launch the enemy shots; a few more bring them well into their fall.
        for (int i = 0; i < 6; ++i)
            vormex::timer3Tick(*form1);
    }

    void keepFiring()
    {
        if (!form1->TA)
            form1->T = true;
        if (!form1->TA1)
            form1->T1 = true;
    }

    bool everythingInFlight() const
    {
        return form1->TA && form1->TA1 && form1->TAM && form1->TAM1 && form1->DBONUS && form1->OK.anyAlive();
    }
};

// Ticks per second as items, and the time of one tick (seconds, shown with an SI prefix).
void reportTicks(benchmark::State& state, std::int64_t ticks)
{
    state.SetItemsProcessed(ticks);
    state.counters["per_tick"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Player shots and score labels. A shot that has left the top is fired again at once.
void Timer1Tick(benchmark::State& state)
{
    BusyScene scene(state);
    if (!scene.everythingInFlight()) {
        state.SkipWithError("the scene is not the worst case");
        return;
    }
    for (auto _ : state) {
        scene.platform.dispatch([&scene] { vormex::timer1Tick(*scene.form1); });
        scene.keepFiring();
    }
    if (!scene.form1->OK.anyAlive() || scene.flow.program().SCORE1 != 0 || scene.flow.program().SCORE2 != 0)
        state.SkipWithError("a player shot hit something");
    reportTicks(state, state.iterations());
}
BENCHMARK(Timer1Tick)->ArgName("redraws")->Arg(0)->Arg(1);

// The march with the bonus ship crossing. The formation would reach the ground after a few hundred
// ticks, so the scene is set up again every 31 ticks (the ship's whole crossing), outside the timing.
void Timer2Tick(benchmark::State& state)
{
    constexpr int kBatch = 31;
    BusyScene scene(state);
    for (auto _ : state) {
        scene.reset();
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            scene.platform.dispatch([&scene] { vormex::timer2Tick(*scene.form1); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (scene.form1->DBONUS || !scene.form1->BONUS)
        state.SkipWithError("the bonus ship did not cross");
    reportTicks(state, state.iterations() * kBatch);
}
BENCHMARK(Timer2Tick)->ArgName("redraws")->Arg(0)->Arg(1)->UseManualTime();

// The bonus-ship launch draw and both enemy shots, which are fired again as soon as they land.
void Timer3Tick(benchmark::State& state)
{
    BusyScene scene(state);
    const std::int16_t lives = scene.flow.program().VIE;
    for (auto _ : state)
        scene.platform.dispatch([&scene] { vormex::timer3Tick(*scene.form1); });
    // Only a lost life tells a hit: a shot that has just landed is not in flight until the next
    // tick fires it again, so the run may well end between the two.
    if (scene.flow.program().VIE != lives)
        state.SkipWithError("an enemy shot hit a cannon");
    reportTicks(state, state.iterations());
}
BENCHMARK(Timer3Tick)->ArgName("redraws")->Arg(0)->Arg(1);

// A whole two-player game on the virtual clock, from the game window's load until it closes: both
// players fire all the time and sweep their cannons from side to side. Every tick of the three
// timers counts, with the headless backend's scheduling and the key handler included.
void WholeGame(benchmark::State& state)
{
    constexpr double kStepMs = 20;
    constexpr double kLongestGameMs = 10 * 60 * 1000;
    std::int64_t ticks = 0;
    double playedMs = 0;
    double redrawn = 0;
    double wholeWindowEveryTick = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        gui::headless::HeadlessPlatform platform(seed++);
        platform.countRedraws();
        vormex::WindowFlow flow(platform);
        flow.program().JOUEUR = 2;
        vormex::GameWindow& form1 = flow.loadGameWindow();
        const double windowArea = form1.clientWidth() * form1.clientHeight();
        std::int64_t gameTicks = 0;
        for (gui::Tick* tick : { &form1.Timer1, &form1.Timer2, &form1.Timer3 }) {
            tick->onTick = [&gameTicks, inner = tick->onTick] {
                ++gameTicks;
                inner();
            };
        }
        const double redrawnAtStart = platform.redrawnArea();
        const double startMs = platform.now();
        std::string keys;
        int step = 0;
        state.ResumeTiming();

        while (platform.findOpenWindow("form1") && platform.now() - startMs < kLongestGameMs) {
            // Player 1 sweeps right then left, player 2 the other way, one step every 60 ms.
            const bool outward = (step / 150) % 2 == 0;
            keys = "mn";
            if (step % 3 == 0) {
                keys += outward ? '6' : '4';
                keys += outward ? 'a' : 'z';
            }
            platform.type(form1, keys);
            platform.advance(kStepMs);
            ++step;
        }

        state.PauseTiming();
        ticks += gameTicks;
        playedMs += platform.now() - startMs;
        redrawn += platform.redrawnArea() - redrawnAtStart;
        wholeWindowEveryTick += windowArea * double(gameTicks);
        state.ResumeTiming();
    }
    reportTicks(state, ticks);
    state.counters["ticks_per_game"] = double(ticks) / double(state.iterations());
    state.counters["played_s_per_game"] = playedMs / 1000.0 / double(state.iterations());
    // The area asked to be redrawn, as a share of repainting the whole window on every tick.
    state.counters["damaged_share_pct"] = 100.0 * redrawn / wholeWindowEveryTick;
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
