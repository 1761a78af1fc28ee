#pragma once

#include "gui/qt/TopLevelWidget.h"

namespace gui::qt {

class PlayfieldPeer;

// The game window: one widget that paints all the elements itself and keeps the keyboard focus.
class PlayfieldWidget : public TopLevelWidget {
public:
    explicit PlayfieldWidget(PlayfieldPeer& peer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Tab and Backtab are typed characters here, not focus moves.
    bool focusNextPrevChild(bool next) override;

private:
    PlayfieldPeer* playfield() const;
};

} // namespace gui::qt
