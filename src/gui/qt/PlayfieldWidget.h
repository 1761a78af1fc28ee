#pragma once

#include "gui/qt/BeneathQtKeys.h"
#include "gui/qt/TopLevelWidget.h"

#include <QImage>

#include <memory>

namespace gui::qt {

class PlayfieldPeer;

// The game window: one widget that paints all the elements itself and keeps the keyboard focus.
class PlayfieldWidget : public TopLevelWidget {
public:
    explicit PlayfieldWidget(PlayfieldPeer& peer);

    // Paints the area now and sends it to the screen: on X11 straight into the window
    // (paintOnX11Window, in BeneathQt), elsewhere into the window's backing store
    // (paintIntoBackingStore). While the window cannot show it (hidden, not exposed, its backing
    // store not resized yet), Qt repaints the area through a paint event when it can.
    void paintNow(const QRegion& changed);

    // While the widget paints on screen, it paints itself: no paint engine of its own.
    QPaintEngine* paintEngine() const override;

protected:
    // Qt's paint events (the window shown or uncovered, a grab): on screen where the widget paints
    // there, into what Qt gives otherwise.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The playfield shows no focus: gaining or losing it (a message box opens, closes) repaints
    // nothing, where QWidget's own handlers would repaint the whole window each time.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab and Backtab are typed characters here, not focus moves.
    bool focusNextPrevChild(bool next) override;

private:
    PlayfieldPeer* playfield() const;
    // Paints the area straight into the X11 window; false where it cannot (paintOnX11Window).
    bool paintOnScreen(const QRegion& area);
    bool typed(char32_t character);

    // The band of rows that the window paints through while it paints on screen.
    QImage band_;
    // The window's key presses where they are read beneath Qt (BeneathQtKeys); null where Qt's
    // key events bring them.
    std::unique_ptr<KeyPressReader> keyPresses_;
};

} // namespace gui::qt
