#pragma once
// What a game leaves behind when its course is left: static state reset by hooks the game registers, and
// objects it kept across its own scene reloads, destroyed. Leaving a course (InitGlobalConfig) runs Run();
// a game registers its hooks once, when its types are registered.
#include <functional>

namespace lt {
class SceneObject;
}

class GameResets {
public:
    GameResets() = delete;

    /// A hook that puts a game's statics back to their first values.
    static void Add(std::function<void()> reset);
    /// Keeps `root` alive across scene loads (restarts) until the course is left, then destroys it.
    static void KeepUntilCourseLeft(lt::SceneObject& root);
    /// Runs every hook in the order added and destroys the kept objects.
    static void Run();
};
