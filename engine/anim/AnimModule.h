#pragma once
// The animation module in one call: animator and clip types, and the tween manager.
namespace lt {
class Engine;
class TweenManager;

/// Registers the animation types and installs the tween manager.
TweenManager& installAnimModule(Engine& engine);
} // namespace lt
