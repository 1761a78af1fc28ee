#pragma once

#include <QWidget>

namespace gui::qt {

class TopLevelPeer;

// The native top-level window of a loaded gui::Window. It outlives its peer by a little (it is
// deleted later, as it may be inside one of its own events when its window goes), so every event
// asks first whether the peer is still there.
class TopLevelWidget : public QWidget {
public:
    explicit TopLevelWidget(TopLevelPeer& peer);

    TopLevelPeer* peer() const { return peer_; }
    // Called by the peer's destructor.
    void forgetPeer() { peer_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TopLevelPeer* peer_;
};

} // namespace gui::qt
