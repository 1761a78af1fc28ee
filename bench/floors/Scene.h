#pragma once

// The game's level-1 scene as a plain game would keep it, for the floors that the game is measured
// against: no toolkit, whole pixels, the game window's 768 x 533 client area. Each floor keeps one,
// calls its three ticks from its own timers and its key handler from its key events, is told of
// every rectangle that a change damages, and paints the damaged area through `paint`.
//
//   - twenty invaders (four rows of five, the game's pictures and places) step 20 px sideways on
//     the march tick, and 27 px down at a wall; a hit removes one, scores its row's points and
//     shortens the march by 20 ms; a cleared or landed formation starts again at the top;
//   - the bonus ship crosses from the right, 27 px a march step, now and then (one chance in 240
//     per fire tick), and a player shot that hits it scores 50;
//   - two player shots, 1 x 10 px, rise 10 px every 20 ms from their cannon, fired by 'm' (blue)
//     and 'n' (green) when none of that player's is in flight;
//   - two enemy shots, 1 x 10 px, fall 10 px every 50 ms from under a living invader of the lowest
//     row to the ground, then start again under another;
//   - the cannons move 10 px on '4' / '6' and 'a' / 'z' between the game's bounds;
//   - the ground, the two walls on it, and the four labels, the two scores rewritten when they
//     change.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace floors {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool intersects(const Rect& o) const
    {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// What a floor draws with: three operations, each clipped by the floor to the damaged area.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void fill(const Rect& rect, std::uint32_t rgb) = 0;
    // Outlined: a rectangle of `fillRgb` inside a one-pixel border of `borderRgb`.
    virtual void box(const Rect& rect, std::uint32_t fillRgb, std::uint32_t borderRgb) = 0;
    // Picture 0 to 3 the invader rows, 4 the bonus ship, drawn at the rectangle's top left.
    virtual void picture(int index, const Rect& rect) = 0;
    virtual void text(const Rect& rect, const std::string& text) = 0;
};

class Scene {
public:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 533;
    static constexpr int kShotTickMs = 20;
    static constexpr int kMarchTickMs = 420;
    static constexpr int kFireTickMs = 50;
    static constexpr const char* kPictureNames[5] = { "invader1", "invader2", "invader3", "invader4", "bonus" };

    explicit Scene(std::function<void(const Rect&)> damaged);

    void shotTick();
    // Returns the march tick's interval from now on (it shortens with every hit).
    int marchTick();
    void fireTick();
    void keyTyped(char key);

    // Paints everything that crosses `area`, in the game's drawing order; the painter clips.
    void paint(Painter& painter, const Rect& area) const;

private:
    struct Shot {
        Rect rect;
        bool flying = false;
    };
    struct Label {
        Rect rect;
        std::string text;
    };

    void place(Rect& rect, const Rect& to);
    void setText(Label& label, const std::string& text);
    void startFormation();
    void moveCannon(int player, int dx);
    void fire(int player);

    std::function<void(const Rect&)> damaged_;
    std::minstd_rand random_ { 1 };
    std::array<Rect, 20> invaders_ {};
    std::array<bool, 20> alive_ {};
    Rect bonus_ {};
    bool bonusFlying_ = false;
    std::array<Rect, 2> cannons_ {};
    std::array<Shot, 2> playerShots_ {};
    std::array<Shot, 2> enemyShots_ {};
    std::array<Label, 4> labels_ {};
    std::array<int, 2> scores_ {};
    int direction_ = -1;
    int marchMs_ = kMarchTickMs;
};

} // namespace floors
