/*
 * Turns a JSON recipe into a picture by sampling it at a grid of points. For "shapes", drawShapes
 * takes the scale from the width, compileLayers walks the base pictures and then the recipe's own
 * layers, and shapeOf gives each layer a signed distance function with bounds; the sampling
 * callback paints them bottom to top. Optotypes skip the layers and decide ink from coordinates
 * counted in strokes. Helpers report a bad field by throwing, and drawRecipe turns that into a
 * false return with a message.
 */
#include "tools/content/draw/RecipeDrawing.h"

#include "tools/content/draw/Shapes.h"
#include "tools/content/draw/Supersample.h"
#include "tools/content/draw/TextRaster.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace lt::content {

namespace {

using Json = nlohmann::json;
using Distance = std::function<double(double, double)>;

// Shared by the render calls and the text rasteriser: glyphs get this many ink pixels per picture
// pixel, so both must use the same value.
constexpr int kSamples = 4;

// Thrown by fail and caught in drawRecipe. It does not derive from std::exception, so it needs its
// own catch clause there.
struct Fail {
    std::string message;
};

[[noreturn]] void fail(const std::string& field, const std::string& why) { throw Fail{field + ": " + why}; }

// Reads exactly `count` numbers. A count of 0 selects the polygon form instead: an even number of
// values, at least 6. A missing key makes at() throw a JSON exception, which drawRecipe also
// reports.
std::vector<double> numbers(const Json& layer, const char* key, std::size_t count, const std::string& where) {
    const Json& v = layer.at(key);
    if (!v.is_array() || (count && v.size() != count) || (!count && (v.size() < 6 || v.size() % 2)))
        fail(where + "." + key, count ? "wants " + std::to_string(count) + " numbers" : "wants x, y pairs (3 or more)");
    std::vector<double> out;
    for (const Json& n : v) {
        if (!n.is_number()) fail(where + "." + key, "wants numbers");
        out.push_back(n.get<double>());
    }
    return out;
}

// Only an absent key takes the fallback; a present key of another type fails instead of drawing
// with the default.
double number(const Json& obj, const char* key, double fallback, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) fail(where + "." + key, "wants a number");
    return it->get<double>();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color colour(const Json& obj, const char* key, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) fail(where + "." + key, "wants a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    const std::string s = it->get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(where + "." + key, "\"" + s + "\" is not #RRGGBB or #RRGGBBAA");
    float c[4] = {0, 0, 0, 1};
    // Each step reads one digit pair after the '#': 7 characters give i = 0, 2, 4 and leave alpha
    // at 1, 9 characters add i = 6 for alpha. "#FF8000" becomes 1, 128/255 (about 0.502), 0.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) fail(where + "." + key, "\"" + s + "\" is not #RRGGBB or #RRGGBBAA");
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {c[0], c[1], c[2], c[3]};
}

double polygonDistance(double x, double y, const std::vector<double>& p) {
    // Distance to the nearest edge, negative inside (even-odd rule).
    double best = 1e18;
    bool inside = false;
    const std::size_t n = p.size() / 2;
    // j starts at the last vertex and trails i, so the closing edge is included without repeating
    // the first point.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double ax = p[2 * j], ay = p[2 * j + 1], bx = p[2 * i], by = p[2 * i + 1];
        const double ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
        // t is the nearest position along the edge, clamped to its ends. A repeated vertex makes
        // an edge of length zero, where t = 0 avoids the division.
        const double t = len2 > 0 ? std::clamp(((x - ax) * ex + (y - ay) * ey) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - ax - ex * t, y - ay - ey * t));
        // Only edges whose ends lie on different sides of the sample's row count, which also keeps
        // by - ay from being zero.
        if ((ay > y) != (by > y) && x < ax + (bx - ax) * (y - ay) / (by - ay)) inside = !inside;
    }
    return inside ? -best : best;
}

double arcDistance(double x, double y, double cx, double cy, double r, double a0, double a1) {
    // The arc from a0 to a1 degrees (clockwise on screen, 0 pointing right): distance to the curve.
    const double deg = std::numbers::pi / 180;
    double a = std::atan2(y - cy, x - cx) / deg;
    // atan2 answers in -180..180 while an arc may run past 360, so the angle is first moved to
    // within half a turn of the arc's middle. For an arc from 300 to 420 the middle is 360; a
    // point at 30 becomes 390 and falls inside.
    const double mid = (a0 + a1) / 2;
    while (a < mid - 180) a += 360;
    while (a > mid + 180) a -= 360;
    // A point beyond the span snaps to the nearer end, which gives a widened arc round ends. The
    // clamp needs a0 <= a1.
    a = std::clamp(a, a0, a1) * deg;
    return std::hypot(x - (cx + r * std::cos(a)), y - (cy + r * std::sin(a)));
}

// A line of text as a shape: its ink drawn once at the supersampled resolution and looked up by nearest
// sample, so the supersampling grid gives the edge its coverage.
struct TextShape {
    Image ink;
    double left = 0, top = 0, scale = 1; // ink pixel = (unit - left/top) * scale
};

struct Bounds {
    double left = -1e18, top = -1e18, right = 1e18, bottom = 1e18;
    bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct Layer {
    Distance distance;
    Bounds bounds; ///< nothing of the shape lies outside (samples there skip the distance)
    Color fill;
    bool cut = false;
};

// Owns the text shapes that layer distances point to, so it has to outlive the sampling. The
// shared_ptr keeps their addresses fixed when the vector grows.
struct Compiled {
    std::vector<Layer> layers;
    std::vector<std::shared_ptr<TextShape>> texts;
};

// Uses the first shape key found in the order tested below and sets `bounds` in recipe units. The
// lambdas copy their numbers, so they do not depend on the JSON afterwards.
Distance shapeOf(const Json& layer, const std::string& where, double pxPerUnit, const RecipeContext& ctx,
                 Compiled& compiled, Bounds& bounds) {
    Distance d;
    const auto around = [&](double cx, double cy, double r) { bounds = {cx - r, cy - r, cx + r, cy + r}; };
    if (layer.contains("circle")) {
        const auto v = numbers(layer, "circle", 3, where);
        d = [=](double x, double y) { return circleDistance(x, y, v[0], v[1], v[2]); };
        around(v[0], v[1], std::abs(v[2]));
    } else if (layer.contains("ellipse")) {
        const auto v = numbers(layer, "ellipse", 4, where);
        const double a = number(layer, "rotate", 0, where) * std::numbers::pi / 180;
        const double c = std::cos(a), s = std::sin(a);
        // The sample is turned backwards and measured against an upright ellipse. With rotate 90,
        // a sample below the centre is read as one to its right, so positive angles turn the shape
        // clockwise on screen.
        d = [=](double x, double y) {
            const double dx = x - v[0], dy = y - v[1];
            return ellipseDistance(v[0] + c * dx + s * dy, v[1] - s * dx + c * dy, v[0], v[1], v[2], v[3]);
        };
        around(v[0], v[1], std::max(std::abs(v[2]), std::abs(v[3])));
    } else if (layer.contains("box")) {
        const auto v = numbers(layer, "box", 4, where);
        // A radius above half the shorter side is cut down to it: a 40 x 10 box with radius 20
        // gets radius 5.
        const double r = std::min({number(layer, "radius", 0, where), v[2] / 2, v[3] / 2});
        d = [=](double x, double y) { return roundedBoxDistance(x, y, Box{v[0], v[1], v[2], v[3]}, r); };
        bounds = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
    } else if (layer.contains("line")) {
        const auto v = numbers(layer, "line", 4, where);
        const double hw = number(layer, "width", 4, where) / 2;
        d = [=](double x, double y) { return capsuleDistance(x, y, v[0], v[1], v[2], v[3], hw); };
        bounds = {std::min(v[0], v[2]) - hw, std::min(v[1], v[3]) - hw, std::max(v[0], v[2]) + hw, std::max(v[1], v[3]) + hw};
    } else if (layer.contains("polygon")) {
        const auto v = numbers(layer, "polygon", 0, where);
        d = [=](double x, double y) { return polygonDistance(x, y, v); };
        bounds = {1e18, 1e18, -1e18, -1e18};
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
            bounds.left = std::min(bounds.left, v[i]), bounds.right = std::max(bounds.right, v[i]);
            bounds.top = std::min(bounds.top, v[i + 1]), bounds.bottom = std::max(bounds.bottom, v[i + 1]);
        }
    } else if (layer.contains("arc")) {
        const auto v = numbers(layer, "arc", 5, where);
        const double hw = number(layer, "width", 4, where) / 2;
        d = [=](double x, double y) { return arcDistance(x, y, v[0], v[1], v[2], v[3], v[4]) - hw; };
        around(v[0], v[1], std::abs(v[2]) + hw);
    } else if (layer.contains("text")) {
        if (!layer["text"].is_string() || layer["text"].get<std::string>().empty()) fail(where + ".text", "wants a string");
        const auto at = numbers(layer, "at", 2, where);
        const double height = number(layer, "height", 60, where);
        const bool regular = layer.value("font", std::string("bold")) == "regular";
        TextRaster* font = regular ? ctx.regular : ctx.bold;
        if (!font || !font->ok()) fail(where + ".font", "the font does not open");
        auto text = std::make_shared<TextShape>();
        // A picture 200 pixels wide has 2 pixels per unit, so height 60 asks for 60 * 2 * 4 = 480.
        // The minimum of 1 keeps a tiny height from rounding to 0.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(height * pxPerUnit * kSamples)));
        text->ink = font->render(layer["text"].get<std::string>(), pixelSize, Color::white());
        if (text->ink.empty()) fail(where + ".text", "nothing to draw in this font");
        // Centre the ink (not the line box) on "at".
        int x0 = text->ink.width, x1 = -1, y0 = text->ink.height, y1 = -1;
        for (int y = 0; y < text->ink.height; ++y)
            for (int x = 0; x < text->ink.width; ++x)
                if (text->ink.at(x, y)[3] >= 128) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0) fail(where + ".text", "nothing to draw in this font");
        text->scale = pxPerUnit * kSamples;
        // x1 is inclusive, hence the + 1. With ink in columns 10 to 29 and 8 ink pixels per unit,
        // the middle is 20, so left lies 2.5 units before at[0].
        text->left = at[0] - (x0 + x1 + 1) / 2.0 / text->scale;
        text->top = at[1] - (y0 + y1 + 1) / 2.0 / text->scale;
        compiled.texts.push_back(text);
        const TextShape* t = text.get();
        bounds = {t->left, t->top, t->left + t->ink.width / t->scale, t->top + t->ink.height / t->scale};
        // Only the sign means anything here: this is an inside test with the same alpha threshold
        // as the centring scan, not a true distance.
        d = [t](double x, double y) {
            const int ix = static_cast<int>(std::floor((x - t->left) * t->scale));
            const int iy = static_cast<int>(std::floor((y - t->top) * t->scale));
            if (ix < 0 || iy < 0 || ix >= t->ink.width || iy >= t->ink.height) return 1.0;
            return t->ink.at(ix, iy)[3] >= 128 ? -1.0 : 1.0;
        };
    } else {
        fail(where, "wants one of circle, ellipse, box, line, polygon, arc, text");
    }
    if (layer.contains("stroke")) {
        // The stroke is a band centred on the outline: width 4 reaches 2 units to either side, so
        // the bounds grow by the same 2.
        const double hw = number(layer, "stroke", 0, where) / 2;
        bounds = {bounds.left - hw, bounds.top - hw, bounds.right + hw, bounds.bottom + hw};
        return [d, hw](double x, double y) { return std::abs(d(x, y)) - hw; };
    }
    return d;
}

// Appends layers in painting order, base before own, so a picture draws over its base. Only layers
// are inherited: drawShapes reads size and ground from the outermost recipe.
void compileLayers(const Json& recipe, const std::string& where, double pxPerUnit, const RecipeContext& ctx,
                   Compiled& out, int depth) {
    if (recipe.contains("base")) {
        if (!recipe["base"].is_string()) fail(where + ".base", "wants a picture name");
        const std::string base = recipe["base"].get<std::string>();
        const Json* other = ctx.picture ? ctx.picture(base) : nullptr;
        // The pointer test catches a picture naming itself and the depth limit catches longer
        // loops; chains of up to nine bases pass.
        if (!other || other == &recipe || depth > 8) fail(where + ".base", "\"" + base + "\" is not another picture of this file (or the bases go round in a circle)");
        compileLayers(*other, base, pxPerUnit, ctx, out, depth + 1);
    }
    const auto it = recipe.find("layers");
    if (it == recipe.end()) {
        if (!recipe.contains("base")) fail(where + ".layers", "missing");
        return;
    }
    if (!it->is_array()) fail(where + ".layers", "wants a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& layer = (*it)[i];
        const std::string lw = where + ".layers[" + std::to_string(i) + "]";
        if (!layer.is_object()) fail(lw, "wants an object");
        Layer l;
        l.distance = shapeOf(layer, lw, pxPerUnit, ctx, out, l.bounds);
        l.cut = layer.value("cut", false);
        if (!l.cut) l.fill = colour(layer, "fill", lw);
        out.layers.push_back(std::move(l));
    }
}

std::pair<int, int> pictureSize(const Json& recipe, const std::string& where) {
    const auto it = recipe.find("size");
    if (it == recipe.end()) fail(where + ".size", "missing");
    int w = 0, h = 0;
    if (it->is_number_integer()) {
        w = h = it->get<int>();
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() && (*it)[1].is_number_integer()) {
        w = (*it)[0].get<int>();
        h = (*it)[1].get<int>();
    } else {
        fail(where + ".size", "wants a pixel count or [width, height]");
    }
    if (w < 1 || h < 1 || w > 4096 || h > 4096) fail(where + ".size", "must be 1..4096 pixels");
    return {w, h};
}

Image drawShapes(const Json& recipe, const RecipeContext& ctx) {
    const auto [w, h] = pictureSize(recipe, "");
    // Units follow the width alone: a 200 x 100 picture has 2 pixels per unit, so its view is 100
    // units wide and 50 high.
    const double pxPerUnit = w / 100.0;
    Compiled compiled;
    compileLayers(recipe, "", pxPerUnit, ctx, compiled, 0);
    const bool hasGround = recipe.contains("ground");
    const Color ground = hasGround ? colour(recipe, "ground", "") : Color::clear();
    return renderSupersampled(
        w, h,
        [&](double px, double py) {
            const double x = px / pxPerUnit, y = py / pxPerUnit;
            Color out = ground;
            for (const Layer& l : compiled.layers) {
                // The box test comes first to spare the costlier distance. A distance of exactly 0
                // counts as outside.
                if (!l.bounds.contains(x, y) || l.distance(x, y) >= 0) continue;
                // A cut clears the ground as well as the layers below; later layers can still
                // paint into the hole.
                out = l.cut ? Color::clear() : over(l.fill, out);
            }
            return out;
        },
        kSamples);
}

// Gathers the names while searching, so a missing, non-string or unknown value fails with the full
// list of options.
template <typename E>
E pick(const Json& recipe, const char* key, std::initializer_list<std::pair<const char*, E>> options) {
    const auto it = recipe.find(key);
    std::string all;
    for (const auto& [name, value] : options) {
        if (it != recipe.end() && it->is_string() && it->get<std::string>() == name) return value;
        all += (all.empty() ? "" : ", ") + std::string(name);
    }
    fail(std::string(".") + key, "wants one of " + all);
}

} // namespace

bool isRecipeRoutine(const std::string& routine) { return routine == "shapes" || routine == "optotype"; }

Image drawOptotype(OptotypeShape shape, Orientation orientation, int size) {
    // The tests below count in strokes from the centre: at size 50 a stroke is 10 pixels and the
    // sample (45, 25) becomes (2, 0).
    const double stroke = size / 5.0;
    const double c = size / 2.0;
    return renderSupersampled(
        size, size,
        [&](double px, double py) {
            // Turn the sample back into the opening-right frame, in stroke units about the centre.
            double x = (px - c) / stroke, y = (py - c) / stroke;
            // Turning the sample lets each shape be written for one orientation only. For Up, a
            // sample at (0, -2) swaps to (-2, 0) and flips to (2, 0), on the open side.
            switch (orientation) {
            case Orientation::Right: break;
            case Orientation::Down: std::swap(x, y); break;              // opening at +y
            case Orientation::Left: x = -x; break;
            case Orientation::Up: std::swap(x, y), x = -x; break;       // opening at -y
            }
            bool ink = false;
            switch (shape) {
            case OptotypeShape::E: {
                // Spine in the left column; bars in rows 0, 2 and 4 of the 5 x 5 grid.
                const double gx = x + 2.5, gy = y + 2.5;
                const int row = static_cast<int>(std::floor(gy));
                ink = gx >= 0 && gx < 5 && gy >= 0 && gy < 5 && (gx < 1 || row % 2 == 0);
                break;
            }
            case OptotypeShape::C: {
                const double r = std::hypot(x, y);
                // A ring one stroke thick; the x > 0 test keeps the gap from also cutting the left
                // side.
                ink = r < 2.5 && r >= 1.5 && !(x > 0 && std::abs(y) < 0.5);
                break;
            }
            case OptotypeShape::Concave:
                // A square with a notch one stroke wide cut from the open side to the centre.
                ink = std::abs(x) < 2.5 && std::abs(y) < 2.5 && !(x > 0 && std::abs(y) < 0.5);
                break;
            }
            return ink ? Color::black() : Color::white();
        },
        kSamples);
}

// `out` is assigned only after drawing has finished, so a failure leaves it as it was; `error` is
// written only on failure. Exceptions other than Fail and the JSON library's own pass through to
// the caller.
bool drawRecipe(const std::string& routine, const nlohmann::json& recipe, const RecipeContext& context, Image& out,
                std::string& error) {
    try {
        if (!recipe.is_object()) fail("", "wants an object");
        if (routine == "shapes") {
            out = drawShapes(recipe, context);
        } else if (routine == "optotype") {
            const int size = pictureSize(recipe, "").first;
            if (size % 10) fail(".size", "must be a multiple of 10 so the stroke is whole pixels");
            const auto shape = pick<OptotypeShape>(recipe, "shape", {{"E", OptotypeShape::E}, {"C", OptotypeShape::C},
                                                                     {"concave", OptotypeShape::Concave}});
            const auto turn = pick<Orientation>(recipe, "orientation", {{"right", Orientation::Right}, {"down", Orientation::Down},
                                                                         {"left", Orientation::Left}, {"up", Orientation::Up}});
            out = drawOptotype(shape, turn, size);
        } else {
            fail("routine", "\"" + routine + "\" is not a drawing routine (shapes, optotype)");
        }
    } catch (const Fail& f) {
        error = f.message;
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = std::string(": ") + e.what();
        return false;
    }
    return true;
}

} // namespace lt::content
