#include "EndlessPlay.h"

#include "rules/GameClock.h"

#include <memory>

EndlessPlay::EndlessPlay(gui::Platform& platform)
    : platform_(platform)
{
}

void EndlessPlay::start() { startGame(); }

void EndlessPlay::startGame()
{
    if (platform_.hasEnded())
        return;
    vormex::ProgramState& program = programs_.emplace_back();
    program.JOUEUR = 2;
    auto window = std::make_unique<vormex::GameWindow>(platform_, program, *this);
    vormex::GameWindow& form1 = *window;
    vormex::attachRules(form1);
    form1.Timer1.onTick = [this, &form1, inner = form1.Timer1.onTick] {
        ++ticks_;
        play(form1);
        if (onTimer1)
            onTimer1();
        inner();
    };
    for (gui::Tick* tick : { &form1.Timer2, &form1.Timer3 }) {
        tick->onTick = [this, inner = tick->onTick] {
            ++ticks_;
            inner();
        };
    }
    ++gamesStarted_;
    game_ = &form1;
    platform_.load(std::move(window));
}

void EndlessPlay::play(vormex::GameWindow& form1)
{
    // Player 1 sweeps right then left, player 2 the other way, one step every third tick.
    const bool outward = (timer1Ticks_ / 450) % 2 == 0;
    form1.onKeyPress('m');
    form1.onKeyPress('n');
    if (timer1Ticks_ % 3 == 0) {
        form1.onKeyPress(outward ? '6' : '4');
        form1.onKeyPress(outward ? 'a' : 'z');
    }
    ++timer1Ticks_;
}
