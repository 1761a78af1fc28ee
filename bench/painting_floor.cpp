// The painting floor: the plain widget game that the game is measured against. One opaque QWidget
// of the game window's size with the game's three precise timers, drawing the same things and
// repainting the same rectangles as often, written the way a widget game is usually written: every
// move asks QWidget::update() for the old and the new rectangle, and paintEvent() fills the
// damaged rectangle and draws whatever crosses it.
//
//   - the twenty invaders (the game's own pictures, four rows of five) step 20 px sideways every
//     420 ms, turning at the walls;
//   - two player shots, 1 × 10 px, rise 10 px every 20 ms from their cannon, fired again by the
//     next 'm' (blue cannon) or 'n' (green cannon) once they have left the top;
//   - two enemy shots, 1 × 10 px, fall 10 px every 50 ms from the lowest row to the ground line,
//     then start again under another column;
//   - the blue cannon moves 10 px on '4' and '6', the green one on 'a' and 'z', as typed.

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdlib>

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 533;
constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kColumnStep = 80;
constexpr int kRowStep = 33;
constexpr int kInvaderWidth = 37;
constexpr int kInvaderHeight = 26;
constexpr int kSideStep = 20;
constexpr int kLeftWall = 16;
constexpr int kRightWall = 706;
constexpr int kShotLength = 10;
constexpr int kShotStep = 10;
constexpr int kCannonTop = 426;
constexpr int kCannonWidth = 14;
constexpr int kCannonHeight = 13;
constexpr int kCannonStep = 10;
constexpr int kGroundTop = 440;
constexpr int kFallLimit = 466;

struct Shot {
    QRect rect;
    bool active = false;
};

class PaintingFloor : public QWidget {
public:
    PaintingFloor()
    {
        setWindowTitle("Vormex painting floor");
        setFixedSize(kWidth, kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
        for (int row = 0; row < kRows; ++row) {
            pictures_[row] = QPixmap(QStringLiteral(VORMEX_ASSETS_DIR "/invader%1.bmp").arg(row + 1));
            for (int column = 0; column < kColumns; ++column)
                invaders_[row * kColumns + column]
                    = QRect(201 + kColumnStep * column, 66 + kRowStep * row, kInvaderWidth, kInvaderHeight);
        }
        cannons_ = { QRect(366, kCannonTop, kCannonWidth, kCannonHeight),
            QRect(500, kCannonTop, kCannonWidth, kCannonHeight) };
    }

    // Timer1: the player shots.
    void risePlayerShots()
    {
        for (Shot& shot : playerShots_) {
            if (shot.active)
                move(shot.rect, 0, -kShotStep);
            if (shot.rect.bottom() < 0)
                shot.active = false;
        }
    }

    // Timer2: the march.
    void march()
    {
        const int left = invaders_.front().left();
        const int right = invaders_.back().right();
        if ((direction_ < 0 && left - kSideStep < kLeftWall) || (direction_ > 0 && right + kSideStep > kRightWall))
            direction_ = -direction_;
        for (QRect& invader : invaders_)
            move(invader, direction_ * kSideStep, 0);
    }

    // Timer3: the enemy shots.
    void fallEnemyShots()
    {
        for (Shot& shot : enemyShots_) {
            if (!shot.active) {
                const QRect& shooter = invaders_[(kRows - 1) * kColumns + std::rand() % kColumns];
                place(shot.rect, QRect(shooter.center().x(), shooter.bottom() + 1, 1, kShotLength));
                shot.active = true;
            }
            move(shot.rect, 0, kShotStep);
            if (shot.rect.top() > kFallLimit)
                shot.active = false;
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect damaged = event->rect();
        QPainter painter(this);
        painter.fillRect(damaged, Qt::black);
        if (damaged.intersects(QRect(0, kGroundTop, kWidth, kHeight - kGroundTop)))
            painter.fillRect(QRect(0, kGroundTop, kWidth, kHeight - kGroundTop), QColor(0xFF, 0xC0, 0x80));
        for (int i = 0; i < kRows * kColumns; ++i) {
            if (invaders_[i].intersects(damaged)) {
                painter.save();
                painter.setClipRect(invaders_[i], Qt::IntersectClip);
                painter.drawPixmap(invaders_[i].topLeft(), pictures_[i / kColumns]);
                painter.restore();
            }
        }
        painter.fillRect(cannons_[0], QColor(0x80, 0xFF, 0xFF));
        painter.fillRect(cannons_[1], QColor(0x80, 0xFF, 0x80));
        for (const Shot& shot : playerShots_)
            painter.fillRect(shot.rect, Qt::white);
        for (const Shot& shot : enemyShots_)
            painter.fillRect(shot.rect, Qt::white);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        for (QChar character : event->text()) {
            switch (character.unicode()) {
            case '6': moveCannon(0, kCannonStep); break;
            case '4': moveCannon(0, -kCannonStep); break;
            case 'z': moveCannon(1, kCannonStep); break;
            case 'a': moveCannon(1, -kCannonStep); break;
            case 'm': fire(0); break;
            case 'n': fire(1); break;
            default: break;
            }
        }
    }

private:
    void move(QRect& rect, int dx, int dy) { place(rect, rect.translated(dx, dy)); }

    void place(QRect& rect, const QRect& to)
    {
        update(rect);
        rect = to;
        update(rect);
    }

    void moveCannon(int player, int dx)
    {
        QRect& cannon = cannons_[player];
        if (cannon.left() + dx >= 100 && cannon.right() + dx <= 680)
            move(cannon, dx, 0);
    }

    void fire(int player)
    {
        Shot& shot = playerShots_[player];
        if (shot.active)
            return;
        const QRect& cannon = cannons_[player];
        place(shot.rect, QRect(cannon.center().x(), cannon.top() - kShotLength, 1, kShotLength));
        shot.active = true;
    }

    std::array<QPixmap, kRows> pictures_;
    std::array<QRect, kRows * kColumns> invaders_;
    std::array<QRect, 2> cannons_;
    std::array<Shot, 2> playerShots_;
    std::array<Shot, 2> enemyShots_;
    int direction_ = -1;
};

QTimer* preciseTimer(QObject& parent, int intervalMs)
{
    auto* timer = new QTimer(&parent);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalMs);
    return timer;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PaintingFloor window;
    QTimer* timer1 = preciseTimer(window, 20);
    QObject::connect(timer1, &QTimer::timeout, [&] { window.risePlayerShots(); });
    QTimer* timer2 = preciseTimer(window, 420);
    QObject::connect(timer2, &QTimer::timeout, [&] { window.march(); });
    QTimer* timer3 = preciseTimer(window, 50);
    QObject::connect(timer3, &QTimer::timeout, [&] { window.fallEnemyShots(); });
    window.show();
    timer1->start();
    timer2->start();
    timer3->start();
    return app.exec();
}
