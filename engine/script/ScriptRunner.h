#pragma once
// Scripted input: plays a text script through the running application, one command a line ("#" starts a
// comment). It is how tours and end-to-end tests drive the app and how outside tools check it.
//
//   wait SECONDS            advance time (virtual when headless)
//   tap X Y                 press and release at a point
//   drag X1 Y1 X2 Y2 SECS   press, move over SECS, release
//   key back|enter|...      a key press
//   type TEXT               text into the focused input
//   drag PATH X2 Y2 SECS    the same, starting on a target (an interface element or a world object)
//   drag-path X1 Y1 X2 Y2 ... SECS
//                           a drawn stroke: press at the first point, move along the points (evenly
//                           timed by distance along the path) over SECS, release at the last
//   click TARGET            press and release on the target: the centre of an interface element's
//                           rectangle, or a world object's position seen through the camera drawing it
//   press Comp.Method [ARG] click the first active, visible button or toggle bound to that method (with
//                           ARG: the one whose binding passes that constant argument)
//   set TARGET TEXT         put text into an input field
//   toggle TARGET on|off
//   select TARGET INDEX     choose option INDEX (from 0) of a dropdown
//   expect TARGET active|inactive
//   expect-text TARGET TEXT the target's label, or one of the labels below it (world-space ones too)
//   expect-log TEXT         a log line containing TEXT has been written
//   expect-scene NAME
//   shot FILE               save a screenshot
//   expect-video-sound SECS the video sound tracks mixed over the last SECS are heard (RMS above
//                           kHeardDbfs); needs the sound level set by the application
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
    /// Where a press on the object lands, in screen pixels (origin bottom-left): the centre of its
    /// rectangle for an interface element, its position seen through the camera that draws its layer for
    /// a world object; false with `why` when it is not visible.
    virtual bool pointOf(SceneObject& o, Vec2& out, std::string& why) = 0;
    /// The first active, visible button or toggle whose bound click calls Component.Method, and, when
    /// `argument` is given, passes that constant argument (compared as written: "3", "2.5", "true", "Home").
    virtual SceneObject* findPressable(const std::string& component, const std::string& method,
                                       const std::string* argument = nullptr) = 0;
    virtual bool setText(SceneObject& o, const std::string& text, std::string& why) = 0;
    virtual bool setToggle(SceneObject& o, bool on, std::string& why) = 0;
    /// Chooses option `index` of the object's dropdown, as a user choosing it from the open list would.
    virtual bool select(SceneObject& o, int index, std::string& why) = 0;
    /// The texts the object shows: its own label or input field, else every label below it (the labels
    /// of a world object's world-space canvas included); false when it shows none.
    virtual bool texts(SceneObject& o, std::vector<std::string>& out) = 0;
};

struct ScriptStep {
    int line = 0;
    std::string text;
    std::vector<std::string> args; ///< the command first
};

class ScriptRunner {
public:
    using Screenshot = std::function<bool(const std::string& path, std::string& why)>;
    /// The RMS level in dBFS of what the video sound tracks played over the last `seconds`; false with
    /// `why` when it cannot be measured.
    using SoundLevel = std::function<bool(double seconds, double& dbfs, std::string& why)>;
    /// Quieter than this (dBFS RMS) counts as not heard.
    static constexpr double kHeardDbfs = -45;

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
    /// Gives `expect-video-sound` its measurement (without one the command fails with a reason).
    void setSoundLevel(SoundLevel level) { soundLevel_ = std::move(level); }
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

    /// Resolves a TARGET (path or Component.field) to an object; nullptr with `why`.
    static SceneObject* resolveTarget(Engine& engine, const std::string& target, std::string& why);

private:
    void frame(Engine& engine);
    bool run(Engine& engine, const ScriptStep& s, bool& waitMore);
    Vec2 toScreen(Engine& engine, float x, float y) const;
    /// The point `fraction` (0..1) of the way along stroke_, by distance.
    Vec2 alongStroke(float fraction) const;
    void fail(Engine& engine, const ScriptStep& s, const std::string& why);

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    ScriptUi* ui_ = nullptr;
    Screenshot screenshot_;
    SoundLevel soundLevel_;
    bool started_ = false, finished_ = false, failed_ = false;
    std::string failure_;
    // State of the step in progress.
    Nanos waitUntil_ = -1;
    int phase_ = 0;
    Vec2 dragFrom_{}, dragTo_{};
    std::vector<Vec2> stroke_; ///< the points of a drag-path, screen pixels
    int dragFrames_ = 0;
};

} // namespace lt
