#pragma once

#include "gui/backend/Backend.h"

#include <functional>
#include <map>
#include <memory>

namespace gui::web {

class PagePeer;

// The platform on a web page: the page stands for the desktop (page/page.js), the game window is
// painted on a canvas, the small windows are made of the page's own buttons, radio inputs and text.
// A message box suspends the handler that opened it (Asyncify) until the player has closed it, so
// the game runs unchanged; the page lets no other event into the program meanwhile.
class WebPlatform : public Backend {
public:
    WebPlatform();
    ~WebPlatform() override;

    // The one platform of the page, for the page's entry points; null before main made it.
    static WebPlatform* instance();

    // Milliseconds of the page's steady clock, for the ticks.
    double nowMs() const;

    // Called by the page's entry points (PageEntryPoints.cpp), one handler at a time.
    void timerDue(int timer);
    void keyTyped(int window, char32_t character);
    void controlClicked(int window, int control);
    void closeBoxPressed(int window);
    void paintDue(int window);
    void repaintAll(int window);

    // Called by the peers: numbers by which the page knows windows and timers.
    int addPeer(PagePeer& peer);
    void removePeer(int window);
    int addTimer(std::function<void()> due);
    void removeTimer(int timer);

protected:
    std::unique_ptr<WindowPeer> createPeer(Window& window) override;
    void runMessageBox(const std::string& text) override;
    void quit() override;

private:
    PagePeer* peer(int window) const;

    std::map<int, PagePeer*> peers_;
    std::map<int, std::function<void()>> timers_;
    int nextWindow_ = 1;
    int nextTimer_ = 1;
};

} // namespace gui::web
