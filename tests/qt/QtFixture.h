#pragma once

#include "gui/backend/WindowPeer.h"
#include "gui/qt/QtPlatform.h"
#include "playfield/GameWindow.h"
#include "windows/WindowFlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Rectangles in failure messages as "(x, y) w x h" rather than as bytes.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

// #RRGGBB of one pixel.
inline std::uint32_t rgbAt(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)).rgb() & 0xFFFFFF; }

// Plays the player in front of every message box: notes what it says and presses OK.
class MessageBoxCloser {
public:
    struct Seen {
        std::string title;
        std::string text;
        int buttons = 0;
        bool okButton = false;
        Qt::WindowModality modality = Qt::NonModal;
        int textLines = 0;
    };

    MessageBoxCloser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.push_back({ box->windowTitle().toStdString(), box->text().toStdString(), int(box->buttons().size()),
                box->button(QMessageBox::Ok) != nullptr, box->windowModality(), textLines(*box) });
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        timer_.start();
    }

    std::vector<Seen> seen;

private:
    // How many lines the box's text takes on screen.
    static int textLines(const QMessageBox& box)
    {
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        return label ? label->height() / QFontMetrics(label->font()).lineSpacing() : 0;
    }

    QTimer timer_;
};

// A Qt platform on the test program's QApplication.
class QtFixture : public ::testing::Test {
protected:
    QtFixture() { platform = std::make_unique<gui::qt::QtPlatform>(argc_, argv_); }

    // Lets Qt deliver what is queued (placements, repaints) without waiting for any tick.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    static QImage grab(QWidget& widget) { return widget.grab().toImage(); }

    int argc_ = 1;
    char name_[9] = "qt_tests";
    char* argv_[2] = { name_, nullptr };
    std::unique_ptr<gui::qt::QtPlatform> platform;
};

// The game window at level 1, loaded as the start window's unload loads it, with its ticks
// stopped so that nothing moves unless the test moves it.
class QtGameFixture : public QtFixture {
protected:
    // A fresh platform each time: a platform whose last window has gone has ended its run.
    void startGame(std::int16_t players)
    {
        flow.reset();
        platform.reset();
        platform = std::make_unique<gui::qt::QtPlatform>(argc_, argv_);
        flow = std::make_unique<vormex::WindowFlow>(*platform);
        flow->program().JOUEUR = players;
        form1 = &flow->loadGameWindow();
        platform->peer(*form1)->stopTicks();
        widget = gui::qt::QtPlatform::nativeWindow(*form1);
        ASSERT_NE(widget, nullptr);
        settle();
    }

    QImage grabGame() { return grab(*widget); }

    // One tick of a timer, as the backend delivers it.
    void tick(gui::Tick& timer) { platform->deliverTick(*form1, timer); }

    std::unique_ptr<vormex::WindowFlow> flow;
    vormex::GameWindow* form1 = nullptr;
    QWidget* widget = nullptr;
};
