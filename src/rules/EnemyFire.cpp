#include "rules/EnemyFire.h"

#include "gui/Platform.h"
#include "gui/Text.h"
#include "playfield/GameWindow.h"
#include "playfield/Place.h"
#include "playfield/Positions.h"
#include "rules/ShotMotion.h"
#include "rules/StrictlyBetween.h"

#include <string>

namespace vormex {

namespace {
    constexpr double kFallLimit = 7000;
    // The second alternative of the cannon test reaches 400 below the cannon's top, not its height.
    constexpr double kLowerReach = 400;

    // The lowest row with a live invader, 0 when the formation is empty.
    int firingRow(const GameWindow& form1)
    {
        for (int row = kRows; row >= 1; --row) {
            for (int column = 1; column <= kColumns; ++column) {
                if (form1.OK(row, column))
                    return row;
            }
        }
        return 0;
    }

    bool shotHitsCannon(const gui::LineSegment& line, const gui::FilledRectangle& cannon)
    {
        const double top = cannon.Top;
        return strictlyBetween(line.X1, cannon.Left, cannon.Left + cannon.Width)
            && (strictlyBetween(line.Y1, top, top + cannon.Height) || strictlyBetween(line.Y2, top, top + kLowerReach));
    }

    void cannonHit(GameWindow& form1, const std::string& who)
    {
        ProgramState& program = form1.program;
        program.VIE -= 1;
        PLACE(form1.Shape2, kBlueCannonHome);
        if (program.JOUEUR == 2)
            PLACE(form1.Shape5, kGreenCannonHome);
        PLACELINE(form1.Line3, kEnemyShotParked);
        PLACELINE(form1.Line4, kEnemyShotParked);
        form1.platform().messageBox("Joueur " + who + " TOUCHE, vous n'avez plus que " + gui::text::decimal(program.VIE) + "vies");
    }
}

void TIR_ENNEMI(GameWindow& form1, EnemyShotRole& shot)
{
    gui::RandomSource& random = form1.platform().random();
    random.reseedFromClock();
    const int row = firingRow(form1);
    gui::LineSegment& line = shot.line;

    // With the formation cleared, between the last hit and the next level, a waiting shot stays
    // waiting: it has nobody to fire it.
    if (shot.ready && !shot.active && row != 0) {
        shot.ready = false;
        shot.active = true;
        int column = 0;
        do {
            column = int(5.0 * double(random.next()) + 1);
        } while (!form1.OK(row, column));
        const gui::Picture& shooter = form1.Im(row, column);
        line.X1 = (2 * shooter.Left + shooter.Width) / 2;
        const gui::Picture& rowStart = form1.Im(row, 1);
        line.Y1 = rowStart.Top + rowStart.Height;
        line.X2 = line.X1;
        line.Y2 = line.Y1 + kShotLength;
    }

    if (shot.active) {
        TOUCHE_GENTIL(form1, line);
        line.Y1 += kShotStep;
        line.Y2 += kShotStep;
        if (line.Y1 > kFallLimit) {
            shot.active = false;
            PLACELINE(line, kSpentShotParked);
            shot.ready = true;
        }
    }
}

void TOUCHE_GENTIL(GameWindow& form1, gui::LineSegment& line)
{
    if (shotHitsCannon(line, form1.Shape2))
        cannonHit(form1, "bleu");
    // Tested where the blue test left the line: parked after a blue hit, it cannot hit again.
    if (shotHitsCannon(line, form1.Shape5))
        cannonHit(form1, "vert");
    if (form1.program.VIE == 0)
        form1.program.PERDU = true;
}

} // namespace vormex
