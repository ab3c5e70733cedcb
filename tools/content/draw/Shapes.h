#pragma once
// Signed distances of the flat shapes the interface pictures are made of, in pixels: negative inside,
// positive outside. Coverage of a pixel then comes from supersampling the sign (Supersample.h).
#include "engine/core/Math.h"

namespace lt::content {

/// A rectangle in picture pixels with the origin at the top-left and y growing downwards.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};

double circleDistance(double x, double y, double cx, double cy, double radius);
/// An axis-aligned ellipse (an approximation that is exact on the axes; enough for flat drawings).
double ellipseDistance(double x, double y, double cx, double cy, double rx, double ry);
double roundedBoxDistance(double x, double y, const Box& box, double radius);
/// A segment from (ax, ay) to (bx, by) with round ends, `halfWidth` thick on each side.
double capsuleDistance(double x, double y, double ax, double ay, double bx, double by, double halfWidth);

/// `colour` where the distance is negative, else clear.
inline Color fillIf(double distance, const Color& colour) { return distance < 0 ? colour : Color::clear(); }

} // namespace lt::content
