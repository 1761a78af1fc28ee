/*
 * Repaints a damaged part of a window straight from its element list, back to front. The
 * background colour is laid down first, then the elements whose reach meets the damage are drawn
 * over it in list order, so later ones cover earlier ones. Each kind has its own helper, which
 * turns twips into pixels and draws with the caller's painter. Helpers that change the painter's
 * clip, pen, font or hints save and restore it, so nothing leaks into the next element.
 */
#include "gui/qt/PlayfieldPainter.h"

#include "gui/Window.h"
#include "gui/qt/DialogFont.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/PictureCache.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <algorithm>

namespace gui::qt {

namespace {

    QColor toQColor(Colour c) { return QColor(c.red, c.green, c.blue); }

    void paintPicture(QPainter& painter, const Picture& picture, PictureCache& pictures)
    {
        // Tested before the cache is asked, so a hidden picture is not loaded.
        if (!picture.Visible)
            return;
        const QRect rect = pixelRect(picture.rect());
        // The reference points into the cache's hash, which a later insertion may rearrange: use
        // it up before asking for another picture.
        const QPixmap& pixmap = pictures.picture(picture.image);
        if (rect.isEmpty() || pixmap.isNull())
            return;
        // At natural size from the top-left corner, cropped by the rectangle; whatever the device
        // pixel ratio, each picture pixel becomes whole device pixels (no smoothing).
        painter.save();
        // Intersecting keeps a clip the caller has set; replacing it would let the picture spill
        // outside.
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(rect.topLeft(), pixmap);
        painter.restore();
    }

    void paintFilledRectangle(QPainter& painter, const FilledRectangle& shape)
    {
        const QRect rect = pixelRect(shape.rect());
        if (rect.isEmpty())
            return;
        painter.fillRect(rect, toQColor(shape.fill));
        // The outline is the rectangle's own outermost ring of pixels.
        const QColor outline = toQColor(shape.outline);
        // QRect's right() and bottom() are the last pixels inside: left 10 and width 5 give right
        // 14. A rectangle one pixel wide is all outline.
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), outline);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), outline);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), outline);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), outline);
    }

    void paintLine(QPainter& painter, const LineSegment& line)
    {
        const QPoint from(toPixels(line.X1), toPixels(line.Y1));
        const QPoint to(toPixels(line.X2), toPixels(line.Y2));
        const QColor colour = toQColor(line.colour);
        // Upright and level segments, the game's only ones, are filled exactly, end points included;
        // a segment whose ends coincide is one pixel.
        if (from.x() == to.x() || from.y() == to.y()) {
            // Sorted because the ends may come in either order: (3,7) to (3,2) becomes corners
            // (3,2) and (3,7), one pixel by six.
            const QPoint topLeft(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
            const QPoint bottomRight(std::max(from.x(), to.x()), std::max(from.y(), to.y()));
            painter.fillRect(QRect(topLeft, bottomRight), colour);
            return;
        }
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Width 0 makes a cosmetic pen, one device pixel wide whatever the painter's scale.
        painter.setPen(QPen(colour, 0, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(from, to);
        painter.restore();
    }

    void paintLabel(QPainter& painter, const Label& label)
    {
        const QRect rect = pixelRect(label.rect());
        if (rect.isEmpty())
            return;
        // Filled even without a caption, so an empty label still covers what lies beneath.
        painter.fillRect(rect, toQColor(label.background));
        const std::string& caption = label.Caption;
        if (caption.empty())
            return;
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setFont(dialogFont(label.font));
        painter.setPen(toQColor(label.foreground));
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(caption));
        painter.restore();
    }

    // Must cover all that the helpers paint: an element wrongly skipped would stay erased where
    // the background was refilled.
    QRect reach(const Element& element) { return damageRect(element.paintedArea()); }

} // namespace

void paintPlayfield(QPainter& painter, const Window& window, const QRect& damaged, PictureCache& pictures)
{
    painter.fillRect(damaged, toQColor(window.BackColor));
    for (const auto& owned : window.elements()) {
        const Element& element = *owned;
        if (element.kind() == ElementKind::Tick || !reach(element).intersects(damaged))
            continue;
        // The casts rely on kind() matching the element's real type; a kind without a case here
        // draws nothing.
        switch (element.kind()) {
        case ElementKind::Picture:
            paintPicture(painter, static_cast<const Picture&>(element), pictures);
            break;
        case ElementKind::FilledRectangle:
            paintFilledRectangle(painter, static_cast<const FilledRectangle&>(element));
            break;
        case ElementKind::LineSegment:
            paintLine(painter, static_cast<const LineSegment&>(element));
            break;
        case ElementKind::Label:
            paintLabel(painter, static_cast<const Label&>(element));
            break;
        default:
            break;
        }
    }
}

} // namespace gui::qt
