#pragma once
// The line-drawing game's rules as plain functions (no scene needed): the stroke's collision outline,
// its mass and centre of mass, what blocks a stroke, the level index and unlock rules, the clock text,
// the level selector's pages and the text outline's mesh rewrite.
#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace RedeZuZid::SMPRules {

inline constexpr float kVerticesDistance = 0.1f;  ///< a point is added only after the pointer moved this far
inline constexpr float kBeginDistance = 0.05f;    ///< a press that moves at most this far is a tap
inline constexpr float kMassCenterPrecision = 100;
inline constexpr int kLevelCountPerPage = 24;
inline constexpr int kMaxLevel = 90;

/// The polygon around a stroke of points `v` (the last one being the current end, not itself an outline
/// vertex): one side forward, the other backward. `colliderAngle` carries the last direction between
/// calls and is used for the point before the end.
std::vector<lt::Vec2> Outline(const std::vector<lt::Vec2>& v, float widthStart, float widthEnd, float& colliderAngle);

/// Whether a closed path crosses itself (two non-neighbouring edges intersect).
bool SelfIntersects(const std::vector<lt::Vec2>& path);

/// A convex quad around each piece of the stroke (overlapping its neighbours), for strokes whose
/// outline crosses itself and therefore is no simple polygon.
std::vector<std::vector<lt::Vec2>> SegmentQuads(const std::vector<lt::Vec2>& v, float width);

struct MassResult {
    lt::Vec2 centerOfMass{0, 0}; ///< the weighted mean of the segment midpoints
    int count = 0;               ///< how many midpoint additions were made
    float mass = 0;              ///< the body's final mass
};
/// Mass and centre of mass of a finished line whose point list (after the closing point) is `v`: each
/// segment but the last adds its midpoint floor(100 x length) + 1 times; the mass is
/// (templateMass + n - 1) x massScale when n > 2, else templateMass x massScale.
MassResult MassAndCenter(const std::vector<lt::Vec2>& v, float templateMass, float massScale);

/// What a segment of a stroke may not cross: anything but the pointer body, drawn lines ("Drawing" in
/// the name), objects marked as passable, and trigger colliders.
bool Blocks(std::string_view objectName, bool isPointer, bool isPassable, bool isTrigger);

/// The level played for a stored index: wrapped by maxLevel (when not 0), and always inside the list
/// (-1 for an empty list), whatever maxLevel says.
int LevelToPlay(int storedIndex, int maxLevel, int listSize);
/// The unlocked index after winning the stored current level.
int UnlockAfterWin(int unlockLevel, int currentLevel);
/// "第N关" for a 0-based index.
std::string LevelLabel(int levelIndex);
/// The clock's seconds: the ceiling of the time left (never below 0).
int ClockSeconds(float timer);

/// One button of the level selector on a page.
struct SelectorItem {
    int levelIndex = 0; ///< 0-based level it opens
    int number = 1;     ///< the number it shows
    bool visible = true;
    bool unlocked = false;
};
SelectorItem ItemOnPage(int position, int page, int perPage, int maxLevel, int unlockLevel);
/// Pages needed for maxLevel levels (at least 1).
int PageCount(int maxLevel, int perPage);

/// Rewrites a text's triangles for the outline shader: every triangle grows by `width` on every side,
/// its texture coordinates grow to match, and uv1 carries the triangle's source texture rectangle.
void OutlineMesh(lt::MeshBuilder& mesh, float width);

} // namespace RedeZuZid::SMPRules
