#include "gui/backend/PlayfieldPainter.h"

#include "gui/backend/Canvas.h"
#include "gui/Window.h"

#include <algorithm>

namespace gui {

namespace {

    void paintPicture(Canvas& canvas, const Picture& picture)
    {
        const PixelRect rect = pixelRect(picture.rect());
        if (picture.Visible && !rect.isEmpty())
            canvas.drawPicture(picture.image, rect);
    }

    void paintFilledRectangle(Canvas& canvas, const FilledRectangle& shape)
    {
        const PixelRect rect = pixelRect(shape.rect());
        if (rect.isEmpty())
            return;
        // The outline is the rectangle's own outermost ring of pixels: the whole rectangle in its
        // colour, then the inside in the fill's (none when the ring is all there is, or when both
        // are one colour, as the cannons are).
        canvas.fill(rect, shape.outline);
        const PixelRect inside { rect.left + 1, rect.top + 1, rect.width - 2, rect.height - 2 };
        if (!(shape.fill == shape.outline) && !inside.isEmpty())
            canvas.fill(inside, shape.fill);
    }

    void paintLine(Canvas& canvas, const LineSegment& line)
    {
        const PixelPoint from { toPixels(line.X1), toPixels(line.Y1) };
        const PixelPoint to { toPixels(line.X2), toPixels(line.Y2) };
        // Upright and level segments, the game's only ones, are filled exactly, end points included;
        // a segment whose ends coincide is one pixel.
        if (from.x == to.x || from.y == to.y) {
            const int left = std::min(from.x, to.x);
            const int top = std::min(from.y, to.y);
            const int width = std::max(from.x, to.x) - left + 1;
            const int height = std::max(from.y, to.y) - top + 1;
            canvas.fill({ left, top, width, height }, line.colour);
            return;
        }
        canvas.drawLine(from, to, line.colour);
    }

    void paintLabel(Canvas& canvas, const Label& label)
    {
        const PixelRect rect = pixelRect(label.rect());
        if (rect.isEmpty())
            return;
        canvas.fill(rect, label.background);
        const std::string& caption = label.Caption;
        if (!caption.empty())
            canvas.drawText(rect, caption, label.font, label.foreground);
    }

} // namespace

void paintPlayfield(Canvas& canvas, const Window& window, const PixelRect& damaged)
{
    canvas.fill(damaged, window.BackColor);
    for (const auto& owned : window.elements()) {
        const Element& element = *owned;
        if (element.kind() == ElementKind::Tick || !pixelRect(element.paintedArea()).intersects(damaged))
            continue;
        switch (element.kind()) {
        case ElementKind::Picture:
            paintPicture(canvas, static_cast<const Picture&>(element));
            break;
        case ElementKind::FilledRectangle:
            paintFilledRectangle(canvas, static_cast<const FilledRectangle&>(element));
            break;
        case ElementKind::LineSegment:
            paintLine(canvas, static_cast<const LineSegment&>(element));
            break;
        case ElementKind::Label:
            paintLabel(canvas, static_cast<const Label&>(element));
            break;
        default:
            break;
        }
    }
}

} // namespace gui
