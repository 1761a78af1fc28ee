/*
 * Draws the playfield's rectangles, pictures, lines and texts through a QPainter owned by the
 * caller. Each drawing call first tests its bounds against the damaged region and returns before
 * any painter work if they don't meet. Calls that change the clip, pen, font or hints do so
 * between save() and restore(), so no call sees another's settings.
 */
#include "gui/qt/QtCanvas.h"

#include "gui/qt/DialogFont.h"
#include "gui/qt/PictureCache.h"
#include "gui/qt/Pixels.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace gui::qt {

QtCanvas::QtCanvas(QPainter& painter, PictureCache& pictures, const QRegion& damaged)
    : painter_(painter)
    , pictures_(pictures)
    , damaged_(damaged)
{
}

void QtCanvas::fill(const PixelRect& rect, Colour colour)
{
    const QRect area = toQRect(rect);
    if (damaged_.intersects(area))
        painter_.fillRect(area, toQColor(colour));
}

void QtCanvas::drawPicture(const std::string& image, const PixelRect& rect)
{
    const QRect clip = toQRect(rect);
    if (!damaged_.intersects(clip))
        return;
    const QPixmap& pixmap = pictures_.picture(image);
    if (pixmap.isNull())
        return;
    // Whatever the device pixel ratio, each picture pixel becomes whole device pixels.
    painter_.save();
    // Intersecting narrows the clip already set for the repaint; replacing it would let the
    // picture reach undamaged pixels. The picture isn't stretched: in a rectangle 32 wide, a
    // 40-wide one loses its right 8 columns.
    painter_.setClipRect(clip, Qt::IntersectClip);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawPixmap(clip.topLeft(), pixmap);
    painter_.restore();
}

void QtCanvas::drawLine(PixelPoint from, PixelPoint to, Colour colour)
{
    if (!damaged_.intersects(QRect(QPoint(from.x, from.y), QPoint(to.x, to.y)).normalized()))
        return;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 makes a cosmetic pen, which no painter scaling thickens.
    painter_.setPen(QPen(toQColor(colour), 0, Qt::SolidLine, Qt::SquareCap));
    painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    painter_.restore();
}

void QtCanvas::drawText(const PixelRect& rect, const std::string& text, const Font& font, Colour colour)
{
    const QRect box = toQRect(rect);
    if (!damaged_.intersects(box))
        return;
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.setFont(dialogFont(font));
    painter_.setPen(toQColor(colour));
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(text));
    painter_.restore();
}

} // namespace gui::qt
