#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QStyle;
class QWidget;

namespace gui::qt {

class QtMessageBoxDialog;

// The program's message boxes: modal for the whole program, titled with the game's title, one OK
// button, the text on one line (read, not selected). A box is built the first time a window opens
// one and shown again for every later box over that window, so that a box costs a show and not a
// new dialog. Its OK button is built without an icon: Qt would look "dialog-ok" up in every folder
// of the icon theme (a thousand system calls, and the theme's 600 kB cache read in) for an icon
// that no theme of a bare system has and that the box would not show.
class QtMessageBox {
public:
    QtMessageBox();
    QtMessageBox(const QtMessageBox&) = delete;
    QtMessageBox& operator=(const QtMessageBox&) = delete;
    ~QtMessageBox();

    // Shows `text` over `over` (null: over no window) and returns once the box is closed.
    void run(const QString& text, QWidget* over);
    // The kept box goes now, while Qt is still there.
    void destroy();

private:
    QtMessageBoxDialog* build(QWidget* over);
    static void show(QtMessageBoxDialog& box, const QString& text);

    // Deleted with the window it stands over, if that goes first.
    QPointer<QtMessageBoxDialog> kept_;
    // The style of the boxes' button rows: the application's, with no icons on their buttons.
    std::unique_ptr<QStyle> buttonRowStyle_;
};

} // namespace gui::qt
