#include "GameFixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

class SeededReplay : public GameFixture {
protected:
    // A two-player game played by a script that never looks at the game: both players fire every
    // 300 ms and wander. One line per fire tick of what the random source decides (enemy shots,
    // bonus ship) and of what follows from it (lives, scores), then every message.
    std::vector<std::string> play(std::uint64_t seed)
    {
        startGame(2, seed);
        program().VIE = 30; // a long game: the formation's descent ends it
        std::vector<std::string> trace;
        int step = 0;
        while (gameWindowOpen() && platform->now() < 60000) {
            if (step % 6 == 0)
                platform->type(step % 24 < 12 ? "m4n" : "m6nz");
            platform->advance(50);
            ++step;
            if (!gameWindowOpen())
                break;
            std::ostringstream line;
            line << platform->now() << ' ' << form1->Line3.X1.get() << ',' << form1->Line3.Y1.get() << ' '
                 << form1->Line4.X1.get() << ',' << form1->Line4.Y1.get() << ' ' << form1->ImBonus.Left.get()
                 << ' ' << program().VIE << ' ' << program().SCORE1 << ' ' << program().SCORE2;
            trace.push_back(line.str());
        }
        messages = platform->messages();
        trace.insert(trace.end(), messages.begin(), messages.end());
        return trace;
    }

    // The message boxes of the last game played.
    std::vector<std::string> messages;
};

TEST_F(SeededReplay, SameSeedReplaysTheGameAndAnotherSeedDoesNot)
{
    const auto first = play(17);
    const auto firstMessages = messages;
    const auto again = play(17);
    EXPECT_EQ(first, again);
    const auto other = play(18);
    EXPECT_NE(first, other);

    // The runs are long enough to mean something: many fire ticks and some cannon hits.
    EXPECT_GT(first.size(), 200u);
    EXPECT_FALSE(firstMessages.empty());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < std::min(first.size(), other.size()); ++i)
        differing += first[i] != other[i];
    EXPECT_GT(differing, first.size() / 2);
}

} // namespace
