/*
 * Repaints one rectangle of a window's canvas. paintArea() begins the area with the window's
 * background colour, walks the elements in their stored order, so that later ones are drawn over
 * earlier ones, and ends the area. Elements whose damage rectangle misses the area are skipped;
 * the others are handed to the page with their full rectangles, converted to pixels.
 */
#include "gui/web/CanvasPainter.h"

#include "gui/Window.h"
#include "gui/web/Pixels.h"

#include <algorithm>

namespace gui::web {

namespace {
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    // The small font of labels without a font of their own.
    constexpr double kDefaultPoints = 8;

    bool intersects(const page::PixelRect& a, const page::PixelRect& b)
    {
        // Right and bottom edges are exclusive: a rectangle with left 0 and width 10 covers
        // columns 0 to 9 and does not meet one that starts at 10.
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
            && b.top < a.top + a.height;
    }

    void paintFilledRectangle(int canvas, const FilledRectangle& shape)
    {
        const page::PixelRect r = pixelRect(shape.rect());
        if (r.isEmpty())
            return;
        page::fillRect(canvas, r, shape.fill);
        // The outline is the rectangle's own outermost ring of pixels.
        page::fillRect(canvas, { r.left, r.top, r.width, 1 }, shape.outline);
        // For a rectangle 10 wide and 4 high at (0, 0), this is row 3, and the right edge below is
        // column 9. One at most two pixels wide or high ends up all outline.
        page::fillRect(canvas, { r.left, r.top + r.height - 1, r.width, 1 }, shape.outline);
        page::fillRect(canvas, { r.left, r.top, 1, r.height }, shape.outline);
        page::fillRect(canvas, { r.left + r.width - 1, r.top, 1, r.height }, shape.outline);
    }

    void paintLine(int canvas, const LineSegment& line)
    {
        const int x1 = toPixels(line.X1);
        const int y1 = toPixels(line.Y1);
        const int x2 = toPixels(line.X2);
        const int y2 = toPixels(line.Y2);
        // Upright and level segments, the game's only ones, are filled exactly, end points
        // included; a segment whose ends coincide is one pixel.
        if (x1 == x2 || y1 == y2) {
            // Either end may come first: (5, 9) to (5, 3) gives left 5, top 3, width 1 and height
            // 7.
            const int left = std::min(x1, x2);
            const int top = std::min(y1, y2);
            page::fillRect(canvas, { left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1 }, line.colour);
            return;
        }
        page::drawLine(canvas, x1, y1, x2, y2, line.colour);
    }

    void paintLabel(int canvas, const Label& label)
    {
        const page::PixelRect r = pixelRect(label.rect());
        if (r.isEmpty())
            return;
        page::fillRect(canvas, r, label.background);
        const std::string& caption = label.Caption;
        // Tested only after the background is filled, so a label without text still gets its
        // background.
        if (caption.empty())
            return;
        // A size of zero or less selects the default: 8 points come to 8 * 96 / 72, about 10.7
        // pixels.
        const double points = label.font.points > 0 ? label.font.points : kDefaultPoints;
        page::drawText(canvas, caption, r, label.font.face, points * kPixelsPerPoint, label.font.bold, label.foreground);
    }
}

void paintArea(int canvas, const Window& window, const page::PixelRect& area)
{
    page::beginArea(canvas, area, window.BackColor);
    for (const auto& owned : window.elements()) {
        const Element& element = *owned;
        // The kind is tested first, so a tick is never asked for its painted area.
        if (element.kind() == ElementKind::Tick || !intersects(damageRect(element.paintedArea()), area))
            continue;
        switch (element.kind()) {
        case ElementKind::Picture: {
            const auto& picture = static_cast<const Picture&>(element);
            if (picture.Visible) {
                const page::PixelRect r = pixelRect(picture.rect());
                if (!r.isEmpty())
                    page::drawPicture(canvas, picture.image, r);
            }
            break;
        }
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
    page::endArea(canvas);
}

} // namespace gui::web
