#pragma once
// The drag-to-target game's placement rules as plain functions: when two objects stand too close, a random
// point that keeps a sprite inside the view, and the bounded searches for places apart.
#include "engine/core/Math.h"

#include <utility>

namespace VodezuzuRules {

/// Draws per search: enough for any view that can hold two sprites apart; after that the best draw wins.
inline constexpr int kMaxTries = 64;

/// Too close: |dx| < width and |dy| < height (width and height: the two sprites' sizes added).
bool TooClose(lt::Vec2 a, lt::Vec2 b, lt::Vec2 apart);
/// A uniform point (GameRandom) that keeps a sprite of `size` inside the playing field `field` (world
/// rectangle); the field's middle on an axis where the sprite is wider than the field.
lt::Vec2 RandomPoint(const lt::Rect& field, lt::Vec2 size);
/// Places for the target and the move object that are not too close. With `apart` not positive on both
/// axes any first draw does. The draws are bounded; when none stands apart the pair furthest apart is kept.
std::pair<lt::Vec2, lt::Vec2> PlaceApart(const lt::Rect& field, lt::Vec2 targetSize, lt::Vec2 moveSize, lt::Vec2 apart);
/// A place for the target away from `move`: the origin when it stands apart, else bounded draws (the
/// furthest kept when none does).
lt::Vec2 PointAwayFrom(lt::Vec2 move, const lt::Rect& field, lt::Vec2 targetSize, lt::Vec2 apart);

} // namespace VodezuzuRules
