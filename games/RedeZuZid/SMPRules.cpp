/*
 * Holds the game's calculations as functions without stored state; what must last between calls,
 * such as the stroke's last angle, is passed in by the caller. The stroke functions turn one point
 * list into an outline, a crossing test, separate quads for outlines that cross, and a mass. The
 * rest covers level indices, labels, selector pages and the widening of text triangles.
 */
#include "games/RedeZuZid/SMPRules.h"

#include <algorithm>
#include <cmath>

namespace RedeZuZid::SMPRules {
namespace {

constexpr float kPi = 3.14159265358979f;

// Avoids dividing by a length near zero, which would put NaN into the comparisons of OutlineMesh.
lt::Vec2 normalisedOrZero(lt::Vec2 v) {
    const float l = glm::length(v);
    return l < 1e-5f ? lt::Vec2(0) : v / l;
}

float cross(lt::Vec2 a, lt::Vec2 b) { return a.x * b.y - a.y * b.x; }

// Each segment's ends must lie strictly on opposite sides of the other. Segments that merely
// touch, or lie on one line, do not count as crossing.
bool segmentsCross(lt::Vec2 a, lt::Vec2 b, lt::Vec2 c, lt::Vec2 d) {
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

} // namespace

// Gives two vertices for each point but the last: 5 points give 8. For a stroke to the right, the
// upper side comes first from right to left, then the lower side from left to right, so the
// polygon runs counter-clockwise.
std::vector<lt::Vec2> Outline(const std::vector<lt::Vec2>& v, float widthStart, float widthEnd, float& colliderAngle) {
    std::vector<lt::Vec2> front, back;
    const int n = int(v.size());
    for (int i = 0; i + 1 < n; ++i) {
        float angle = colliderAngle;
        // The point before the end reuses the direction of the piece before it. With just two
        // points there is no such piece, and the angle left by an earlier call is used.
        if (i < n - 2) {
            angle = std::atan2(v[i].y - v[i + 1].y, v[i].x - v[i + 1].x) + kPi / 2;
            colliderAngle = angle;
        }
        // Runs from 0 at the first point to 1 at the point before the end; for 5 points it is 0,
        // 1/3, 2/3, 1. The test on n keeps the division from being by zero.
        const float t = n > 2 ? std::clamp(float(i) / float(n - 2), 0.f, 1.f) : 0.f;
        const float h = 0.5f * (widthStart + (widthEnd - widthStart) * t);
        const lt::Vec2 o(std::cos(angle) * h, std::sin(angle) * h);
        back.push_back(v[std::size_t(i)] + o);
        front.push_back(v[std::size_t(i)] - o);
    }
    std::vector<lt::Vec2> out(front.rbegin(), front.rend());
    out.insert(out.end(), back.begin(), back.end());
    return out;
}

bool SelfIntersects(const std::vector<lt::Vec2>& p) {
    const std::size_t n = p.size();
    // A triangle has no two edges that are not neighbours.
    if (n < 4) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const lt::Vec2 a = p[i], b = p[(i + 1) % n];
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (segmentsCross(a, b, p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

std::vector<std::vector<lt::Vec2>> SegmentQuads(const std::vector<lt::Vec2>& v, float width) {
    std::vector<std::vector<lt::Vec2>> out;
    const float h = width * 0.5f;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const lt::Vec2 d = v[i + 1] - v[i];
        const float len = glm::length(d);
        // Repeated points have no direction, and dividing by their length would fail.
        if (len < 1e-4f) continue;
        const lt::Vec2 n = lt::Vec2(-d.y, d.x) / len * h;
        // Lengthens the quad by half the width at both ends, which closes the gaps at bends. With
        // width 0.2, the piece (0,0) to (1,0) covers x -0.1 to 1.1 and y -0.1 to 0.1.
        const lt::Vec2 along = d / len * h;
        out.push_back({v[i] - n - along, v[i + 1] - n + along, v[i + 1] + n + along, v[i] + n - along});
    }
    return out;
}

MassResult MassAndCenter(const std::vector<lt::Vec2>& v, float templateMass, float massScale) {
    MassResult r;
    const int n = int(v.size());
    lt::Vec2 sum(0);
    for (int i = 0; i + 2 < n; ++i) {
        const float a = glm::distance(v[std::size_t(i)], v[std::size_t(i) + 1]) * kMassCenterPrecision;
        // The added 1 lets even a zero-length segment count once. A length of 0.25 gives 25 + 1 =
        // 26 additions, done here as one multiplication.
        const int times = int(std::floor(a)) + 1;
        sum += (v[std::size_t(i)] + v[std::size_t(i) + 1]) * 0.5f * float(times);
        r.count += times;
    }
    r.mass = (n > 2 ? templateMass + float(n - 1) : templateMass) * massScale;
    r.centerOfMass = r.count > 0 ? sum / float(r.count) : lt::Vec2(0);
    return r;
}

bool Blocks(std::string_view name, bool isPointer, bool isPassable, bool isTrigger) {
    return !isPointer && name.find("Drawing") == std::string_view::npos && !isPassable && !isTrigger;
}

// The second wrap covers a list shorter than maxLevel: stored 75 with maxLevel 90 and 60 levels
// gives 15. Negative indices become 0.
int LevelToPlay(int storedIndex, int maxLevel, int listSize) {
    if (listSize <= 0) return -1;
    int i = std::max(storedIndex, 0);
    if (maxLevel > 0 && i >= maxLevel) i %= maxLevel;
    if (i >= listSize) i %= listSize;
    return i;
}

// Winning an older level again leaves the unlocked index alone; only the newest level moves it on.
int UnlockAfterWin(int unlockLevel, int currentLevel) { return unlockLevel == currentLevel ? unlockLevel + 1 : unlockLevel; }

std::string LevelLabel(int levelIndex) { return "第" + std::to_string(levelIndex + 1) + "关"; }

// Rounding up means 0 appears only once the time is really over: 0.1 still shows 1.
int ClockSeconds(float timer) { return timer <= 0 ? 0 : int(std::ceil(timer)); }

SelectorItem ItemOnPage(int position, int page, int perPage, int maxLevel, int unlockLevel) {
    SelectorItem s;
    s.levelIndex = page * perPage + position;
    s.number = s.levelIndex + 1;
    s.visible = s.levelIndex < maxLevel;
    // Tied to visibility, so an index past the last level stays locked even when unlockLevel has
    // run past the end.
    s.unlocked = s.visible && s.levelIndex <= unlockLevel;
    return s;
}

// Rounds up in whole numbers: (90 + 23) / 24 = 4.
int PageCount(int maxLevel, int perPage) { return perPage <= 0 ? 1 : std::max(1, (maxLevel + perPage - 1) / perPage); }

void OutlineMesh(lt::MeshBuilder& mesh, float width) {
    // Each triangle needs vertices of its own, since a shared one would be moved once per
    // triangle.
    mesh.expandToTriangles();
    for (std::size_t k = 0; k + 2 < mesh.vertices.size(); k += 3) {
        lt::Vertex* t = &mesh.vertices[k];
        const lt::Vec2 p1(t[0].position), p2(t[1].position), p3(t[2].position);
        const lt::Vec2 t1 = t[0].uv, t2 = t[1].uv, t3 = t[2].uv;
        const lt::Vec2 lo = glm::min(glm::min(p1, p2), p3), hi = glm::max(glm::max(p1, p2), p3);
        const lt::Vec2 c = (lo + hi) * 0.5f;
        lt::Vec2 X, Y, uX, uY;
        // Takes the more horizontal of the first two edges as X and the other as Y, whatever order
        // the corners come in.
        if (std::abs(glm::dot(normalisedOrZero(p2 - p1), lt::Vec2(1, 0))) >
            std::abs(glm::dot(normalisedOrZero(p3 - p2), lt::Vec2(1, 0)))) {
            X = p2 - p1, Y = p3 - p2, uX = t2 - t1, uY = t3 - t2;
        } else {
            X = p3 - p2, Y = p2 - p1, uX = t3 - t2, uY = t2 - t1;
        }
        const lt::Vec2 tMin = glm::min(glm::min(t1, t2), t3), tMax = glm::max(glm::max(t1, t2), t3);
        const float lx = glm::length(X), ly = glm::length(Y);
        // Corrects for edges running left or down, so that the texture coordinates grow outwards
        // with the position. An edge 2 long spanning 0.5 in u, at width 0.1, moves u by 0.025
        // whichever way it runs.
        const float sX = glm::dot(X, lt::Vec2(1, 0)) > 0 ? 1.f : -1.f;
        const float sY = glm::dot(Y, lt::Vec2(0, 1)) > 0 ? 1.f : -1.f;
        for (int j = 0; j < 3; ++j) {
            lt::Vertex& v = t[j];
            const float dx = v.position.x > c.x ? width : -width;
            const float dy = v.position.y > c.y ? width : -width;
            v.position.x += dx;
            v.position.y += dy;
            // A degenerate edge has no texture direction to extend along.
            if (lx > 1e-5f) v.uv += uX / lx * dx * sX;
            if (ly > 1e-5f) v.uv += uY / ly * dy * sY;
            // Taken from the coordinates copied before the growth, so it is the original
            // rectangle.
            v.uv1 = lt::Vec4(tMin.x, tMin.y, tMax.x, tMax.y);
        }
    }
}

} // namespace RedeZuZid::SMPRules
