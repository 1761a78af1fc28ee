#include "BotPlayer.h"
#include "game/GameInvariants.h"
#include "gui/headless/HeadlessPlatform.h"
#include "windows/StartWindow.h"
#include "windows/WindowFlow.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

// Plays many complete seeded games with a bot, from the start window on (one player, two
// players, or the start window closed), each checked at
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

// How the start window is left: OK with the preselected single player, the second option and
// OK, or its close box, which leaves the number of players at 0 (a one-player game).
enum class Start { OnePlayer, TwoPlayers, CloseBox };

void leaveStartWindow(Run& run, Start how)
{
    gui::Window& start = run.flow.start();
    if (how == Start::CloseBox) {
        run.platform.closeBox(start);
    } else {
        if (how == Start::TwoPlayers)
            run.platform.click(start, "Option2");
        run.platform.click(start, "Command1");
    }
    run.invariants.afterStep("start");
}

Result playGame(std::uint64_t seed, Start how, double maxSeconds)
{
    Result result;
    Run run(seed);
    BotPlayer bot(seed * 7919 + 1);
    leaveStartWindow(run, how);
    if (!run.invariants.gameWindow()) {
        result.broken = "no game window after the start window\n" + run.invariants.report();
        return result;
    }
    result.players = run.flow.program().JOUEUR;
    const int expectedPlayers[] = { 1, 2, 0 };
    if (result.players != expectedPlayers[int(how)])
        result.broken += "the start window chose " + std::to_string(result.players) + " players\n";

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
    std::map<int, int> players;
    std::map<int, int> levels;
    long long totalScore = 0;
    int landed = 0;
    double totalSeconds = 0;
    for (std::uint64_t seed = firstSeed; seed < firstSeed + games; ++seed) {
        const Start how = Start(seed % 3);
        const Result result = playGame(seed, how, maxSeconds);
        if (!result.broken.empty()) {
            std::fprintf(stderr, "game with seed %llu, %d player(s):\n%s", (unsigned long long)seed, result.players,
                result.broken.c_str());
            return 1;
        }
        ++outcomes[result.outcome];
        if (result.outcome == Outcome::Defeat && result.livesLeft > 0)
            ++landed;
        ++levels[result.highestLevel];
        ++players[result.players];
        totalScore += result.score;
        totalSeconds += result.seconds;
    }

    std::printf("%llu games: %d victories, %d defeats, %d stopped after %.0f s of play\n", (unsigned long long)games,
        outcomes[Outcome::Victory], outcomes[Outcome::Defeat], outcomes[Outcome::Unfinished], maxSeconds);
    std::printf("defeats by the formation landing: %d, by the lives running out: %d\n", landed,
        outcomes[Outcome::Defeat] - landed);
    std::printf("players (0 when the start window was closed):");
    for (const auto& [count, played] : players)
        std::printf(" %d: %d", count, played);
    std::printf("\nhighest level reached:");
    for (const auto& [level, count] : levels)
        std::printf(" %d: %d", level, count);
    std::printf("\nmean score %.1f, mean length %.1f s of play\n", games ? double(totalScore) / double(games) : 0.0,
        games ? totalSeconds / double(games) : 0.0);
    return 0;
}
