#pragma once

#include "gui/qt/BeneathQt.h"

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QStyle;

namespace gui::qt {

// The window of a message box: its text on one line after an indent of 15 pixels, and a row under
// it with one OK button at its end, laid out, sized and placed as Qt's QMessageBox lays out a box
// without an icon, so that it looks the same to the pixel. Enter, Space, Escape and the close box
// answer it. Screen readers are told it is a message box (an alert, announced when shown), as they
// are of a QMessageBox.
//
// It is not a QMessageBox because that one costs the program more resident memory for the same
// box: its own code, and the rich-text check it runs on every text. The first box of a game
// brings about 510 kB of pages in as a QMessageBox (Qt's code and heap), 300 kB as this dialog,
// whose grid, label and button row are mostly code the program already runs.
class QtMessageBoxDialog : public QDialog {
public:
    // The OK button's row asks `buttonRowStyle` (kept by the caller, it outlives the box) whether
    // its buttons get icons.
    QtMessageBoxDialog(const QString& title, QWidget* over, QStyle* buttonRowStyle);

    // The box sized anew for `text`: on one line, however wide.
    void setText(const QString& text);
    QString text() const;
    QLabel& textLabel() const { return *text_; }
    QAbstractButton& okButton() const { return *ok_; }

    // While the box paints on screen (DialogOnX11Window), it paints itself: no paint engine.
    QPaintEngine* paintEngine() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DialogOnX11Window onScreen_;
    QLabel* text_;
    QDialogButtonBox* buttons_;
    QAbstractButton* ok_;
};

} // namespace gui::qt
