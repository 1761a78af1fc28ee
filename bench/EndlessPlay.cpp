#include "EndlessPlay.h"

#include "rules/GameClock.h"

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
    vormex::GameWindow& form1 = vormex::loadGameWindow(platform_, program, *this);
    // Wrapped once loaded: no tick runs before the load has returned.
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
