// Both players at the keyboard, for the whole-program benchmarks: one long-lived X client that
// types through XTEST, so that the figures are not drowned in the requests of one xdotool process
// per burst. It types "mn6amn6amn" ten times, then "mn4zmn4zmn" ten times, and so on (both players
// fire all the time and sweep their cannons), one key every 20 ms, into the window played. It keeps
// that window active and answers every message box (a window titled "Vormex") with Return.
//
//   vormex-typer WINDOW SECONDS            types for SECONDS; stops early when WINDOW goes away
//   vormex-typer WINDOW SECONDS PID HOLD   the same, but at the first message box it stops typing,
//                                          leaves the box open for HOLD seconds and prints what
//                                          process PID cost meanwhile, then answers it and stops
//
// Prints one line: "keys=N boxes=N ended=time|window|box" and, with HOLD,
// " hold_cpu=S/s hold_switches=N/s" (the process's CPU time and context switches per second).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// `count(path of a thread)` summed over every thread of the process.
template <typename Count>
long long overThreads(pid_t pid, Count count)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long total = 0;
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            total += count(tasks + "/" + entry->d_name);
    }
    closedir(dir);
    return total;
}

// The time on a CPU of every thread of the process, in nanoseconds (the first field of each
// thread's schedstat: finer than the clock ticks of /proc/PID/stat, which a waiting window hardly
// reaches).
long long cpuNanoseconds(pid_t pid)
{
    return overThreads(pid, [](const std::string& task) {
        std::ifstream schedstat(task + "/schedstat");
        long long ns = 0;
        schedstat >> ns;
        return ns;
    });
}

// Voluntary and involuntary context switches of every thread of the process.
long long contextSwitches(pid_t pid)
{
    return overThreads(pid, [](const std::string& task) {
        std::ifstream status(task + "/status");
        std::string line;
        long long switches = 0;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                switches += std::atoll(line.substr(line.find(':') + 1).c_str());
        }
        return switches;
    });
}

class Typer {
public:
    Typer(Display* display, Window played)
        : display_(display)
        , root_(DefaultRootWindow(display))
        , played_(played)
        , activeAtom_(XInternAtom(display, "_NET_ACTIVE_WINDOW", False))
        , clientListAtom_(XInternAtom(display, "_NET_CLIENT_LIST", False))
        , nameAtom_(XInternAtom(display, "_NET_WM_NAME", False))
        , utf8Atom_(XInternAtom(display, "UTF8_STRING", False))
    {
        // Told when the played window is unmapped or destroyed: the game is over.
        XSelectInput(display_, played_, StructureNotifyMask);
    }

    int keys = 0;
    int boxes = 0;

    bool playedGone()
    {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if ((event.type == UnmapNotify || event.type == DestroyNotify) && event.xany.window == played_)
                gone_ = true;
        }
        return gone_;
    }

    // The message box on screen, or None.
    Window messageBox()
    {
        const Window active = activeWindow();
        if (active != None && active != played_ && name(active) == "Vormex")
            return active;
        // A window manager may leave the focus where it was: look through every managed window.
        Window found = None;
        const std::vector<Window> windows = property<Window>(root_, clientListAtom_, XA_WINDOW, 1024);
        for (std::size_t i = 0; i < windows.size() && found == None; ++i) {
            if (windows[i] != played_ && name(windows[i]) == "Vormex")
                found = windows[i];
        }
        return found;
    }

    // Makes `window` the active one, waiting for it a second at most.
    void activate(Window window)
    {
        if (activeWindow() == window)
            return;
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = activeAtom_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // from a pager: obeyed at once
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display_);
        for (int i = 0; i < 100 && activeWindow() != window; ++i)
            sleepMs(10);
    }

    void keepPlayedActive() { activate(played_); }

    void answer(Window box)
    {
        activate(box);
        press(XK_Return);
        ++boxes;
    }

    // One key, down then up, 10 ms each.
    void press(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XFlush(display_);
        sleepMs(10);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
        sleepMs(10);
        ++keys;
    }

private:
    // A window property as `length` items at most of `Item`: Window for format 32 (Xlib hands
    // those over as longs), char for format 8. Empty when the window has none.
    template <typename Item>
    std::vector<Item> property(Window window, Atom name, Atom type, long length)
    {
        std::vector<Item> items;
        Atom actualType;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, name, 0, length, False, type, &actualType, &format, &count, &after,
                &data)
                == Success
            && data) {
            const auto* first = reinterpret_cast<const Item*>(data);
            items.assign(first, first + count);
            XFree(data);
        }
        return items;
    }

    Window activeWindow()
    {
        const std::vector<Window> active = property<Window>(root_, activeAtom_, XA_WINDOW, 1);
        return active.empty() ? None : active.front();
    }

    std::string name(Window window)
    {
        const std::vector<char> name = property<char>(window, nameAtom_, utf8Atom_, 256);
        return std::string(name.begin(), name.end());
    }

    Display* display_;
    Window root_;
    Window played_;
    Atom activeAtom_;
    Atom clientListAtom_;
    Atom nameAtom_;
    Atom utf8Atom_;
    bool gone_ = false;
};

// A window may go at any moment (a game ends, a box is answered): a request about it then fails,
// which is no reason to stop typing.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s WINDOW SECONDS [PID HOLD_SECONDS]\n", argv[0]);
        return 2;
    }
    const Window played = Window(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::atof(argv[2]);
    const pid_t pid = argc == 5 ? pid_t(std::atoi(argv[3])) : 0;
    const double hold = argc == 5 ? std::atof(argv[4]) : 0;

    Display* display = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "%s: no X display with the XTEST extension\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    Typer typer(display, played);

    static const char* const kBursts[] = { "mn6amn6amn", "mn4zmn4zmn" };
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const char* ended = "time";
    double holdCpu = 0, holdSwitches = 0;
    for (int burst = 0; Clock::now() < until; ++burst) {
        if (typer.playedGone()) {
            ended = "window";
            break;
        }
        if (const Window box = typer.messageBox(); box != None) {
            if (hold > 0) {
                const long long cpu = cpuNanoseconds(pid);
                const long long switches = contextSwitches(pid);
                const Clock::time_point start = Clock::now();
                sleepMs(int(hold * 1000));
                const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                holdCpu = double(cpuNanoseconds(pid) - cpu) / 1e9 / elapsed;
                holdSwitches = double(contextSwitches(pid) - switches) / elapsed;
                typer.answer(box);
                ended = "box";
                break;
            }
            typer.answer(box);
            continue;
        }
        typer.keepPlayedActive();
        for (const char* key = kBursts[(burst / 10) % 2]; *key; ++key) {
            const char text[2] = { *key, 0 };
            typer.press(XStringToKeysym(text));
        }
    }
    std::printf("keys=%d boxes=%d ended=%s", typer.keys, typer.boxes, ended);
    if (hold > 0)
        std::printf(" hold_cpu=%.5f hold_switches=%.1f", holdCpu, holdSwitches);
    std::printf("\n");
    XCloseDisplay(display);
    return 0;
}
