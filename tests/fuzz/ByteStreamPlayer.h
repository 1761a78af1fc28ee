#pragma once

#include "game/GameInvariants.h"
#include "soak/BotPlayer.h"
#include "gui/headless/HeadlessPlatform.h"
#include "windows/WindowFlow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Plays whole runs of the program on the headless backend from a stream of bytes: each byte
// picks what the player does next (type, let time pass, click any control of any open window,
// close any window, try things while a message box is open, or let a bot play a while). When a
// run ends and bytes are left, the next run starts. Every step is checked by GameInvariants.
class ByteStreamPlayer {
public:
    ByteStreamPlayer(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size)
    {
    }

    // Plays until the bytes run out; returns every broken rule, empty when all held.
    std::string play()
    {
        std::string broken;
        while (broken.empty() && (position_ < size_ || runs_ == 0)) {
            startRun();
            while (!platform_->hasEnded() && position_ < size_ && invariants_->ok())
                step();
            broken = invariants_->report();
            endRun();
        }
        return broken;
    }

private:
    std::uint8_t next() { return position_ < size_ ? data_[position_++] : 0; }

    void startRun()
    {
        ++runs_;
        const std::uint64_t low = next();
        const std::uint64_t seed = low | std::uint64_t(next()) << 8;
        run_ = std::make_unique<Run>(seed);
        platform_ = &run_->platform;
        flow_ = &run_->flow;
        invariants_ = &run_->invariants;
        invariants_->whileMessageBoxOpen = [this](const std::string&) { insideMessageBox(); };
        // The number of players is chosen in the start window, by clicks on its controls, or
        // left at 0 by its close box.
        flow_->start();
        invariants_->afterStep("start");
    }

    void endRun() { run_.reset(); }

    // The player acts while the box waits for OK; nothing it does may reach any window.
    void insideMessageBox()
    {
        if (boxDepth_ > 0)
            return;
        ++boxDepth_;
        const std::string before = invariants_->openWindowsState();
        for (int i = 0; i < actionsInsideBox_ && position_ < size_; ++i)
            step();
        if (invariants_->openWindowsState() != before)
            invariants_->fail("message box", "a window changed while the box was open");
        --boxDepth_;
    }

    gui::Window* pickWindow()
    {
        const auto open = platform_->openWindows();
        const std::uint8_t choice = next();
        return open.empty() ? nullptr : open[choice % open.size()];
    }

    void step()
    {
        const std::uint8_t op = next();
        std::string what;
        switch (op % 9) {
        case 0: {
            const char c = char(next());
            what = "type " + std::to_string(std::uint8_t(c));
            platform_->type(std::string_view(&c, 1));
            break;
        }
        case 1: {
            std::string text(next() % 16, '\0');
            for (char& c : text)
                c = char(next());
            what = "type text";
            platform_->type(text);
            break;
        }
        case 2: {
            const int ms = next();
            what = "advance " + std::to_string(ms);
            platform_->advance(ms);
            break;
        }
        case 3: {
            const int ms = 100 * next();
            what = "advance " + std::to_string(ms);
            platform_->advance(ms);
            break;
        }
        case 4: {
            gui::Window* window = pickWindow();
            const std::uint8_t choice = next();
            if (!window)
                break;
            std::vector<const gui::Element*> controls;
            for (const auto& element : window->elements()) {
                if (element->kind() == gui::ElementKind::CommandButton || element->kind() == gui::ElementKind::OptionButton)
                    controls.push_back(element.get());
            }
            if (controls.empty())
                break;
            const std::string name = controls[choice % controls.size()]->name();
            what = "click " + window->name() + "." + name;
            platform_->click(*window, name);
            break;
        }
        case 5: {
            gui::Window* window = pickWindow();
            if (!window)
                break;
            what = "close box of " + window->name();
            platform_->closeBox(*window);
            break;
        }
        case 6:
            actionsInsideBox_ = next() % 4;
            what = "plan " + std::to_string(actionsInsideBox_) + " actions inside message boxes";
            break;
        case 7: {
            // A held key: the same character at the keyboard's repeat rate.
            const std::size_t count = next() % 32;
            const std::string text(count, char(next()));
            what = "hold a key";
            platform_->type(text);
            break;
        }
        case 8: {
            // A good player takes over for up to a minute: the only way random bytes get to
            // the later levels and the victory window.
            const int steps = 50 * (next() % 64);
            what = "the bot plays";
            for (int i = 0; i < steps && invariants_->ok(); ++i) {
                vormex::GameWindow* form1 = invariants_->gameWindow();
                if (!form1)
                    break;
                run_->bot.play(*platform_, *form1);
                platform_->advance(20);
                invariants_->afterStep(what);
            }
            break;
        }
        }
        invariants_->afterStep(what.empty() ? "nothing" : what);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    int runs_ = 0;
    int actionsInsideBox_ = 0;
    int boxDepth_ = 0;
    // One run of the program: the platform, the flow that opens its windows, the checks. The
    // windows still open when the bytes run out go down with the platform, as at the process's exit.
    struct Run final {
        explicit Run(std::uint64_t seed)
            : platform(seed)
            , flow(platform)
            , invariants(platform, flow)
            , bot(seed)
        {
        }

        gui::headless::HeadlessPlatform platform;
        vormex::WindowFlow flow;
        GameInvariants invariants;
        BotPlayer bot;
    };

    std::unique_ptr<Run> run_;
    gui::headless::HeadlessPlatform* platform_ = nullptr;
    vormex::WindowFlow* flow_ = nullptr;
    GameInvariants* invariants_ = nullptr;
};
