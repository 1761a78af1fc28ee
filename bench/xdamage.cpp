// What a program's windows cost the X server, as the server itself counts it (XDamage):
//
//   vormex-xdamage count WINDOW SECONDS [LOG]
//                                          sums the pixels of every rectangle drawn into WINDOW, and
//                                          reads the window's pixels back after each report to count
//                                          those that really changed; prints "reports=N
//                                          sent_px_per_s=N changed_px_per_s=N". LOG, when given, gets
//                                          one line per rectangle: "ms x y width height changed"
//   vormex-xdamage launch PROGRAM ARGS...  starts PROGRAM and prints "pid=N first_paint_ms=T" as soon
//                                          as something is drawn into a window of it (or of a process
//                                          it started: Wine), then waits for it and exits as it does

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The window's pixels as last read, to tell the changed ones.
class Copy {
public:
    Copy(Display* display, Window window, int width, int height)
        : display_(display)
        , window_(window)
        , width_(width)
        , height_(height)
        , pixels_(std::size_t(width) * std::size_t(height))
    {
        read(0, 0, width, height, nullptr);
    }

    // Reads the rectangle again; adds to `changed` the pixels that differ from the last read.
    void read(int x, int y, int w, int h, long long* changed)
    {
        if (x < 0) { w += x; x = 0; }
        if (y < 0) { h += y; y = 0; }
        w = std::min(w, width_ - x);
        h = std::min(h, height_ - y);
        if (w <= 0 || h <= 0)
            return;
        XImage* image = XGetImage(display_, window_, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (!image)
            return;
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                const unsigned long pixel = XGetPixel(image, column, row) & 0xFFFFFF;
                unsigned long& kept = pixels_[std::size_t(y + row) * std::size_t(width_) + std::size_t(x + column)];
                if (changed && kept != pixel)
                    ++*changed;
                kept = pixel;
            }
        }
        XDestroyImage(image);
    }

private:
    Display* display_;
    Window window_;
    int width_, height_;
    std::vector<unsigned long> pixels_;
};

// The next event from the display, waiting `ms` milliseconds at most for one: false when none came,
// so that the caller can look at its clock or its child in between.
bool nextEvent(Display* display, int ms, XEvent& event)
{
    if (!XPending(display)) {
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait { 0, ms * 1000 };
        select(fd + 1, &readable, nullptr, nullptr, &wait);
        if (!XPending(display))
            return false;
    }
    XNextEvent(display, &event);
    return true;
}

// The parent of a process, from /proc; 0 when it is gone.
pid_t parentOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    return pid_t(std::atol(line.c_str() + close + 4));
}

bool startedBy(pid_t pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 16; ++depth, pid = parentOf(pid)) {
        if (pid == ancestor)
            return true;
    }
    return false;
}

pid_t windowPid(Display* display, Window window)
{
    const Atom atom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data) {
        if (count == 1)
            pid = pid_t(*reinterpret_cast<const unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

pid_t child = 0;
void forwardSignal(int signal)
{
    if (child > 0)
        kill(child, signal);
}

int launch(Display* display, int damageEvent, char** program)
{
    // Every window made on the display from now on is watched; its first drawing is the paint.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::signal(SIGTERM, forwardSignal);
    std::signal(SIGINT, forwardSignal);
    const auto start = Clock::now();
    child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    bool painted = false;
    int status = 0;
    while (!painted) {
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "vormex-xdamage: %s ended before painting a window\n", program[0]);
            return 1;
        }
        XEvent event;
        if (!nextEvent(display, 5, event))
            continue;
        if (event.type == CreateNotify) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            // The window manager's frames are made on the display too: only the program's own count.
            painted = startedBy(windowPid(display, notify.drawable), child);
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("pid=%d first_paint_ms=%.1f\n", int(child), ms);
    std::fflush(stdout);
    XCloseDisplay(display);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

static int count(Display* display, int damageEvent, const char* windowId, double seconds, const char* logPath)
{
    const Window window = Window(std::strtoul(windowId, nullptr, 0));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "vormex-xdamage: no window %s\n", windowId);
        return 1;
    }
    Copy copy(display, window, attributes.width, attributes.height);
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);

    std::FILE* log = logPath ? std::fopen(logPath, "w") : nullptr;
    long long reports = 0, sent = 0, changed = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        XEvent event;
        if (!nextEvent(display, 20, event))
            continue;
        if (event.type != damageEvent + XDamageNotify)
            continue;
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        ++reports;
        sent += (long long)notify.area.width * notify.area.height;
        const long long changedBefore = changed;
        copy.read(notify.area.x, notify.area.y, notify.area.width, notify.area.height, &changed);
        if (log)
            std::fprintf(log, "%.1f %d %d %d %d %lld\n",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(), notify.area.x, notify.area.y,
                notify.area.width, notify.area.height, changed - changedBefore);
    }
    if (log)
        std::fclose(log);
    XDamageDestroy(display, damage);
    std::printf("reports=%lld sent_px_per_s=%.0f changed_px_per_s=%.0f\n", reports, double(sent) / seconds,
        double(changed) / seconds);
    return 0;
}

int main(int argc, char** argv)
{
    const bool counting = (argc == 4 || argc == 5) && std::strcmp(argv[1], "count") == 0;
    const bool launching = argc >= 3 && std::strcmp(argv[1], "launch") == 0;
    if (!counting && !launching) {
        std::fprintf(stderr, "usage: vormex-xdamage count WINDOW SECONDS [LOG] | launch PROGRAM [ARGS...]\n");
        return 2;
    }
    // A window may be gone by the time it is asked about (Qt's and Wine's short-lived ones).
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "vormex-xdamage: no display with the DAMAGE extension\n");
        return 1;
    }
    if (launching)
        return launch(display, damageEvent, argv + 2);
    const int status = count(display, damageEvent, argv[2], std::atof(argv[3]), argc == 5 ? argv[4] : nullptr);
    XCloseDisplay(display);
    return status;
}
