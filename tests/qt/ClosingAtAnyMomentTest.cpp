#include "QtFixture.h"

#include "game/ShotsInFlight.h"
#include "gui/qt/QtPlatform.h"
#include "playfield/GameWindow.h"
#include "windows/StartWindow.h"
#include "windows/WindowFlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The player closes windows at awkward moments of a real run on the Qt backend: inside a tick's
// message box, during a level advance, right after the last invader fell, with both result
// windows open, and while the start window hands over to the game window. Under the sanitizers
// this also proves that no window or widget is used after it went.
namespace {

// The player in front of every message box: notes its text, may act while the box waits (from
// inside the box's own event loop), then presses OK.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered_)
                return;
            // The same box may be shown again for the next text: it is answered again then.
            answered_ = box;
            QObject::connect(box, &QDialog::finished, &timer_, [this] { answered_ = nullptr; }, Qt::SingleShotConnection);
            texts.push_back(box->text().toStdString());
            if (duringBox)
                duringBox(texts.back());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
        });
        timer_.start();
    }

    std::vector<std::string> texts;
    std::function<void(const std::string&)> duringBox;

private:
    QTimer timer_;
    QMessageBox* answered_ = nullptr;
};

class ClosingAtAnyMomentTest : public QtFixture {
protected:
    ~ClosingAtAnyMomentTest() override
    {
        // The flow's program values outlive every window, as in the program.
        platform.reset();
        flow.reset();
    }

    // The start window, as the program opens it, left with its OK button.
    vormex::GameWindow& startOnePlayerGame()
    {
        flow = std::make_unique<vormex::WindowFlow>(*platform);
        vormex::StartWindow& start = flow->start();
        settle();
        QPushButton* ok = button(start, "OK");
        EXPECT_NE(ok, nullptr);
        if (ok)
            ok->click();
        auto* form1 = dynamic_cast<vormex::GameWindow*>(platform->findOpenWindow("form1"));
        EXPECT_NE(form1, nullptr);
        return *form1;
    }

    // A game lost and won at once when its window goes, closed by its close box: the defeat window
    // opens, then the victory one.
    void closeAGameLostAndWonAtOnce()
    {
        vormex::GameWindow& form1 = startOnePlayerGame();
        flow->program().PERDU = true;
        flow->program().GAGNE = true;
        pressCloseBox(form1);
        settle();
    }

    static QPushButton* button(const gui::Window& window, const QString& text)
    {
        QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
        if (!native)
            return nullptr;
        for (QPushButton* push : native->findChildren<QPushButton*>()) {
            if (push->text() == text)
                return push;
        }
        return nullptr;
    }

    // The close box of a window, as the window manager presses it.
    static void pressCloseBox(const gui::Window& window)
    {
        if (QWidget* native = gui::qt::QtPlatform::nativeWindow(window))
            native->close();
    }

    // Lets the real timers run until `done` holds or `ms` have passed; false on the timeout.
    static bool runUntil(const std::function<bool()>& done, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    // The event loop as main runs it; false if it did not end by itself within five seconds.
    bool runToTheEnd()
    {
        bool hung = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&hung] {
            hung = true;
            QCoreApplication::exit(3);
        });
        watchdog.start(5000);
        platform->run();
        return !hung && platform->hasEnded();
    }

    std::vector<std::string> openWindowNames() const
    {
        std::vector<std::string> names;
        for (const gui::Window* window : platform->openWindows())
            names.push_back(window->name());
        return names;
    }

    // Every invader but the one at (keepRow, keepColumn) destroyed, as the shots would have left
    // them; none kept when keepRow is 0.
    static void destroyInvaders(vormex::GameWindow& form1, int keepRow = 0, int keepColumn = 0)
    {
        int destroyed = 0;
        for (int row = 1; row <= vormex::kRows; ++row) {
            for (int column = 1; column <= vormex::kColumns; ++column) {
                if (row == keepRow && column == keepColumn)
                    continue;
                form1.Im(row, column).Visible = false;
                form1.OK(row, column) = false;
                ++destroyed;
            }
        }
        form1.Timer2.Interval = 420 - 20 * destroyed;
    }

    std::unique_ptr<vormex::WindowFlow> flow;
};

TEST_F(ClosingAtAnyMomentTest, TheGameWindowsCloseBoxIsHeldDuringACannonHitMessageAndWorksAfterIt)
{
    BoxAnswerer player;
    vormex::GameWindow& form1 = startOnePlayerGame();
    // Enemy shot 1 falling onto the blue cannon: the next fire tick hits it.
    fallingEnemyShot(form1.enemyShot1, 5610, 6300);
    bool stillOpenInBox = false;
    player.duringBox = [&](const std::string&) {
        pressCloseBox(form1);
        stillOpenInBox = form1.isLoaded();
    };
    ASSERT_TRUE(runUntil([&] { return !player.texts.empty(); }));
    EXPECT_EQ(player.texts.front(), "Joueur bleu TOUCHE, vous n'avez plus que 2vies");
    EXPECT_TRUE(stillOpenInBox);
    settle();
    ASSERT_NE(platform->findOpenWindow("form1"), nullptr) << "the close box pressed during the box was held";
    EXPECT_EQ(flow->program().VIE, 2);

    QTimer::singleShot(0, [&form1] { pressCloseBox(form1); });
    EXPECT_TRUE(runToTheEnd());
    EXPECT_TRUE(openWindowNames().empty());
    EXPECT_FALSE(flow->program().PERDU);
}

TEST_F(ClosingAtAnyMomentTest, AClosePostedDuringTheLevelAdvanceMessageEndsTheRunAfterTheNewLevelIsSetUp)
{
    BoxAnswerer player;
    vormex::GameWindow& form1 = startOnePlayerGame();
    destroyInvaders(form1);
    // From inside the box, both a close box held at once and one that arrives once the box is gone.
    player.duringBox = [&](const std::string&) {
        pressCloseBox(form1);
        QCoreApplication::postEvent(gui::qt::QtPlatform::nativeWindow(form1), new QCloseEvent);
    };
    EXPECT_TRUE(runToTheEnd());
    ASSERT_EQ(player.texts.size(), 1u);
    EXPECT_EQ(player.texts[0], "bravo, vous passez au niveau 2");
    EXPECT_TRUE(openWindowNames().empty()) << "a closed game opens no result window";
    EXPECT_FALSE(flow->program().PERDU);
}

TEST_F(ClosingAtAnyMomentTest, ClosingDuringTheLastLevelsMessageStillEndsInTheVictoryWindow)
{
    BoxAnswerer player;
    vormex::GameWindow& form1 = startOnePlayerGame();
    form1.NIVEAU = 6;
    destroyInvaders(form1);
    player.duringBox = [&](const std::string& text) {
        if (text == "bravo, vous passez au niveau 7") {
            pressCloseBox(form1);
            QCoreApplication::postEvent(gui::qt::QtPlatform::nativeWindow(form1), new QCloseEvent);
        }
    };
    ASSERT_TRUE(runUntil([&] { return platform->findOpenWindow("Form2") != nullptr; }));
    settle();
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form2" });
    EXPECT_FALSE(platform->hasEnded());

    QPushButton* quit = button(*platform->findOpenWindow("Form2"), "Quitter");
    ASSERT_NE(quit, nullptr);
    QTimer::singleShot(0, quit, [quit] { quit->click(); });
    EXPECT_TRUE(runToTheEnd());
    EXPECT_EQ(player.texts.back(), "au revoir");
    EXPECT_TRUE(openWindowNames().empty());
}

TEST_F(ClosingAtAnyMomentTest, ClosingRightAfterTheLastInvaderFellOpensNoResultWindow)
{
    BoxAnswerer player;
    vormex::GameWindow& form1 = startOnePlayerGame();
    destroyInvaders(form1, 4, 1);
    // A slow march, so that the close comes before the tick that would find the formation empty.
    form1.Timer2.Interval = 2000;
    // Player 1's shot just below the last invader: the next shot step destroys it.
    gui::Picture& last = form1.Im(4, 1);
    flyingShotBefore(form1.Line1, form1.TA, last.Left + 100, last.Top + 350);
    bool closed = false;
    auto step = form1.Timer1.onTick;
    form1.Timer1.onTick = [&, step] {
        step();
        if (!form1.OK.anyAlive() && !closed) {
            closed = true;
            QTimer::singleShot(0, [&form1] { pressCloseBox(form1); });
        }
    };
    EXPECT_TRUE(runToTheEnd());
    EXPECT_TRUE(closed);
    EXPECT_EQ(flow->program().SCORE1, 10);
    EXPECT_TRUE(player.texts.empty()) << "no level advance after the close: " << player.texts.front();
    EXPECT_TRUE(openWindowNames().empty());
}

TEST_F(ClosingAtAnyMomentTest, BothResultWindowsOpenCloseOneByOneAndTheLastEndsTheRun)
{
    BoxAnswerer player;
    closeAGameLostAndWonAtOnce();
    ASSERT_EQ(openWindowNames(), (std::vector<std::string> { "Form3", "Form2" }));

    // A taunt's message box is open while the player tries both windows' close boxes and the
    // victory window's Quitter: all of them wait for the box. The windows are looked up afresh
    // each time, since a window that has gone is destroyed.
    auto closeBoxOf = [this](const char* name) {
        if (const gui::Window* window = platform->findOpenWindow(name))
            pressCloseBox(*window);
    };
    player.duringBox = [&](const std::string& text) {
        if (text != "si, si")
            return;
        closeBoxOf("Form3");
        closeBoxOf("Form2");
        if (const gui::Window* victory = platform->findOpenWindow("Form2")) {
            if (QPushButton* quit = button(*victory, "Quitter"))
                quit->click();
        }
    };
    QPushButton* taunt = button(*platform->findOpenWindow("Form3"), "perdu");
    ASSERT_NE(taunt, nullptr);
    taunt->click();
    settle();
    EXPECT_EQ(player.texts, std::vector<std::string> { "si, si" });
    ASSERT_EQ(openWindowNames(), (std::vector<std::string> { "Form3", "Form2" }));

    closeBoxOf("Form3");
    settle();
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form2" });
    EXPECT_FALSE(platform->hasEnded());
    QTimer::singleShot(0, [closeBoxOf] { closeBoxOf("Form2"); });
    EXPECT_TRUE(runToTheEnd());
    EXPECT_TRUE(openWindowNames().empty());
}

TEST_F(ClosingAtAnyMomentTest, TheDefeatWindowsQuitterEndsTheRunWithTheVictoryWindowStillOpen)
{
    BoxAnswerer player;
    closeAGameLostAndWonAtOnce();
    QPushButton* quit = button(*platform->findOpenWindow("Form3"), "Quitter");
    ASSERT_NE(quit, nullptr);
    QTimer::singleShot(0, quit, [quit] { quit->click(); });
    EXPECT_TRUE(runToTheEnd());
    EXPECT_TRUE(player.texts.empty()) << "the defeat window's Quitter says nothing";
    EXPECT_TRUE(openWindowNames().empty());
}

TEST_F(ClosingAtAnyMomentTest, TheStartWindowClosedAsItHandsOverOpensOneGameWindowOnly)
{
    struct Row {
        const char* name;
        bool okFirst;
    };
    for (const Row row : { Row { "OK, then the close box", true }, Row { "the close box, then OK", false } }) {
        SCOPED_TRACE(row.name);
        platform.reset();
        platform = std::make_unique<gui::qt::QtPlatform>(argc_, argv_);
        flow = std::make_unique<vormex::WindowFlow>(*platform);
        vormex::StartWindow& start = flow->start();
        settle();
        QWidget* native = gui::qt::QtPlatform::nativeWindow(start);
        QPushButton* ok = button(start, "OK");
        ASSERT_NE(ok, nullptr);
        // Both arrive in the same turn of the event loop: the second finds the start window
        // unloaded and the game window loading or loaded.
        auto clickOk = [ok] { ok->click(); };
        auto closeStart = [native] { native->close(); };
        if (row.okFirst) {
            QTimer::singleShot(0, ok, clickOk);
            QTimer::singleShot(0, native, closeStart);
        } else {
            QTimer::singleShot(0, native, closeStart);
            QTimer::singleShot(0, ok, clickOk);
        }
        ASSERT_TRUE(runUntil([&] { return platform->findOpenWindow("Form4") == nullptr; }));
        settle();
        EXPECT_EQ(openWindowNames(), std::vector<std::string> { "form1" });
        EXPECT_EQ(flow->program().JOUEUR, row.okFirst ? 1 : 0);

        auto* form1 = platform->findOpenWindow("form1");
        ASSERT_NE(form1, nullptr);
        QTimer::singleShot(0, [form1] { pressCloseBox(*form1); });
        EXPECT_TRUE(runToTheEnd());
        EXPECT_TRUE(openWindowNames().empty());
    }
}

} // namespace
