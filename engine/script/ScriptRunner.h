#pragma once
// Scripted input: plays a text script through the running application, one command a line ("#" starts a
// comment). It is how tours and end-to-end tests drive the app and how outside tools check it.
//
//   wait SECONDS            advance time (virtual when headless)
//   tap X Y                 press and release at a point
//   drag X1 Y1 X2 Y2 SECS   press, move over SECS, release
//   key back|enter|...      a key press
//   type TEXT               text into the focused input
//   click TARGET            press and release at the centre of the target's rectangle on screen
//   press Comp.Method       click the first active, visible button or toggle bound to that method
//   set TARGET TEXT         put text into an input field
//   toggle TARGET on|off
//   expect TARGET active|inactive
//   expect-text TARGET TEXT
//   expect-log TEXT         a log line containing TEXT has been written
//   expect-scene NAME
//   shot FILE               save a screenshot
//
// Points are in the 1080 x 2340 reference space with the origin at the top-left (as in a screenshot).
// A TARGET is an object path ("HotUpdateCtr/System/AndroidQuit") or Component.field, the object that an
// active component's field refers to ("HomeUserGroup.BtnLoginRegistObj"). The first failing step
// prints the line and its reason; the runner then asks the engine to quit and reports failure.
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lt {

/// What the runner needs from the interface layer (implemented by engine/ui).
class ScriptUi {
public:
    virtual ~ScriptUi() = default;
    /// The object's rectangle on screen in screen pixels (origin bottom-left); false with `why` when it
    /// has none or is not visible.
    virtual bool screenRect(SceneObject& o, Rect& out, std::string& why) = 0;
    /// The first active, visible button or toggle whose bound click calls Component.Method.
    virtual SceneObject* findPressable(const std::string& component, const std::string& method) = 0;
    virtual bool setText(SceneObject& o, const std::string& text, std::string& why) = 0;
    virtual bool setToggle(SceneObject& o, bool on, std::string& why) = 0;
    /// The text a label (or input field) on the object shows; false when it has none.
    virtual bool text(SceneObject& o, std::string& out) = 0;
};

struct ScriptStep {
    int line = 0;
    std::string text;
    std::vector<std::string> args; ///< the command first
};

class ScriptRunner {
public:
    using Screenshot = std::function<bool(const std::string& path, std::string& why)>;

    /// Parses `source`; false with `error` ("line N: ...") for an unknown command or bad arguments.
    bool load(const std::string& source, std::string& error);
    /// Starts playing on `engine` (hooks its frame start). `ui` may be null (then the commands that need
    /// it fail with a reason); `screenshot` saves pictures for `shot`.
    void start(Engine& engine, ScriptUi* ui, Screenshot screenshot);

    /// True when some step takes a screenshot (the app then draws even when headless).
    bool needsPictures() const {
        for (const auto& s : steps_)
            if (s.args[0] == "shot") return true;
        return false;
    }
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

    /// Resolves a TARGET (path or Component.field) to an object; nullptr with `why`.
    static SceneObject* resolveTarget(Engine& engine, const std::string& target, std::string& why);

private:
    void frame(Engine& engine);
    bool run(Engine& engine, const ScriptStep& s, bool& waitMore);
    Vec2 toScreen(Engine& engine, float x, float y) const;
    void fail(Engine& engine, const ScriptStep& s, const std::string& why);

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    ScriptUi* ui_ = nullptr;
    Screenshot screenshot_;
    bool started_ = false, finished_ = false, failed_ = false;
    std::string failure_;
    // State of the step in progress.
    Nanos waitUntil_ = -1;
    int phase_ = 0;
    Vec2 dragFrom_{}, dragTo_{};
    int dragFrames_ = 0;
};

} // namespace lt
