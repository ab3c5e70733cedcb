/*
 * Computes signed distances directly from the coordinates, keeping no state.
 */
#include "tools/content/draw/Shapes.h"

#include <algorithm>
#include <cmath>

namespace lt::content {

double circleDistance(double x, double y, double cx, double cy, double radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

double ellipseDistance(double x, double y, double cx, double cy, double rx, double ry) {
    // k is 1 on the outline, so the sign is right for any positive radii.
    const double k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1) * std::min(rx, ry);
}

double roundedBoxDistance(double x, double y, const Box& box, double radius) {
    const double hx = box.width / 2, hy = box.height / 2;
    // For a 100 x 100 box with radius 10, the corner point has qx = qy = 10 and lies 14.1 - 10 =
    // 4.1 outside.
    const double qx = std::abs(x - (box.left + hx)) - (hx - radius);
    const double qy = std::abs(y - (box.top + hy)) - (hy - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double capsuleDistance(double x, double y, double ax, double ay, double bx, double by, double halfWidth) {
    const double px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
    const double len2 = ex * ex + ey * ey;
    // A zero-length segment takes t = 0 and becomes a disc instead of dividing by zero.
    const double t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - ex * t, py - ey * t) - halfWidth;
}

} // namespace lt::content
