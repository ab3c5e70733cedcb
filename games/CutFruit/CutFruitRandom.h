#pragma once
// The cut-fruit game's random turns, drawn from the games' seedable source (GameRandom).
#include "engine/core/Math.h"

namespace CutFruit {

/// A direction drawn uniformly over the unit sphere.
lt::Vec3 RandomUnitVector();
/// A turn drawn uniformly about the view axis (z). Fruits and pieces are pictures facing the camera, so
/// their random orientation is an angle in the picture's plane; their bodies turn only about z as well.
lt::Quat RandomRotation();

} // namespace CutFruit
