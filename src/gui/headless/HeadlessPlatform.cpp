/*
 * Runs windows without a screen on a virtual clock: advance() fires the due ticks of all open
 * windows in order of due time. The peers paint nothing; they hold their window's ticks and report
 * shows, closes and changed elements to the platform. Typing, clicks and close requests are
 * delivered directly, and a message box records its text and calls an optional hook instead of
 * waiting.
 */
#include "gui/headless/HeadlessPlatform.h"

#include "gui/backend/WindowPeer.h"
#include "gui/backend/WindowTicks.h"

#include <algorithm>
#include <utility>

namespace gui::headless {

namespace {

    // A frame like a classic desktop's: a 4-pixel border and a caption bar, 30 pixels in all at the top.
    constexpr FrameMargins kFrame { 4 * kTwipsPerPixel, 30 * kTwipsPerPixel, 4 * kTwipsPerPixel,
        4 * kTwipsPerPixel };

    class HeadlessPeer final : public WindowPeer {
    public:
        HeadlessPeer(HeadlessPlatform& platform, Window& window)
            : platform_(platform)
            , window_(window)
        {
        }

        void show() override { platform_.noteWindowEvent("show " + window_.name()); }
        void windowChanged() override { }

        void elementsChanged(std::span<Element* const> changed, bool) override { platform_.countRedraws(changed); }
        void tickChanged(Tick& tick) override { ticks.intervalChanged(tick, platform_.now()); }

        // Asked once, when the window is loaded, so counting must be switched on before that.
        bool drawsElements() const override { return platform_.countsRedraws(); }

        void startTicks() override { ticks.start(window_, platform_.now()); }
        void stopTicks() override { ticks.stop(); }
        void close() override
        {
            ticks.stop();
            platform_.noteWindowEvent("close " + window_.name());
        }
        FrameMargins frame() const override { return kFrame; }

        WindowTicks ticks;

    private:
        HeadlessPlatform& platform_;
        Window& window_;
    };

} // namespace

HeadlessPlatform::HeadlessPlatform(std::uint64_t seed)
    // The clock mixed in on re-seeding is the virtual one, so a seeded run repeats exactly.
    : Backend(RandomSource(seed, [this] { return std::uint64_t(now_ * 1000.0); }))
{
}

// The windows go while this class still exists, because their peers refer to it and log their
// closing here.
HeadlessPlatform::~HeadlessPlatform() { destroyWindows(); }

std::unique_ptr<WindowPeer> HeadlessPlatform::createPeer(Window& window)
{
    return std::make_unique<HeadlessPeer>(*this, window);
}

// Ticks of 20 and 50 ms started at 0 run under advance(100) at 20, 40, 50, 60, 80 and then both at
// 100. The open windows are fetched anew each round, since a handler may load or unload one.
void HeadlessPlatform::advance(double ms)
{
    const double target = now_ + ms;
    for (;;) {
        Window* owner = nullptr;
        WindowTicks::Entry* next = nullptr;
        for (Window* window : openWindows()) {
            // The cast holds because createPeer makes nothing but HeadlessPeer.
            auto* peer = static_cast<HeadlessPeer*>(Backend::peer(*window));
            if (!peer)
                continue;
            WindowTicks::Entry* candidate = peer->ticks.earliest(target);
            if (candidate && (!next || candidate->schedule.due() < next->schedule.due())) {
                next = candidate;
                owner = window;
            }
        }
        if (!next)
            break;
        // The clock jumps to the due time, so every tick runs exactly on time.
        now_ = std::max(now_, next->schedule.due());
        Tick& tick = *next->tick;
        // Scheduled before delivery: a handler that unloads the window clears its entries, and
        // next would then dangle.
        WindowTicks::fired(*next, now_);
        deliverTick(*owner, tick);
    }
    // The clock never runs backwards, even if a handler's own advance() went past target.
    now_ = std::max(now_, target);
}

Window* HeadlessPlatform::activeWindow() const
{
    const auto open = openWindows();
    return open.empty() ? nullptr : open.back();
}

void HeadlessPlatform::type(Window& window, std::string_view text)
{
    // A window that has gone takes nothing; nor, once a key has closed it, the rest of the text.
    const auto open = openWindows();
    if (std::find(open.begin(), open.end(), &window) == open.end())
        return;
    for (char c : text) {
        // The cast keeps bytes above 127 positive where char is signed: 0xE9 arrives as 233, not
        // -23.
        if (!deliverTyped(window, static_cast<unsigned char>(c)))
            return;
    }
}

void HeadlessPlatform::type(std::string_view text)
{
    if (Window* window = activeWindow())
        type(*window, text);
}

void HeadlessPlatform::click(Window& window, std::string_view elementName)
{
    Element* element = window.find(elementName);
    // An unknown name or an unloaded window is ignored, as is an element of any other kind below.
    if (!element || !window.isLoaded())
        return;
    if (element->kind() == ElementKind::CommandButton)
        deliverClick(window, static_cast<CommandButton&>(*element));
    else if (element->kind() == ElementKind::OptionButton)
        deliverOptionClick(window, static_cast<OptionButton&>(*element));
}

void HeadlessPlatform::closeBox(Window& window)
{
    if (window.isLoaded())
        deliverCloseBox(window);
}

void HeadlessPlatform::runMessageBox(const std::string& text)
{
    messages_.push_back(text);
    // The text is already recorded when the hook runs, and the box counts as open until the hook
    // returns.
    if (whileMessageBoxOpen)
        whileMessageBoxOpen(text);
}

void HeadlessPlatform::noteWindowEvent(std::string event) { windowEvents_.push_back(std::move(event)); }

} // namespace gui::headless
