#include "BotPlayer.h"
#include "game/GameInvariants.h"
#include "gui/headless/HeadlessPlatform.h"
#include "windows/WindowFlow.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

// Plays many complete seeded games with a bot, one and two players in turn, each checked at
// every step by GameInvariants, and prints how they ended.
//   game_soak [--games N] [--seed S] [--max-seconds T]
// Exits non-zero at the first broken rule, naming the game's seed so that it can be replayed.
namespace {

enum class Outcome { Victory, Defeat, Unfinished };

struct Result {
    Outcome outcome = Outcome::Unfinished;
    int players = 1;
    int highestLevel = 0;
    int score = 0;
    int livesLeft = 0;
    double seconds = 0;
    std::string broken;
};

struct Run final {
    explicit Run(std::uint64_t seed)
        : platform(seed)
        , flow(platform)
        , invariants(platform, flow)
    {
    }
    gui::headless::HeadlessPlatform platform;
    vormex::WindowFlow flow;
    GameInvariants invariants;
};

bool said(const gui::headless::HeadlessPlatform& platform, const std::string& text)
{
    for (const auto& message : platform.messages()) {
        if (message == text)
            return true;
    }
    return false;
}

// The start window, where there is one: the players' choice and OK.
void choosePlayers(Run& run, int players)
{
    run.flow.program().JOUEUR = std::int16_t(players);
    run.flow.start();
    if (gui::Window* start = run.platform.window("Form4")) {
        run.platform.click(*start, players == 2 ? "Option2" : "Option1");
        run.platform.click(*start, "Command1");
    }
    run.invariants.afterStep("start");
}

Result playGame(std::uint64_t seed, int players, double maxSeconds)
{
    Result result;
    result.players = players;
    Run run(seed);
    BotPlayer bot(seed * 7919 + 1);
    choosePlayers(run, players);
    if (!run.invariants.gameWindow()) {
        result.broken = "no game window after the start";
        return result;
    }

    while (vormex::GameWindow* form1 = run.invariants.gameWindow()) {
        if (run.platform.now() >= maxSeconds * 1000)
            break;
        // The key handler is checked after every key; the step as a whole once the time has passed.
        bot.play(run.platform, *form1);
        run.platform.advance(20);
        run.invariants.afterStep("20 ms");
        if (!run.invariants.ok())
            break;
    }
    result.seconds = run.platform.now() / 1000;
    result.highestLevel = run.invariants.highestLevel();
    result.score = run.flow.program().SCORE1 + run.flow.program().SCORE2;
    result.livesLeft = run.flow.program().VIE;

    const bool lost = run.flow.program().PERDU;
    const bool won = said(run.platform, "bravo, vous passez au niveau 7");
    if (run.invariants.gameWindow())
        result.outcome = Outcome::Unfinished;
    else
        result.outcome = lost ? Outcome::Defeat : Outcome::Victory;
    if (result.outcome == Outcome::Victory && !won)
        result.broken += "the game window closed with neither a defeat nor level 7\n";
    if (lost && won)
        result.broken += "a game both lost and won\n";

    // The result window, where there is one: it names the outcome, and "Quitter" ends the run.
    if (gui::Window* victory = run.platform.window("Form2")) {
        if (result.outcome != Outcome::Victory)
            result.broken += "the victory window opened after a defeat\n";
        run.platform.click(*victory, "Command2");
    } else if (gui::Window* defeat = run.platform.window("Form3")) {
        if (result.outcome != Outcome::Defeat)
            result.broken += "the defeat window opened after a victory\n";
        run.platform.click(*defeat, "Command5");
    }
    run.invariants.afterStep("quit");
    if (result.outcome != Outcome::Unfinished && !run.platform.hasEnded())
        result.broken += "the program did not end after the result window's Quitter\n";
    result.broken += run.invariants.report();
    return result;
}

std::uint64_t argument(int argc, char** argv, const char* name, std::uint64_t fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::strtoull(argv[i + 1], nullptr, 10);
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t games = argument(argc, argv, "--games", 300);
    const std::uint64_t firstSeed = argument(argc, argv, "--seed", 1);
    const double maxSeconds = double(argument(argc, argv, "--max-seconds", 600));

    std::map<Outcome, int> outcomes;
    std::map<int, int> levels;
    long long totalScore = 0;
    int landed = 0;
    double totalSeconds = 0;
    for (std::uint64_t seed = firstSeed; seed < firstSeed + games; ++seed) {
        const int players = seed % 2 ? 1 : 2;
        const Result result = playGame(seed, players, maxSeconds);
        if (!result.broken.empty()) {
            std::fprintf(stderr, "game with seed %llu, %d player(s):\n%s", (unsigned long long)seed, players,
                result.broken.c_str());
            return 1;
        }
        ++outcomes[result.outcome];
        if (result.outcome == Outcome::Defeat && result.livesLeft > 0)
            ++landed;
        ++levels[result.highestLevel];
        totalScore += result.score;
        totalSeconds += result.seconds;
    }

    std::printf("%llu games: %d victories, %d defeats, %d stopped after %.0f s of play\n", (unsigned long long)games,
        outcomes[Outcome::Victory], outcomes[Outcome::Defeat], outcomes[Outcome::Unfinished], maxSeconds);
    std::printf("defeats by the formation landing: %d, by the lives running out: %d\n", landed,
        outcomes[Outcome::Defeat] - landed);
    std::printf("highest level reached:");
    for (const auto& [level, count] : levels)
        std::printf(" %d: %d", level, count);
    std::printf("\nmean score %.1f, mean length %.1f s of play\n", games ? double(totalScore) / double(games) : 0.0,
        games ? totalSeconds / double(games) : 0.0);
    return 0;
}
