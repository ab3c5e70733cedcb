#pragma once
// Animation clips as data: keyframed tracks on objects at paths below the animated object, a length, a
// loop flag, events at times and transitions to other clips. A clip document is one clip object or an
// array of them:
//
//   { "name": "Spin", "length": 2, "loop": true,
//     "tracks": [
//       { "path": "",      "property": "rotation.z", "keys": [[0, 0], [2, 360]] },
//       { "path": "Glow",  "property": "color.a", "interpolation": "smooth", "keys": [[0, 1], [1, 0], [2, 1]]
//       }, { "path": "Icon",  "property": "scale", "keys": [{ "time": 0, "value": [1, 1, 1], "out": [0, 0, 0]
//       },
//                                                        { "time": 1, "value": [2, 2, 1] }] },
//       { "path": "Star",  "property": "active", "keys": [[0, false], [1, true]] },
//       { "path": "Frame", "property": "sprite", "keys": [[0, "walk_0"], [0.25, "walk_1"]] } ],
//     "events": [ { "time": 1, "function": "OnHalfTurn", "arg": 1 } ],
//     "transitions": [ { "to": "Hurt", "when": "Hurt" }, { "to": "Idle", "atEnd": true } ] }
//
// Properties: "position", "scale", "rotation" (local; Euler degrees) with channels ".x" ".y" ".z";
// "active" (stepped); "sprite" (frame names, stepped); anything else ("color", "alpha", "fill", ...) goes
// to an AnimatedProperty component, with array values split into ".r .g .b .a" for "color" and
// ".x .y .z .w" otherwise. Keys are [time, value], [time, value, in, out] or objects with "time",
// "value", "in", "out"; tangents left out follow the track's "interpolation": "linear" (default),
// "smooth" or "step".
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTraits.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lt {

enum class ClipProperty { Position, Scale, Rotation, Active, Sprite, Custom };

struct ClipTrack {
    std::string path; ///< "" for the animated object itself, else "A/B" below it
    ClipProperty property = ClipProperty::Custom;
    int channel = 0;      ///< x, y, z of position, scale and rotation
    std::string name;     ///< full property name, e.g. "color.a" (what an AnimatedProperty receives)
    AnimationCurve curve; ///< every track but sprite tracks
    std::vector<std::pair<float, std::string>> frames; ///< sprite tracks: frame name from each time on

    /// The sprite frame name at `time` (the last frame that began at or before it).
    const std::string& frameAt(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string function; ///< a bindable method of a component on the animated object
    ArgValue argument;    ///< monostate when none
};

struct ClipTransition {
    std::string to;
    std::string when;   ///< a bool parameter that must be set; empty for none
    bool atEnd = false; ///< only when the clip reached its end (a loop: finished a turn)
};

class AnimationClip {
public:
    std::string name;
    float length = 0; ///< seconds
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events; ///< ordered by time
    std::vector<ClipTransition> transitions;

    /// Parses a clip document (one clip or an array); on failure returns nothing and fills `error` with a
    /// message naming the document, the clip and the track.
    static std::vector<std::shared_ptr<const AnimationClip>>
    parse(std::string_view text, const std::string& documentName, std::string& error);
    /// Parses one clip from a JSON value; nullptr with `error` filled on failure.
    static std::shared_ptr<const AnimationClip> fromJson(const nlohmann::json& j, std::string& error);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

/// Clips written inline in scene documents: a clip object per entry. Clips are immutable, so copies share
/// them.
template <> struct FieldTraits<AnimationClipPtr> {
    static bool read(const nlohmann::json& j, AnimationClipPtr& out, FieldContext& ctx, std::string& error);
    static void copy(const AnimationClipPtr& src, AnimationClipPtr& dst, const CloneMap&) { dst = src; }
};

} // namespace lt
