#include "gui/qt/TopLevelWidget.h"

#include "gui/qt/TopLevelPeer.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>

namespace gui::qt {

TopLevelWidget::TopLevelWidget(TopLevelPeer& peer)
    : peer_(&peer)
{
}

void TopLevelWidget::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window through the game's own unload, which hides this widget;
    // the native close itself never goes through.
    event->ignore();
    if (peer_)
        peer_->closeBoxPressed();
}

void TopLevelWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (peer_)
        peer_->nativeGeometryChanged(event->spontaneous());
}

void TopLevelWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (peer_)
        peer_->nativeGeometryChanged(event->spontaneous());
}

void TopLevelWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (peer_)
        peer_->nativeShown();
}

} // namespace gui::qt
