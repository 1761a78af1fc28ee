// The lean Qt floor: the scene on a bare QWindow with its own QBackingStore, no widgets. A handler's
// changes are gathered in one region and painted into the backing store, then flushed, as soon as
// the handler returns; an expose event paints what it exposes.

#include "QtPainter.h"
#include "Scene.h"

#include <QBackingStore>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegion>
#include <QTimer>
#include <QWindow>

namespace {

class WindowFloor : public QWindow {
public:
    WindowFloor()
        : damaged_()
        , scene_([this](const floors::Rect& rect) { damaged_ += floors::toQRect(rect); })
        , store_(this)
        , pictures_(floors::loadPictures())
    {
        setTitle("Vormex floor");
        const QSize size(floors::Scene::kWidth, floors::Scene::kHeight);
        resize(size);
        setMinimumSize(size);
        setMaximumSize(size);
    }

    // Runs a handler of the scene, then paints what it changed.
    template <typename Handler> void handle(Handler handler)
    {
        handler(scene_);
        paint(damaged_);
        damaged_ = QRegion();
    }

protected:
    // Qt 6 sends what needs painting as a paint event; exposed, the whole window is painted.
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed())
            paint(QRect(QPoint(0, 0), size()));
    }

    void resizeEvent(QResizeEvent*) override { store_.resize(size()); }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        handle([&](floors::Scene& scene) {
            for (QChar character : text)
                scene.keyTyped(char(character.unicode()));
        });
    }

private:
    void paint(const QRegion& changed)
    {
        const QRegion region = changed & QRect(QPoint(0, 0), size());
        if (region.isEmpty() || !isExposed())
            return;
        store_.beginPaint(region);
        {
            QPainter painter(store_.paintDevice());
            painter.setClipRegion(region);
            floors::QtPainter scenePainter(pictures_, painter);
            const QRect area = region.boundingRect();
            scene_.paint(scenePainter, floors::Rect { area.x(), area.y(), area.width(), area.height() });
        }
        store_.endPaint();
        store_.flush(region);
    }

    QRegion damaged_;
    floors::Scene scene_;
    QBackingStore store_;
    std::array<QImage, 5> pictures_;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    WindowFloor window;
    QTimer* timer1 = floors::preciseTimer(window, floors::Scene::kShotTickMs);
    QTimer* timer2 = floors::preciseTimer(window, floors::Scene::kMarchTickMs);
    QTimer* timer3 = floors::preciseTimer(window, floors::Scene::kFireTickMs);
    QObject::connect(timer1, &QTimer::timeout, [&] { window.handle([](floors::Scene& s) { s.shotTick(); }); });
    QObject::connect(timer2, &QTimer::timeout,
        [&] { window.handle([&](floors::Scene& s) { timer2->setInterval(s.marchTick()); }); });
    QObject::connect(timer3, &QTimer::timeout, [&] { window.handle([](floors::Scene& s) { s.fireTick(); }); });
    window.show();
    timer1->start();
    timer2->start();
    timer3->start();
    return app.exec();
}
