#include "gui/headless/HeadlessPlatform.h"

#include "gui/WindowPeer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace gui::headless {

namespace {

    constexpr double kNever = std::numeric_limits<double>::infinity();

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

        void elementChanged(Element& element, const TwipRect& before, const TwipRect& after) override
        {
            if (element.kind() == ElementKind::Tick) {
                for (auto& clock : clocks_) {
                    if (clock.tick == &element)
                        schedule(clock);
                }
                return;
            }
            platform_.countRedraw(before.united(after));
        }

        void startTicks() override
        {
            for (const auto& element : window_.elements()) {
                if (element->kind() != ElementKind::Tick)
                    continue;
                Clock clock { static_cast<Tick*>(element.get()), platform_.now(), kNever };
                schedule(clock);
                clocks_.push_back(clock);
            }
        }

        void stopTicks() override { clocks_.clear(); }
        void close() override
        {
            clocks_.clear();
            platform_.noteWindowEvent("close " + window_.name());
        }
        FrameMargins frame() const override { return kFrame; }

        // The earliest tick due no later than `limit`, or null.
        struct Clock {
            Tick* tick;
            double last;
            double due;
        };
        Clock* earliest(double limit)
        {
            Clock* best = nullptr;
            for (auto& clock : clocks_) {
                if (clock.due <= limit && (!best || clock.due < best->due))
                    best = &clock;
            }
            return best;
        }

    private:
        void schedule(Clock& clock) const
        {
            const int interval = clock.tick->Interval;
            clock.due = interval > 0 ? std::max(clock.last + interval, platform_.now()) : kNever;
        }

        HeadlessPlatform& platform_;
        Window& window_;
        std::vector<Clock> clocks_;
    };

} // namespace

HeadlessPlatform::HeadlessPlatform(std::uint64_t seed)
    // The clock mixed in on re-seeding is the virtual one, so a seeded run repeats exactly.
    : Platform(RandomSource(seed, [this] { return std::uint64_t(now_ * 1000.0); }))
{
}

HeadlessPlatform::~HeadlessPlatform() { destroyWindows(); }

std::unique_ptr<WindowPeer> HeadlessPlatform::createPeer(Window& window)
{
    return std::make_unique<HeadlessPeer>(*this, window);
}

void HeadlessPlatform::advance(double ms)
{
    const double target = now_ + ms;
    for (;;) {
        Window* owner = nullptr;
        HeadlessPeer::Clock* next = nullptr;
        for (Window* window : openWindows()) {
            auto* peer = static_cast<HeadlessPeer*>(window->peer());
            if (!peer)
                continue;
            HeadlessPeer::Clock* candidate = peer->earliest(target);
            if (candidate && (!next || candidate->due < next->due)) {
                next = candidate;
                owner = window;
            }
        }
        if (!next)
            break;
        now_ = std::max(now_, next->due);
        Tick& tick = *next->tick;
        next->last = now_;
        next->due = now_ + tick.Interval;
        dispatch([owner, &tick] { owner->deliverTick(tick); });
    }
    now_ = std::max(now_, target);
}

Window* HeadlessPlatform::activeWindow() const
{
    const auto open = openWindows();
    return open.empty() ? nullptr : open.back();
}

void HeadlessPlatform::type(Window& window, std::string_view text)
{
    for (char c : text) {
        // A key handler may have closed the window: stop typing into it then.
        const auto open = openWindows();
        if (std::find(open.begin(), open.end(), &window) == open.end())
            return;
        const auto code = std::int16_t(static_cast<unsigned char>(c));
        dispatch([&window, code] { window.deliverKey(code); });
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
    if (!element || !window.isLoaded())
        return;
    if (element->kind() == ElementKind::CommandButton)
        dispatch([&window, element] { window.deliverClick(static_cast<CommandButton&>(*element)); });
    else if (element->kind() == ElementKind::OptionButton)
        dispatch([&window, element] { window.deliverOptionClick(static_cast<OptionButton&>(*element)); });
}

void HeadlessPlatform::closeBox(Window& window)
{
    if (window.isLoaded())
        dispatch([&window] { window.deliverCloseBox(); });
}

void HeadlessPlatform::runMessageBox(const std::string& text)
{
    messages_.push_back(text);
    if (whileMessageBoxOpen)
        whileMessageBoxOpen(text);
}

void HeadlessPlatform::noteWindowEvent(std::string event) { windowEvents_.push_back(std::move(event)); }

void HeadlessPlatform::countRedraw(const TwipRect& area)
{
    if (area.isEmpty())
        return;
    ++redrawRequests_;
    redrawnArea_ += area.width * area.height;
}

} // namespace gui::headless
