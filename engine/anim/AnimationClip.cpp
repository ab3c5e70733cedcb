/*
 * Turns clip JSON into AnimationClip objects and looks up sprite frames by time. parse() reads the
 * document and hands each clip object to fromJson(), which checks the fields and runs the track,
 * event and transition readers on one clip under construction. A reader stops at the first problem
 * and returns false with a message, and the callers put their own location in front of it, so one
 * bad key drops the whole document. The track and event readers also raise a shared maxTime, which
 * becomes the clip's length when the JSON gives none.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace lt {

using nlohmann::json;

namespace {

enum class Interpolation { Linear, Smooth, Step };

// What a track's property name means. A channel of 0 or more asks for one number per key, -1 lets
// the width of the keys decide how many tracks come out, and -2 marks a transform with an unknown
// channel, which readTrack() rejects.
struct PropertyInfo {
    ClipProperty property = ClipProperty::Custom;
    std::string base; ///< name without a channel suffix
    int channel = -1; ///< -1: the whole property (array values split into channels)
};

// The fourth name serves custom properties only; transforms stop at "z".
const char* kXyz[] = {"x", "y", "z", "w"};
const char* kRgba[] = {"r", "g", "b", "a"};

// Splits at the last dot and looks for a transform name in front of it. "rotation.z" gives
// Rotation with channel 2, "position.w" gives -2, and "color.a" stays whole as a custom name with
// channel 0. Without a dot, "position" gives Position with channel -1.
PropertyInfo classify(const std::string& name) {
    PropertyInfo p;
    std::string base = name;
    std::string suffix;
    if (auto dot = name.rfind('.'); dot != std::string::npos) {
        base = name.substr(0, dot);
        suffix = name.substr(dot + 1);
    }
    auto transformOf = [](const std::string& b) -> std::optional<ClipProperty> {
        if (b == "position" || b == "localPosition") return ClipProperty::Position;
        if (b == "scale" || b == "localScale") return ClipProperty::Scale;
        if (b == "rotation" || b == "localEulerAngles") return ClipProperty::Rotation;
        return std::nullopt;
    };
    if (!suffix.empty()) {
        if (auto t = transformOf(base)) {
            for (int i = 0; i < 3; ++i)
                if (suffix == kXyz[i]) return {*t, base, i};
            return {ClipProperty::Custom, name, -2}; // a transform with an unknown channel: rejected
        }
        p.base = name; // a custom channel name is passed on as written
        p.channel = 0;
        return p;
    }
    if (auto t = transformOf(name)) return {*t, name, -1};
    if (name == "active") return {ClipProperty::Active, name, 0};
    if (name == "sprite") return {ClipProperty::Sprite, name, 0};
    return {ClipProperty::Custom, name, -1};
}

// The channel must be 0 to 3. readTrack() makes sure of that by checking the width before it asks
// for names.
std::string channelName(const PropertyInfo& p, int channel) {
    const char* const* names = p.base == "color" ? kRgba : kXyz;
    return p.base + "." + names[channel];
}

// Booleans read as 1 and 0, which lets "active" tracks write true and false as key values. Numbers
// that are not finite as a float are refused, so an infinite tangent can only come from "step".
bool readNumber(const json& j, float& out) {
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1.f : 0.f;
        return true;
    }
    if (!j.is_number()) return false;
    out = j.get<float>();
    return std::isfinite(out);
}

// Reads a key value of `width` channels (1 for scalars); width 0 means "not known yet" and is set here.
bool readValues(const json& j, std::size_t& width, std::vector<float>& out, std::string& error) {
    out.clear();
    if (j.is_array()) {
        if (j.empty() || j.size() > 4) {
            error = "expected 1 to 4 numbers";
            return false;
        }
        for (const auto& v : j) {
            float f = 0;
            if (!readNumber(v, f)) {
                error = "expected a number";
                return false;
            }
            out.push_back(f);
        }
    } else {
        float f = 0;
        if (!readNumber(j, f)) {
            error = "expected a number";
            return false;
        }
        out.push_back(f);
    }
    // The first key fixes the width and later keys must match it: after [0, [1, 2, 3]] a key [1,
    // 5] fails. A bare number and an array of one number both count as width 1.
    if (width == 0) width = out.size();
    if (out.size() != width) {
        error = "expected " + std::to_string(width) + " value(s) like the first key";
        return false;
    }
    return true;
}

// Points into the JSON being read instead of copying, so it must not outlive that document. A null
// in or out means the key left that tangent out; value is set whenever readKey() succeeds.
struct RawKey {
    float time = 0;
    const json* value = nullptr;
    const json* in = nullptr;
    const json* out = nullptr;
};

// Checks the shape of a key and its time, and leaves the value and tangents for the caller to
// read. The array form takes both tangents or neither, while the object form may give just one.
// Keys need not be in time order, as they are sorted later.
bool readKey(const json& k, RawKey& key, std::string& error) {
    const json* time = nullptr;
    if (k.is_array()) {
        if (k.size() != 2 && k.size() != 4) {
            error = "expected [time, value] or [time, value, in, out]";
            return false;
        }
        time = &k[0];
        key.value = &k[1];
        if (k.size() == 4) {
            key.in = &k[2];
            key.out = &k[3];
        }
    } else if (k.is_object()) {
        auto t = k.find("time");
        auto v = k.find("value");
        if (t == k.end() || v == k.end()) {
            error = "a key needs \"time\" and \"value\"";
            return false;
        }
        time = &*t;
        key.value = &*v;
        if (auto i = k.find("in"); i != k.end()) key.in = &*i;
        if (auto o = k.find("out"); o != k.end()) key.out = &*o;
    } else {
        error = "expected a key";
        return false;
    }
    if (!time->is_number() || !std::isfinite(time->get<float>()) || time->get<float>() < 0) {
        error = "the time must be a number of seconds, 0 or more";
        return false;
    }
    key.time = time->get<float>();
    return true;
}

// A tangent left out succeeds with an empty vector, which readTrack() tells apart from a written
// 0. The width must already be known from the key's value.
bool readTangent(const json* j, std::size_t width, std::vector<float>& out, std::string& error) {
    out.clear();
    if (!j) return true;
    if (j->is_string() && j->get<std::string>() == "step") {
        // Infinity is the curve's mark for a stepped segment, set here on each channel.
        out.assign(width, std::numeric_limits<float>::infinity());
        return true;
    }
    std::size_t w = width;
    if (!readValues(*j, w, out, error)) {
        error = "tangent: " + error;
        return false;
    }
    return true;
}

// Expects error to be empty on entry: when readKey() succeeds but the value is no string, the
// empty text is what selects the "expected a frame name" message. Tangents in sprite keys are not
// read.
bool readSpriteTrack(const json& keys, ClipTrack& track, std::string& error) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        RawKey key;
        if (!readKey(keys[i], key, error) || !key.value->is_string()) {
            if (error.empty()) error = "expected a frame name";
            error = "key " + std::to_string(i) + ": " + error;
            return false;
        }
        track.frames.emplace_back(key.time, key.value->get<std::string>());
    }
    // Stable, so of frames with the same time the one written last stays last, and frameAt() picks
    // it.
    std::stable_sort(track.frames.begin(), track.frames.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

// Appends one track per animated channel to out, so a "position" track with three numbers per key
// becomes three tracks. maxTime is only ever raised. On failure error names the property once that
// is known.
bool readTrack(const json& j, std::vector<ClipTrack>& out, float& maxTime, std::string& error) {
    if (!j.is_object()) {
        error = "expected a track object";
        return false;
    }
    std::string path, property;
    if (auto p = j.find("path"); p != j.end()) {
        if (!p->is_string()) {
            error = "path: expected a string";
            return false;
        }
        path = p->get<std::string>();
    }
    auto prop = j.find("property");
    if (prop == j.end() || !prop->is_string() || prop->get<std::string>().empty()) {
        error = "property: expected a property name";
        return false;
    }
    property = prop->get<std::string>();
    // From here on error holds the prefix and failures append their reason to it, for example
    // "Glow" color.a: unknown channel.
    error = "\"" + path + "\" " + property + ": ";
    const PropertyInfo info = classify(property);
    if (info.channel == -2) {
        error += "unknown channel";
        return false;
    }
    Interpolation interp = Interpolation::Linear;
    if (auto i = j.find("interpolation"); i != j.end()) {
        const std::string mode = i->is_string() ? i->get<std::string>() : "";
        if (mode == "linear")
            interp = Interpolation::Linear;
        else if (mode == "smooth")
            interp = Interpolation::Smooth;
        else if (mode == "step")
            interp = Interpolation::Step;
        else {
            error += "interpolation: expected \"linear\", \"smooth\" or \"step\"";
            return false;
        }
    }
    // An on/off state has no values in between, so a written interpolation is checked and then
    // overridden.
    if (info.property == ClipProperty::Active) interp = Interpolation::Step;
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        error += "keys: expected an array of keys";
        return false;
    }

    if (info.property == ClipProperty::Sprite) {
        ClipTrack track{path, ClipProperty::Sprite, 0, property, {}, {}};
        std::string e;
        if (!readSpriteTrack(*keys, track, e)) {
            error += e;
            return false;
        }
        // back() exists because an empty key array was refused above, and after the sort it is the
        // latest frame.
        maxTime = std::max(maxTime, track.frames.back().first);
        out.push_back(std::move(track));
        return true;
    }

    std::size_t width = 0;
    std::vector<std::vector<Keyframe>> channels;
    std::vector<std::vector<std::pair<bool, bool>>> explicitTangents; // per channel, per key: in, out given
    for (std::size_t i = 0; i < keys->size(); ++i) {
        RawKey key;
        std::vector<float> values, in, outT;
        std::string e;
        // The order matters: readValues() sets width from the first key, and readTangent() needs
        // it to size and check the tangents. Each tangent vector then holds either nothing or
        // exactly width numbers.
        if (!readKey((*keys)[i], key, e) || !readValues(*key.value, width, values, e) ||
            !readTangent(key.in, width, in, e) || !readTangent(key.out, width, outT, e)) {
            error += "key " + std::to_string(i) + ": " + e;
            return false;
        }
        channels.resize(width);
        explicitTangents.resize(width);
        for (std::size_t c = 0; c < width; ++c) {
            // The 0 for a missing tangent is a placeholder that the interpolation below replaces;
            // explicitTangents records which ones were really given.
            Keyframe k{key.time, values[c], in.empty() ? 0 : in[c], outT.empty() ? 0 : outT[c]};
            channels[c].push_back(k);
            explicitTangents[c].push_back({!in.empty(), !outT.empty()});
        }
        maxTime = std::max(maxTime, key.time);
    }
    const bool single = info.channel >= 0;
    // Custom properties may have four channels, as "color" does, and transforms three. Fewer are
    // fine: "position" with two numbers per key animates x and y and makes no track for z.
    const std::size_t limit = (info.property == ClipProperty::Custom) ? 4 : 3;
    if ((single && width != 1) || width > limit) {
        error += single ? "expected one number per key" : "too many values per key";
        return false;
    }
    for (std::size_t c = 0; c < width; ++c) {
        // Tangents left out follow the interpolation; the ones written in the key stay.
        AnimationCurve curve(channels[c]);
        if (interp == Interpolation::Linear)
            curve.setLinearTangents();
        else if (interp == Interpolation::Smooth)
            curve.setSmoothTangents();
        else
            curve.setSteppedTangents();
        std::vector<Keyframe> shaped = curve.keys();
        for (std::size_t k = 0; k < channels[c].size(); ++k) {
            const Keyframe& src = channels[c][k];
            // Matched by time and not by index, because the curve has sorted its keys and merged
            // those with equal times, so positions may differ from the order in the document.
            auto it = std::find_if(shaped.begin(), shaped.end(), [&](auto& s) { return s.time == src.time; });
            if (it == shaped.end()) continue;
            if (explicitTangents[c][k].first) it->inTangent = src.inTangent;
            if (explicitTangents[c][k].second) it->outTangent = src.outTangent;
        }
        ClipTrack track;
        track.path = path;
        track.property = info.property;
        track.curve = AnimationCurve(std::move(shaped));
        if (info.property == ClipProperty::Custom) {
            track.channel = 0;
            // The name alone tells an AnimatedProperty which channel it gets. "color.a" is passed
            // as written, "alpha" with one number stays "alpha", and "color" with four numbers
            // becomes "color.r" to "color.a".
            track.name = single ? property : (width == 1 ? info.base : channelName(info, int(c)));
        } else {
            // A channel named in the property wins over the loop index: "position.y" has width 1,
            // so c is 0 while the channel is 1.
            track.channel = single ? info.channel : int(c);
            track.name =
                info.property == ClipProperty::Active ? "active" : info.base + "." + kXyz[track.channel];
        }
        out.push_back(std::move(track));
    }
    error.clear();
    return true;
}

// Integers are tested before numbers in general, so 1 arrives as an int and 1.5 as a float. A null
// gives monostate, the same as no argument; arrays and objects are refused.
bool readArgument(const json& j, ArgValue& out) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<int>();
    else if (j.is_number())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else if (j.is_null())
        out = std::monostate{};
    else
        return false;
    return true;
}

// Adds the events to the clip ordered by time. An event later than the last key raises maxTime, so
// a clip without a written length still reaches it.
bool readEvents(const json& j, AnimationClip& clip, float& maxTime, std::string& error) {
    if (!j.is_array()) {
        error = "events: expected an array";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        error = "events[" + std::to_string(i) + "]: ";
        // contains() has to come before each lookup, since operator[] on a const json object
        // requires the key to exist.
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || e["time"].get<float>() < 0 ||
            !e.contains("function") || !e["function"].is_string()) {
            error += "expected { \"time\": seconds, \"function\": name }";
            return false;
        }
        ClipEvent ev{e["time"].get<float>(), e["function"].get<std::string>(), {}};
        if (auto a = e.find("arg"); a != e.end() && !readArgument(*a, ev.argument)) {
            error += "arg: expected a number, bool or string";
            return false;
        }
        maxTime = std::max(maxTime, ev.time);
        clip.events.push_back(std::move(ev));
    }
    // Stable, so events at the same time keep their order from the document.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    error.clear();
    return true;
}

// Keeps the transitions in document order. The target is stored as a name and is not looked up
// here.
bool readTransitions(const json& j, AnimationClip& clip, std::string& error) {
    if (!j.is_array()) {
        error = "transitions: expected an array";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& t = j[i];
        error = "transitions[" + std::to_string(i) + "]: ";
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
            error += "expected { \"to\": clip }";
            return false;
        }
        ClipTransition tr{t["to"].get<std::string>(), {}, false};
        if (auto w = t.find("when"); w != t.end()) {
            if (!w->is_string()) {
                error += "when: expected a parameter name";
                return false;
            }
            tr.when = w->get<std::string>();
        }
        // Without a condition a transition is the clip's follow-up: taken at its end.
        tr.atEnd = tr.when.empty();
        // A written atEnd overrides the default in either direction. { "to": "Idle" } gets true, {
        // "to": "Hurt", "when": "Hurt" } gets false, and adding "atEnd": true to the latter asks
        // for both.
        if (auto a = t.find("atEnd"); a != t.end()) {
            if (!a->is_boolean()) {
                error += "atEnd: expected true or false";
                return false;
            }
            tr.atEnd = a->get<bool>();
        }
        clip.transitions.push_back(std::move(tr));
    }
    error.clear();
    return true;
}

} // namespace

// Finds the first frame that starts after the time and steps back one. With frames at 0 and 0.25,
// time 0.2 gives the first and 0.25 the second; a time before the first frame also gives the
// first. The result refers into the track, or to a static empty string when there are no frames.
const std::string& ClipTrack::frameAt(float time) const {
    static const std::string kNone;
    if (frames.empty()) return kNone;
    auto it = std::upper_bound(frames.begin(), frames.end(), time,
                               [](float t, const auto& f) { return t < f.first; });
    return it == frames.begin() ? frames.front().second : (it - 1)->second;
}

std::shared_ptr<const AnimationClip> AnimationClip::fromJson(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "expected a clip object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    auto name = j.find("name");
    // The name is read first because the messages after it quote it.
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = "a clip needs a \"name\"";
        return nullptr;
    }
    clip->name = name->get<std::string>();
    const std::string where = "clip \"" + clip->name + "\": ";
    // Unknown fields are errors, so a misspelt "lenght" is reported instead of being ignored. A
    // new clip field must be added to this list as well as read below.
    for (const auto& [key, value] : j.items()) {
        if (key != "name" && key != "length" && key != "loop" && key != "tracks" && key != "events" &&
            key != "transitions") {
            error = where + "unknown field \"" + key + "\"";
            return nullptr;
        }
    }
    if (auto l = j.find("loop"); l != j.end()) {
        if (!l->is_boolean()) {
            error = where + "loop: expected true or false";
            return nullptr;
        }
        clip->loop = l->get<bool>();
    }
    // Collects the latest key, frame or event time across the readers.
    float maxTime = 0;
    if (auto t = j.find("tracks"); t != j.end()) {
        if (!t->is_array()) {
            error = where + "tracks: expected an array";
            return nullptr;
        }
        for (std::size_t i = 0; i < t->size(); ++i) {
            std::string e;
            if (!readTrack((*t)[i], clip->tracks, maxTime, e)) {
                error = where + "tracks[" + std::to_string(i) + "] " + e;
                return nullptr;
            }
        }
    }
    std::string e;
    if (auto ev = j.find("events"); ev != j.end() && !readEvents(*ev, *clip, maxTime, e)) {
        error = where + e;
        return nullptr;
    }
    if (auto tr = j.find("transitions"); tr != j.end() && !readTransitions(*tr, *clip, e)) {
        error = where + e;
        return nullptr;
    }
    // Must follow the track and event readers. With keys up to 2 and an event at 3 the length is
    // 3, but a written "length": 2 wins, even though it ends before the event.
    clip->length = maxTime;
    if (auto l = j.find("length"); l != j.end()) {
        if (!l->is_number() || !std::isfinite(l->get<float>()) || l->get<float>() < 0) {
            error = where + "length: expected seconds, 0 or more";
            return nullptr;
        }
        clip->length = l->get<float>();
    }
    return clip;
}

std::vector<std::shared_ptr<const AnimationClip>>
AnimationClip::parse(std::string_view text, const std::string& documentName, std::string& error) {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = documentName + ": not valid JSON";
        return {};
    }
    auto one = [&](const json& j) {
        std::string e;
        auto clip = fromJson(j, e);
        if (!clip) {
            error = documentName + ": " + e;
            return false;
        }
        out.push_back(std::move(clip));
        return true;
    };
    // All or nothing: one bad clip discards those already read. An empty array also returns an
    // empty vector but leaves error untouched, so an empty result alone does not mean failure.
    if (doc.is_array()) {
        for (const auto& j : doc)
            if (!one(j)) return {};
    } else if (!one(doc)) {
        return {};
    }
    return out;
}

// A null clears the field. When the clip fails to parse, out keeps its previous value.
bool FieldTraits<AnimationClipPtr>::read(const json& j, AnimationClipPtr& out, FieldContext&,
                                         std::string& error) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    auto clip = AnimationClip::fromJson(j, error);
    if (!clip) return false;
    out = std::move(clip);
    return true;
}

} // namespace lt
