// The CPU time of play on the Win32 backend against its painting floor: a bare Win32 window with
// the same three timers (SetTimer at 1 ms resolution) that moves the same rectangles as often and
// repaints them the way a plain GDI game does, invalidating the old and the new rectangle of every
// move and painting the damaged area from a back buffer:
//   - the twenty invaders (the game's own pictures) step 20 px sideways every 420 ms;
//   - two player shots, 1 × 10 px, rise 10 px every 20 ms, fired again at once once they have left;
//   - two enemy shots, 1 × 10 px, fall 10 px every 50 ms from the lowest row to the ground;
//   - both cannons sweep from side to side, a step every third 20 ms tick, and stop at the bounds
//     that the game's cannons stop at (so their shots stay on the playfield, as the game's do).
// The game is played by two players who fire at every Timer1 tick and sweep their cannons alike
// (EndlessPlay), message boxes answered at once.
//
//   vormex-win32-cpu-bench game|floor [SECONDS] [counted]     (30 s by default)
// prints the process's CPU time per second of play, from the first tick after two seconds of it:
// the start (Wine loading the program's libraries, the window made, the game's first font drawn)
// costs as much as a few seconds of play and varies from run to run by as much; `counted` also counts what the window system
// hands the program (paints and timer messages a second, the pixels of each paint's update region
// and of its bounding box), through a message hook that costs time of its own: the CPU figure of a
// counted run is not the one to compare.

#include "AnsweringWin32Platform.h"
#include "EndlessPlay.h"

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double cpuMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) { return double(ULONGLONG(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

double wallMs()
{
    static LARGE_INTEGER frequency {};
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// The part of the run that is measured: from the first tick after the warm-up until the end.
class Measured {
public:
    static constexpr double kWarmUpMs = 2000;

    explicit Measured(double seconds)
        : startAt_(wallMs() + kWarmUpMs)
        , endAt_(startAt_ + seconds * 1000)
    {
    }
    // Called at every tick; true once the run is over.
    bool tick()
    {
        const double now = wallMs();
        if (!started_ && now >= startAt_) {
            started_ = true;
            startWall_ = now;
            startCpu_ = cpuMs();
        }
        if (now < endAt_)
            return false;
        if (!ended_) {
            ended_ = true;
            seconds_ = (now - startWall_) / 1000;
            cpuMs_ = cpuMs() - startCpu_;
        }
        return true;
    }
    bool inProgress() const { return started_ && !ended_; }
    double seconds() const { return seconds_; }
    double cpuMsSpent() const { return cpuMs_; }

private:
    double startAt_;
    double endAt_;
    bool started_ = false;
    bool ended_ = false;
    double startWall_ = 0;
    double startCpu_ = 0;
    double seconds_ = 0;
    double cpuMs_ = 0;
};
Measured* measured = nullptr;

// What the window system handed the program's windows, seen as each message is taken off the queue.
struct MessageCounts {
    long paints = 0;
    long timers = 0;
    double regionPixels = 0;
    double boxPixels = 0;
};
MessageCounts counts;

LRESULT CALLBACK countMessage(int code, WPARAM removal, LPARAM lParam)
{
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE && measured && measured->inProgress()) {
        if (message.message == WM_TIMER) {
            ++counts.timers;
        } else if (message.message == WM_PAINT) {
            ++counts.paints;
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            if (GetUpdateRgn(message.hwnd, region, FALSE) > NULLREGION) {
                RECT box;
                GetRgnBox(region, &box);
                counts.boxPixels += double(box.right - box.left) * (box.bottom - box.top);
                const DWORD size = GetRegionData(region, 0, nullptr);
                std::vector<std::uint8_t> bytes(size);
                auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
                GetRegionData(region, size, data);
                const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
                for (DWORD i = 0; i < data->rdh.nCount; ++i)
                    counts.regionPixels += double(rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
            }
            DeleteObject(region);
        }
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

constexpr int kWidth = 762;
constexpr int kHeight = 509;
constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kSideStep = 20;
constexpr int kLeftWall = 16;
constexpr int kRightWall = 706;
constexpr int kShotLength = 10;
constexpr int kShotStep = 10;
constexpr int kCannonTop = 426;
constexpr int kGroundTop = 440;
constexpr int kFallLimit = 466;
// A cannon steps only while it is inside these (its left edge, as in the game's 1500 and 10000 twips).
constexpr int kCannonLeftBound = 100;
constexpr int kCannonRightBound = 667;
constexpr UINT_PTR kTimer1 = 1, kTimer2 = 2, kTimer3 = 3;

struct Shot {
    RECT rect {};
    bool active = false;
};

class Floor {
public:
    explicit Floor(HWND hwnd)
        : hwnd_(hwnd)
    {
        static const wchar_t* names[kRows] = { L"invader1", L"invader2", L"invader3", L"invader4" };
        for (int row = 0; row < kRows; ++row) {
            pictures_[row] = static_cast<HBITMAP>(
                LoadImageW(GetModuleHandleW(nullptr), names[row], IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            for (int column = 0; column < kColumns; ++column) {
                const int left = 201 + 80 * column, top = 66 + 33 * row;
                invaders_[row * kColumns + column] = { left, top, left + 37, top + 26 };
            }
        }
        cannons_ = { RECT { 366, kCannonTop, 380, kCannonTop + 13 }, RECT { 500, kCannonTop, 514, kCannonTop + 13 } };
    }

    void timer1()
    {
        for (int player = 0; player < 2; ++player) {
            Shot& shot = playerShots_[player];
            if (shot.active)
                move(shot.rect, 0, -kShotStep);
            if (shot.rect.bottom < 0)
                shot.active = false;
            if (!shot.active) {
                const RECT& cannon = cannons_[player];
                const int x = (cannon.left + cannon.right) / 2;
                place(shot.rect, { x, cannon.top - kShotLength, x + 1, cannon.top });
                shot.active = true;
            }
        }
        if (ticks_ % 3 == 0) {
            const int step = (ticks_ / 450) % 2 == 0 ? 10 : -10;
            sweep(cannons_[0], step);
            sweep(cannons_[1], -step);
        }
        ++ticks_;
    }

    void timer2()
    {
        const int left = invaders_.front().left;
        const int right = invaders_.back().right;
        if ((direction_ < 0 && left - kSideStep < kLeftWall) || (direction_ > 0 && right + kSideStep > kRightWall))
            direction_ = -direction_;
        for (RECT& invader : invaders_)
            move(invader, direction_ * kSideStep, 0);
    }

    void timer3()
    {
        for (Shot& shot : enemyShots_) {
            if (!shot.active) {
                const RECT& shooter = invaders_[(kRows - 1) * kColumns + std::rand() % kColumns];
                const int x = (shooter.left + shooter.right) / 2;
                place(shot.rect, { x, shooter.bottom, x + 1, shooter.bottom + kShotLength });
                shot.active = true;
            }
            move(shot.rect, 0, kShotStep);
            if (shot.rect.top > kFallLimit)
                shot.active = false;
        }
    }

    void paint()
    {
        PAINTSTRUCT ps;
        HDC screen = BeginPaint(hwnd_, &ps);
        if (!buffer_) {
            buffer_ = CreateCompatibleDC(screen);
            SelectObject(buffer_, CreateCompatibleBitmap(screen, kWidth, kHeight));
            pictureDc_ = CreateCompatibleDC(screen);
            ps.rcPaint = { 0, 0, kWidth, kHeight };
        }
        const RECT& damaged = ps.rcPaint;
        const int saved = SaveDC(buffer_);
        IntersectClipRect(buffer_, damaged.left, damaged.top, damaged.right, damaged.bottom);
        fill(damaged, RGB(0, 0, 0));
        fill({ 0, kGroundTop, kWidth, kHeight }, RGB(0xFF, 0xC0, 0x80));
        RECT overlap;
        for (int i = 0; i < kRows * kColumns; ++i) {
            const RECT& invader = invaders_[i];
            if (!IntersectRect(&overlap, &invader, &damaged))
                continue;
            HGDIOBJ old = SelectObject(pictureDc_, pictures_[i / kColumns]);
            BitBlt(buffer_, invader.left, invader.top, invader.right - invader.left, invader.bottom - invader.top,
                pictureDc_, 0, 0, SRCCOPY);
            SelectObject(pictureDc_, old);
        }
        fill(cannons_[0], RGB(0x80, 0xFF, 0xFF));
        fill(cannons_[1], RGB(0x80, 0xFF, 0x80));
        for (const Shot& shot : playerShots_)
            fill(shot.rect, RGB(0xFF, 0xFF, 0xFF));
        for (const Shot& shot : enemyShots_)
            fill(shot.rect, RGB(0xFF, 0xFF, 0xFF));
        RestoreDC(buffer_, saved);
        BitBlt(screen, damaged.left, damaged.top, damaged.right - damaged.left, damaged.bottom - damaged.top, buffer_,
            damaged.left, damaged.top, SRCCOPY);
        EndPaint(hwnd_, &ps);
    }

private:
    void fill(const RECT& rect, COLORREF colour)
    {
        SetDCBrushColor(buffer_, colour);
        FillRect(buffer_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    void sweep(RECT& cannon, int step)
    {
        if ((step > 0 && cannon.left < kCannonRightBound) || (step < 0 && cannon.left > kCannonLeftBound))
            move(cannon, step, 0);
    }
    void move(RECT& rect, int dx, int dy)
    {
        RECT to = rect;
        OffsetRect(&to, dx, dy);
        place(rect, to);
    }
    void place(RECT& rect, const RECT& to)
    {
        InvalidateRect(hwnd_, &rect, FALSE);
        rect = to;
        InvalidateRect(hwnd_, &rect, FALSE);
    }

    HWND hwnd_;
    HDC buffer_ = nullptr;
    HDC pictureDc_ = nullptr;
    std::array<HBITMAP, kRows> pictures_ {};
    std::array<RECT, kRows * kColumns> invaders_ {};
    std::array<RECT, 2> cannons_ {};
    std::array<Shot, 2> playerShots_ {};
    std::array<Shot, 2> enemyShots_ {};
    int direction_ = -1;
    int ticks_ = 0;
};

Floor* floorWindow = nullptr;

// When each of the floor's three ticks is due, on its own beat from the start. Whichever timer
// message comes, every tick due by then or within a millisecond runs, before the one repaint
// after them, as the game's ticks that fall due together do (Timer1 with Timer3 every 100 ms,
// Timer1 with Timer2 at each step); a timer whose tick has already run so finds nothing to do.
class FloorBeats {
public:
    explicit FloorBeats(double now)
        : due_ { now + kIntervals[0], now + kIntervals[1], now + kIntervals[2] }
    {
    }
    void ran(double now)
    {
        for (int tick = 0; tick < 3; ++tick) {
            if (due_[tick] > now + 1)
                continue;
            // A late tick keeps its beat; one late by a whole interval starts a new one.
            due_[tick] = now - due_[tick] < kIntervals[tick] ? due_[tick] + kIntervals[tick] : now + kIntervals[tick];
            if (tick == 0)
                floorWindow->timer1();
            else if (tick == 1)
                floorWindow->timer2();
            else
                floorWindow->timer3();
        }
    }

private:
    static constexpr double kIntervals[3] = { 20, 420, 50 };
    double due_[3];
};
FloorBeats* floorBeats = nullptr;


LRESULT CALLBACK floorProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        floorBeats->ran(wallMs());
        if (measured->tick())
            PostQuitMessage(0);
        return 0;
    case WM_PAINT:
        floorWindow->paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void runFloor()
{
    timeBeginPeriod(1);
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = floorProcedure;
    windowClass.lpszClassName = L"VormexPaintingFloor";
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT outer { 0, 0, kWidth, kHeight };
    AdjustWindowRect(&outer, style, FALSE);
    HWND hwnd = CreateWindowW(L"VormexPaintingFloor", L"Vormex painting floor", style, 13, 33,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Floor floor(hwnd);
    floorWindow = &floor;
    ShowWindow(hwnd, SW_SHOW);
    FloorBeats beats(wallMs());
    floorBeats = &beats;
    SetTimer(hwnd, kTimer1, 20, nullptr);
    SetTimer(hwnd, kTimer2, 420, nullptr);
    SetTimer(hwnd, kTimer3, 50, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    timeEndPeriod(1);
}

} // namespace

int main(int argc, char** argv)
{
    const bool game = argc > 1 && std::strcmp(argv[1], "game") == 0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 30;
    const bool counted = argc > 3 && std::strcmp(argv[3], "counted") == 0;
    HHOOK hook = counted ? SetWindowsHookExW(WH_GETMESSAGE, countMessage, nullptr, GetCurrentThreadId()) : nullptr;
    Measured span(seconds);
    measured = &span;
    int games = 0;
    if (game) {
        AnsweringWin32Platform platform;
        EndlessPlay play(platform);
        play.onTimer1 = [&] {
            if (span.tick())
                platform.endProgram();
        };
        play.start();
        platform.run();
        games = play.gamesStarted();
    } else {
        runFloor();
    }
    const double cpu = span.cpuMsSpent();
    const double wall = span.seconds() * 1000;
    std::printf("%s: seconds=%.1f cpu_ms=%.0f cpu_ms_per_s=%.2f games=%d", game ? "game" : "floor", wall / 1000, cpu,
        cpu / (wall / 1000), games);
    if (hook) {
        UnhookWindowsHookEx(hook);
        const double paints = counts.paints ? double(counts.paints) : 1;
        std::printf(" paints_per_s=%.1f timers_per_s=%.1f region_px_per_paint=%.0f box_px_per_paint=%.0f",
            double(counts.paints) / (wall / 1000), double(counts.timers) / (wall / 1000), counts.regionPixels / paints,
            counts.boxPixels / paints);
    }
    std::printf("\n");
    return 0;
}
