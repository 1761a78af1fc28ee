#pragma once

#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

namespace gui::qt {

// The program's message boxes: modal for the whole program, titled with the game's title, one OK
// button, the text on one line. A box is built the first time a window opens one and shown again
// for every later box over that window, so that a box costs a show and not a new dialog (building
// one looks its button's icon up in every folder of the icon theme, a thousand system calls).
class QtMessageBox {
public:
    QtMessageBox() = default;
    QtMessageBox(const QtMessageBox&) = delete;
    QtMessageBox& operator=(const QtMessageBox&) = delete;
    ~QtMessageBox();

    // Shows `text` over `over` (null: over no window) and returns once the box is closed.
    void run(const QString& text, QWidget* over);
    // The kept box goes now, while Qt is still there.
    void destroy();

private:
    static QMessageBox* build(QWidget* over);
    static void show(QMessageBox& box, const QString& text);

    // Deleted with the window it stands over, if that goes first.
    QPointer<QMessageBox> kept_;
};

} // namespace gui::qt
