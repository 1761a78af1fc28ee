#pragma once

#include "gui/backend/WindowPeer.h"
#include "gui/qt/QtMessageBoxDialog.h"
#include "gui/qt/QtPlatform.h"
#include "playfield/GameWindow.h"
#include "windows/WindowFlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QDialogButtonBox>
#include <QImage>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

// Plays the player in front of every message box: notes what it says, lets `look` see it, and
// presses OK.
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

    explicit MessageBoxCloser(std::function<void(gui::qt::QtMessageBoxDialog&)> look = {})
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, look = std::move(look)] {
            auto* box = dynamic_cast<gui::qt::QtMessageBoxDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The buttons the player sees: those of the box's button row.
            const auto* row = box->findChild<QDialogButtonBox*>();
            QPushButton* ok = row ? row->button(QDialogButtonBox::Ok) : nullptr;
            seen.push_back({ box->windowTitle().toStdString(), box->textLabel().text().toStdString(),
                row ? int(row->buttons().size()) : 0, ok != nullptr, box->windowModality(), textLines(*box) });
            if (look)
                look(*box);
            if (ok)
                ok->click();
            else
                box->reject();
        });
        timer_.start();
    }

    std::vector<Seen> seen;

private:
    // How many lines the box's text takes on screen.
    static int textLines(const gui::qt::QtMessageBoxDialog& box)
    {
        const QLabel& label = box.textLabel();
        return label.height() / QFontMetrics(label.font()).lineSpacing();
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
