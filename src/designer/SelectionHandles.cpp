#include "designer/SelectionHandles.h"

#include "drawing/CairoAusgabe.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brimvale {

namespace {

constexpr int32_t HandleFrameColor = 0x008000; // the green of a selected object's frame
constexpr int32_t HandleInsideColor = 16777215;
constexpr double PointsPerMm = 72.0 / 25.4;

struct HandlePoint {
    Handle Which;
    int X, Y;
};

// The handles' centres in canvas pixels; corners first, so that where handles overlap the corner
// wins. A side shorter than two handles has no middle handle: it would cover the object.
std::vector<HandlePoint> HandlePoints(const ObjectRec& object, const Ausgabe& output) {
    const int left = static_cast<int>(std::lround(output.MmToDevZoom(object.X)));
    const int top = static_cast<int>(std::lround(output.MmToDevZoom(object.Y)));
    // The last pixel inside the object, as the hit test counts it.
    const int right =
        std::max(left, static_cast<int>(std::lround(output.MmToDevZoom(object.X + object.Width))) - 1);
    const int bottom =
        std::max(top, static_cast<int>(std::lround(output.MmToDevZoom(object.Y + object.Height))) - 1);
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    std::vector<HandlePoint> points{{Handle::TopLeft, left, top},
                                    {Handle::TopRight, right, top},
                                    {Handle::BottomRight, right, bottom},
                                    {Handle::BottomLeft, left, bottom}};
    if (right - left + 1 >= 2 * HandleSize) {
        points.push_back({Handle::Top, middleX, top});
        points.push_back({Handle::Bottom, middleX, bottom});
    }
    if (bottom - top + 1 >= 2 * HandleSize) {
        points.push_back({Handle::Right, right, middleY});
        points.push_back({Handle::Left, left, middleY});
    }
    return points;
}

bool MovesLeft(Handle h) {
    return h == Handle::TopLeft || h == Handle::Left || h == Handle::BottomLeft;
}
bool MovesRight(Handle h) {
    return h == Handle::TopRight || h == Handle::Right || h == Handle::BottomRight;
}
bool MovesTop(Handle h) {
    return h == Handle::TopLeft || h == Handle::Top || h == Handle::TopRight;
}
bool MovesBottom(Handle h) {
    return h == Handle::BottomLeft || h == Handle::Bottom || h == Handle::BottomRight;
}

} // namespace

bool HasHandles(const ObjectRec& object) {
    return object.CanResize();
}

Handle HandleAt(const ObjectRec& object, const Ausgabe& output, int x, int y) {
    if (!HasHandles(object)) return Handle::None;
    constexpr int reach = HandleSize / 2;
    for (const HandlePoint& point : HandlePoints(object, output))
        if (std::abs(x - point.X) <= reach && std::abs(y - point.Y) <= reach) return point.Which;
    return Handle::None;
}

CursorShape HandleCursor(Handle handle) {
    switch (handle) {
    case Handle::TopLeft:
    case Handle::BottomRight:
        return CursorShape::SizeNWSE;
    case Handle::TopRight:
    case Handle::BottomLeft:
        return CursorShape::SizeNESW;
    case Handle::Left:
    case Handle::Right:
        return CursorShape::SizeWE;
    case Handle::Top:
    case Handle::Bottom:
        return CursorShape::SizeNS;
    case Handle::None:
        break;
    }
    return CursorShape::Default;
}

void DrawHandles(CairoAusgabe& canvas, const ObjectRec& object) {
    if (!HasHandles(object) || !(canvas.Zoom > 0)) return;
    // Whole pixels, so that the squares are sharp and a clipped repaint draws the same pixels.
    const double pixel = 1.0 / canvas.Zoom;
    constexpr int reach = HandleSize / 2;
    for (const HandlePoint& point : HandlePoints(object, canvas)) {
        const double left = (point.X - reach) * pixel, top = (point.Y - reach) * pixel;
        const double right = (point.X + reach + 1) * pixel, bottom = (point.Y + reach + 1) * pixel;
        canvas.Fill(HandleFrameColor, left, top, right, bottom);
        canvas.Fill(HandleInsideColor, left + pixel, top + pixel, right - pixel, bottom - pixel);
    }
}

double HandleReachMm(double zoom) {
    if (!(zoom > 0)) return 0;
    // Half a handle beyond the object's outermost pixels, and one pixel for the rounding of its
    // edges to pixels.
    return (HandleSize / 2 + 1) / zoom / PointsPerMm;
}

BoundsRect ResizeByHandle(const BoundsRect& start, Handle handle, double dx, double dy, double aspectRatio,
                          PageSize page) {
    constexpr double smallest = 1.0;
    BoundsRect r = start;
    // Each moved side follows the pointer, stopping 1 mm before the opposite side and at the page.
    if (MovesLeft(handle))
        r.Left = std::clamp(start.Left + dx, std::min(0.0, start.Left), start.Right - smallest);
    if (MovesRight(handle))
        r.Right = std::clamp(start.Right + dx, start.Left + smallest, std::max(page.Width, start.Right));
    if (MovesTop(handle))
        r.Top = std::clamp(start.Top + dy, std::min(0.0, start.Top), start.Bottom - smallest);
    if (MovesBottom(handle))
        r.Bottom = std::clamp(start.Bottom + dy, start.Top + smallest, std::max(page.Height, start.Bottom));
    if (!(aspectRatio > 0)) return r;

    // Proportional: the width leads, except on the top and bottom handles, where the height does.
    const bool heightLeads = handle == Handle::Top || handle == Handle::Bottom;
    double width = r.Right - r.Left, height = r.Bottom - r.Top;
    if (heightLeads)
        width = height / aspectRatio;
    else
        height = width * aspectRatio;
    // The room the anchored sides leave on the page.
    const double roomWidth = MovesLeft(handle) ? start.Right - std::min(0.0, start.Left)
                                               : std::max(page.Width, start.Right) - start.Left;
    const double roomHeight = MovesTop(handle) ? start.Bottom - std::min(0.0, start.Top)
                                               : std::max(page.Height, start.Bottom) - start.Top;
    if (height > roomHeight) {
        height = roomHeight;
        width = height / aspectRatio;
    }
    if (width > roomWidth) {
        width = roomWidth;
        height = width * aspectRatio;
    }
    width = std::max(width, smallest);
    height = std::max(height, smallest);
    if (MovesLeft(handle))
        r.Left = start.Right - width;
    else
        r.Right = start.Left + width;
    if (MovesTop(handle))
        r.Top = start.Bottom - height;
    else
        r.Bottom = start.Top + height;
    return r;
}

} // namespace brimvale
