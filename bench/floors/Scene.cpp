/*
 * Keeps a playfield of rectangles and flags that changes only when a tick or a key calls in, and
 * draws it on request. Nearly every change goes through `place` or `setText`, which hand the
 * rectangles to the `damaged_` callback; the caller later passes an area back to `paint`. The
 * three ticks share the invader, shot and bonus state without locking, so they and the key handler
 * must run on one thread. Random draws start from a fixed seed, so the same order of calls replays
 * the same game.
 */
#include "Scene.h"

namespace floors {

namespace {
    constexpr std::uint32_t kBlack = 0x000000;
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    constexpr std::uint32_t kLightCyan = 0x80FFFF;
    constexpr std::uint32_t kLightOrange = 0xFFC080;
    constexpr std::uint32_t kLightGreen = 0x80FF80;
    constexpr std::uint32_t kPink = 0xFF80FF;

    constexpr Rect kGround { 0, 440, 768, 100 };
    constexpr Rect kLeftWall { 90, 440, 7, 10 };
    constexpr Rect kRightWall { 680, 440, 7, 10 };
    // One entry per row, top to bottom. The lefts offset the widths so that the rows share a
    // centre within a pixel: 201 + 37/2 = 219.5 and 207 + 27/2 = 220.5.
    constexpr int kRowLeft[4] = { 201, 201, 200, 207 };
    constexpr int kRowWidth[4] = { 37, 37, 39, 27 };
    constexpr int kRowPoints[4] = { 30, 25, 20, 10 };
    constexpr int kColumnStep = 80;
    constexpr int kRowStep = 33;
    constexpr int kFirstRowTop = 67;
    constexpr int kInvaderHeight = 27;
    constexpr int kSideStep = 20;
    constexpr int kDownStep = 27;
    constexpr int kLeftEdge = 17;
    constexpr int kRightEdge = 707;
    constexpr int kGroundMark = 400;
    constexpr int kShotLength = 10;
    constexpr int kShotStep = 10;
    constexpr int kCannonStep = 10;
    constexpr int kCannonLeftBound = 100;
    constexpr int kCannonRightBound = 667;
    constexpr int kFallLimit = 467;
    constexpr Rect kBonusEntry { 747, 30, 49, 23 };
    constexpr int kBonusStep = 27;
    constexpr int kBonusPoints = 50;
    constexpr int kMarchSpeedUp = 20;
    // Parked out of the client area: nothing of them is painted.
    constexpr Rect kParked { 900, 900, 0, 0 };
}

// The callback already runs in here, through `startFormation`, so whatever it captures must be
// usable before the scene is fully built.
Scene::Scene(std::function<void(const Rect&)> damaged)
    : damaged_(std::move(damaged))
{
    cannons_ = { Rect { 367, 427, 15, 13 }, Rect { 500, 427, 15, 13 } };
    // `shotTick` reaches the scores as labels 2 and 3, so this order matters.
    labels_ = { Label { { 0, 0, 73, 17 }, "Score Joueur 1" }, Label { { 616, 0, 89, 17 }, "Score Joueur 2" },
        Label { { 0, 16, 73, 17 }, "0" }, Label { { 616, 16, 89, 17 }, "0" } };
    for (Shot& shot : playerShots_)
        shot.rect = kParked;
    for (Shot& shot : enemyShots_)
        shot.rect = kParked;
    bonus_ = kParked;
    startFormation();
}

// Reports the old place as well as the new one; without the first, the moved object would leave
// its picture behind.
void Scene::place(Rect& rect, const Rect& to)
{
    damaged_(rect);
    rect = to;
    damaged_(rect);
}

void Scene::setText(Label& label, const std::string& text)
{
    // `shotTick` calls this every 20 ms, so an unchanged score must cost no repaint.
    if (label.text == text)
        return;
    label.text = text;
    damaged_(label.rect);
}

void Scene::startFormation()
{
    for (int i = 0; i < 20; ++i) {
        // Invader 7, for example, is row 1, column 2: x = 201 + 2 * 80 = 361, y = 67 + 33 = 100.
        const int row = i / 5;
        const int column = i % 5;
        place(invaders_[i],
            Rect { kRowLeft[row] + kColumnStep * column, kFirstRowTop + kRowStep * row, kRowWidth[row], kInvaderHeight });
        alive_[i] = true;
    }
    direction_ = -1;
    marchMs_ = kMarchTickMs;
}

void Scene::shotTick()
{
    for (int player = 0; player < 2; ++player) {
        Shot& shot = playerShots_[player];
        if (!shot.flying)
            continue;
        Rect to = shot.rect;
        to.y -= kShotStep;
        place(shot.rect, to);
        // A shot fired at y = 417 leaves the top on its 43rd step, at y = -13.
        if (shot.rect.y + shot.rect.h <= 0) {
            shot.flying = false;
            place(shot.rect, kParked);
            continue;
        }
        for (int i = 0; i < 20; ++i) {
            // The lowest index wins and the loop stops, so a shot removes one invader at most.
            if (alive_[i] && invaders_[i].intersects(shot.rect)) {
                alive_[i] = false;
                damaged_(invaders_[i]);
                scores_[player] += kRowPoints[i / 5];
                marchMs_ -= kMarchSpeedUp;
                shot.flying = false;
                place(shot.rect, kParked);
                break;
            }
        }
        // `flying` is tested again because a shot spent on an invader must not also score the
        // bonus.
        if (shot.flying && bonusFlying_ && bonus_.intersects(shot.rect)) {
            bonusFlying_ = false;
            place(bonus_, kParked);
            scores_[player] += kBonusPoints;
            shot.flying = false;
            place(shot.rect, kParked);
        }
    }
    setText(labels_[2], std::to_string(scores_[0]));
    setText(labels_[3], std::to_string(scores_[1]));
}

int Scene::marchTick()
{
    // Started at the opposite extremes, so the first living invader sets each of them.
    int left = kWidth, right = 0, bottom = 0, living = 0;
    for (int i = 0; i < 20; ++i) {
        if (!alive_[i])
            continue;
        ++living;
        left = std::min(left, invaders_[i].x);
        right = std::max(right, invaders_[i].x + invaders_[i].w);
        bottom = std::max(bottom, invaders_[i].y + invaders_[i].h);
    }
    // Tested before moving: a full formation has its bottom at 193 and reaches 409 after eight
    // drops, then restarts on the following march tick.
    if (living == 0 || bottom >= kGroundMark) {
        startFormation();
        return marchMs_;
    }
    int dx = direction_ * kSideStep, dy = 0;
    // The living invaders alone decide the turn, which replaces the sideways step. From left = 200
    // the march reaches 20, where another step would give 0, below 17, so it drops instead.
    if ((direction_ < 0 && left + dx < kLeftEdge) || (direction_ > 0 && right + dx > kRightEdge)) {
        direction_ = -direction_;
        dx = 0;
        dy = kDownStep;
    }
    for (int i = 0; i < 20; ++i) {
        Rect to = invaders_[i];
        to.x += dx;
        to.y += dy;
        if (alive_[i])
            place(invaders_[i], to);
        else
            invaders_[i] = to;
    }
    if (bonusFlying_) {
        Rect to = bonus_;
        to.x -= kBonusStep;
        place(bonus_, to);
        if (bonus_.x + bonus_.w < 0) {
            bonusFlying_ = false;
            place(bonus_, kParked);
        }
    }
    // Twenty hits bring 420 ms down to 20; the floor keeps the interval from going lower.
    return std::max(marchMs_, kShotTickMs);
}

void Scene::fireTick()
{
    // No number is drawn while the bonus is flying, which shifts the later draws.
    if (!bonusFlying_ && random_() % 240 == 4) {
        bonusFlying_ = true;
        place(bonus_, kBonusEntry);
    }
    for (Shot& shot : enemyShots_) {
        if (!shot.flying) {
            int shooter = -1;
            // Bounded, so an empty formation cannot hang the tick; after twenty misses the shot
            // waits for the next fire tick.
            for (int tries = 0; tries < 20 && shooter < 0; ++tries) {
                const int i = int(random_() % 20);
                if (alive_[i])
                    shooter = i;
            }
            if (shooter < 0)
                continue;
            const Rect& from = invaders_[shooter];
            place(shot.rect, Rect { from.x + from.w / 2, from.y + from.h, 1, kShotLength });
            shot.flying = true;
            continue;
        }
        Rect to = shot.rect;
        to.y += kShotStep;
        place(shot.rect, to);
        if (shot.rect.y > kFallLimit) {
            shot.flying = false;
            place(shot.rect, kParked);
        }
    }
}

void Scene::keyTyped(char key)
{
    switch (key) {
    case '6': moveCannon(0, kCannonStep); break;
    case '4': moveCannon(0, -kCannonStep); break;
    case 'z': moveCannon(1, kCannonStep); break;
    case 'a': moveCannon(1, -kCannonStep); break;
    case 'm': fire(0); break;
    case 'n': fire(1); break;
    default: break;
    }
}

void Scene::moveCannon(int player, int dx)
{
    Rect to = cannons_[player];
    to.x += dx;
    // A step that would cross a bound is dropped whole, not shortened: from 367 the first cannon
    // stops at 107.
    if (to.x >= kCannonLeftBound && to.x + to.w <= kCannonRightBound)
        place(cannons_[player], to);
}

void Scene::fire(int player)
{
    Shot& shot = playerShots_[player];
    if (shot.flying)
        return;
    const Rect& cannon = cannons_[player];
    place(shot.rect, Rect { cannon.x + cannon.w / 2, cannon.y - kShotLength, 1, kShotLength });
    shot.flying = true;
}

// Later items cover earlier ones, so the order is the stacking. Items are drawn whole even if they
// only touch `area`.
void Scene::paint(Painter& painter, const Rect& area) const
{
    painter.fill(area, kBlack);
    if (kGround.intersects(area))
        painter.box(kGround, kLightOrange, kLightCyan);
    for (const Rect& wall : { kLeftWall, kRightWall }) {
        if (wall.intersects(area))
            painter.box(wall, kPink, kBlack);
    }
    for (int i = 0; i < 20; ++i) {
        if (alive_[i] && invaders_[i].intersects(area))
            painter.picture(i / 5, invaders_[i]);
    }
    if (bonusFlying_ && bonus_.intersects(area))
        painter.picture(4, bonus_);
    if (cannons_[0].intersects(area))
        painter.fill(cannons_[0], kLightCyan);
    if (cannons_[1].intersects(area))
        painter.fill(cannons_[1], kLightGreen);
    // No `flying` test is needed: a parked shot has an empty rectangle, which intersects nothing.
    for (const Shot& shot : playerShots_) {
        if (shot.rect.intersects(area))
            painter.fill(shot.rect, kWhite);
    }
    for (const Shot& shot : enemyShots_) {
        if (shot.rect.intersects(area))
            painter.fill(shot.rect, kWhite);
    }
    for (const Label& label : labels_) {
        if (label.rect.intersects(area)) {
            // Blackened first, so a shot passing behind a label does not show through its text.
            painter.fill(label.rect, kBlack);
            painter.text(label.rect, label.text);
        }
    }
}

} // namespace floors
