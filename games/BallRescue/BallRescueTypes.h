#pragma once
namespace lt {
class Engine;
}

/// Registers the ball game's components (and the shell they stand on) and its resets on leaving a course.
void RegisterBallRescue(lt::Engine& engine);
