#pragma once

// What the two Qt floors share: the scene drawn with a QPainter, the pictures read from assets/, and
// their timers.

#include "Scene.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QTimer>

#include <array>

namespace floors {

inline QRect toQRect(const Rect& r) { return QRect(r.x, r.y, r.w, r.h); }

class QtPainter : public Painter {
public:
    explicit QtPainter(const std::array<QImage, 5>& pictures, QPainter& painter)
        : pictures_(pictures)
        , painter_(painter)
    {
    }
    void fill(const Rect& rect, std::uint32_t rgb) override { painter_.fillRect(toQRect(rect), QColor::fromRgb(rgb)); }
    void box(const Rect& rect, std::uint32_t fillRgb, std::uint32_t borderRgb) override
    {
        painter_.fillRect(toQRect(rect), QColor::fromRgb(borderRgb));
        painter_.fillRect(toQRect(rect).adjusted(1, 1, -1, -1), QColor::fromRgb(fillRgb));
    }
    void picture(int index, const Rect& rect) override
    {
        painter_.drawImage(QPoint(rect.x, rect.y), pictures_[index], QRect(0, 0, rect.w, rect.h));
    }
    void text(const Rect& rect, const std::string& text) override
    {
        painter_.setPen(Qt::white);
        painter_.drawText(toQRect(rect), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    }

private:
    const std::array<QImage, 5>& pictures_;
    QPainter& painter_;
};

// One of the game's three ticks: a precise Qt timer, as the game's are.
inline QTimer* preciseTimer(QObject& parent, int intervalMs)
{
    auto* timer = new QTimer(&parent);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalMs);
    return timer;
}

inline std::array<QImage, 5> loadPictures()
{
    std::array<QImage, 5> pictures;
    for (int i = 0; i < 5; ++i)
        pictures[i] = QImage(QStringLiteral(VORMEX_ASSETS_DIR "/%1.bmp").arg(QLatin1String(Scene::kPictureNames[i])))
                          .convertToFormat(QImage::Format_RGB32);
    return pictures;
}

} // namespace floors
