#pragma once

#include "gui/qt/BeneathQtKeys.h"
#include "gui/qt/TopLevelWidget.h"

#include <memory>

namespace gui::qt {

class PlayfieldPeer;

// The game window: one widget that paints all the elements itself and keeps the keyboard focus.
class PlayfieldWidget : public TopLevelWidget {
public:
    explicit PlayfieldWidget(PlayfieldPeer& peer);

    // Paints the area now, straight into the window's backing store (paintIntoBackingStore, in
    // BeneathQt), and sends it to the screen. While the window cannot show it (hidden, not exposed,
    // its backing store not resized yet), Qt repaints the area through a paint event when it can.
    void paintNow(const QRegion& changed);

protected:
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
    bool typed(char32_t character);

    // The window's key presses where they are read beneath Qt (BeneathQtKeys); null where Qt's
    // key events bring them.
    std::unique_ptr<KeyPressReader> keyPresses_;
};

} // namespace gui::qt
