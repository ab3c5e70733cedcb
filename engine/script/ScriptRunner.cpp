/*
 * Plays a text script of input and checks against a running engine. load() splits and validates
 * the lines into steps, start() hooks frame() into the frame-start phase, and frame() passes the
 * current step to run() until it completes, fails or asks for another frame. Steps that span
 * frames keep their progress in phase_ or waitUntil_ and must put these back at their end, because
 * the next step uses the same fields. A failure and the end of the script both quit the engine.
 */
#include "engine/script/ScriptRunner.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace lt {

namespace {


/// Splits a line into words; the last argument of commands that take free text keeps its spaces.
std::vector<std::string> words(const std::string& line, std::size_t keepRestFrom) {
    // keepRestFrom is the index of the word that takes the rest of the line. With 2, "set
    // Menu/Name Big red box" gives "set", "Menu/Name" and "Big red box"; SIZE_MAX is never
    // reached, so every word is split.
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (out.size() == keepRestFrom) {
            // The search cannot come back empty, as line[i] is already known to be no white space;
            // inner spaces stay and trailing ones go.
            std::size_t end = line.find_last_not_of(" \t\r");
            out.push_back(line.substr(i, end - i + 1));
            break;
        }
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word has to be a number: "1.5s" stops at the "s" and is refused. An empty word also
// ends at its terminator, hence the separate test.
bool number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == 0 && !s.empty();
}

// minArgs and maxArgs leave out the command itself, while restFrom counts it as word 0.
struct CommandShape {
    const char* name;
    int minArgs;
    int maxArgs;
    std::size_t restFrom; ///< index of the word that keeps the rest of the line (SIZE_MAX: none)
};

// A command added here also needs a branch in run(), and one that sends input needs a place in the
// list at the end of frame().
const CommandShape kCommands[] = {
    {"wait", 1, 1, SIZE_MAX},        {"tap", 2, 2, SIZE_MAX},         {"drag", 4, 5, SIZE_MAX},
    {"drag-path", 5, 1001, SIZE_MAX}, {"key", 1, 1, SIZE_MAX},        {"type", 1, 1, 1},
    {"click", 1, 1, SIZE_MAX},       {"press", 1, 2, 2},              {"set", 2, 2, 2},
    {"toggle", 2, 2, SIZE_MAX},      {"select", 2, 2, SIZE_MAX},
    {"expect", 2, 2, SIZE_MAX},      {"expect-text", 2, 2, 2},        {"expect-log", 1, 1, 1},
    {"expect-scene", 1, 1, SIZE_MAX}, {"shot", 1, 1, 1},             {"expect-video-sound", 1, 1, SIZE_MAX},
};

/// "\n" in script texts stands for a line break, as in the application's own texts.
std::string unescape(const std::string& s) {
    // A backslash before anything but "n" is copied unchanged, as is one at the very end of the
    // text.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

// Stops at the first bad line with its number in the error, so mistakes in command names and
// argument counts show up before anything is played. Values such as numbers and key names are
// checked later, when the step runs. A source without commands loads successfully with no steps.
bool ScriptRunner::load(const std::string& source, std::string& error) {
    steps_.clear();
    std::istringstream in(source);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string body = line;
        if (const auto hash = body.find('#'); hash != std::string::npos) {
            // A "#" inside free text (type, set, expect-text, expect-log, shot) is text, not a comment,
            // unless it starts the line.
            const auto first = body.find_first_not_of(" \t");
            if (first == hash) body.clear();
        }
        if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Split once to learn the command, then again below once its shape says where free text
        // begins.
        const auto cmdWords = words(body, SIZE_MAX);
        if (cmdWords.empty()) continue; // only other white space (a vertical tab, a form feed)
        const CommandShape* shape = nullptr;
        for (const auto& c : kCommands)
            if (cmdWords[0] == c.name) shape = &c;
        if (!shape) {
            error = "line " + std::to_string(n) + ": unknown command \"" + cmdWords[0] + "\"";
            return false;
        }
        auto args = words(body, shape->restFrom == SIZE_MAX ? SIZE_MAX : shape->restFrom);
        const int count = int(args.size()) - 1;
        if (count < shape->minArgs || count > shape->maxArgs) {
            error = "line " + std::to_string(n) + ": " + shape->name + " takes " + std::to_string(shape->minArgs) +
                    (shape->maxArgs > shape->minArgs ? " or more" : "") + " argument" + (shape->minArgs == 1 ? "" : "s");
            return false;
        }
        // Pairs plus one duration make an odd count: "drag-path 0 0 100 0 1" has five arguments.
        // Since the minimum is five, run() can rely on at least two points.
        if (args[0] == "drag-path" && count % 2 == 0) {
            error = "line " + std::to_string(n) + ": drag-path takes pairs of X Y and then SECONDS";
            return false;
        }
        // The untouched line is kept beside the words so that a failure can quote it as written.
        steps_.push_back({n, line, std::move(args)});
    }
    return true;
}

// The callback captures this runner, so it must outlive the engine's use of the phase. ui and
// screenshot may be empty; the commands that need them then fail with a message.
void ScriptRunner::start(Engine& engine, ScriptUi* ui, Screenshot screenshot) {
    ui_ = ui;
    screenshot_ = std::move(screenshot);
    started_ = true;
    // Before the interface's own frame-start work, so injected input is seen in order.
    engine.onPhase(Phase::FrameStart, -1000, [this](Engine& e) { frame(e); });
}

// Scales from layout space to screen pixels and turns y over. With a 450 x 975 layout on a 900 x
// 1950 screen, (100, 75) becomes (200, (975 - 75) * 2) = (200, 1800). An empty layout space leaves
// the point as it is, which avoids a division by zero.
Vec2 ScriptRunner::toScreen(Engine& engine, float x, float y) const {
    const Screen& s = engine.screen();
    const Resolution ref = s.layoutSpace();
    if (ref.width <= 0 || ref.height <= 0) return {x, y};
    return {x * float(s.width) / float(ref.width), (float(ref.height) - y) * float(s.height) / float(ref.height)};
}

// Walks the stroke by length, so the pointer keeps an even speed however unequal the pieces are.
// For (0, 0), (100, 0), (100, 50) the total is 150; fraction 0.8 leaves 120, the first piece uses
// 100, and the remaining 20 of 50 give (100, 20).
Vec2 ScriptRunner::alongStroke(float fraction) const {
    float total = 0;
    for (std::size_t i = 1; i < stroke_.size(); ++i) total += glm::length(stroke_[i] - stroke_[i - 1]);
    float left = std::clamp(fraction, 0.f, 1.f) * total;
    for (std::size_t i = 1; i < stroke_.size(); ++i) {
        const float piece = glm::length(stroke_[i] - stroke_[i - 1]);
        // Repeated points make a piece of length zero, which must be passed over rather than
        // divided by.
        if (left <= piece && piece > 0) return stroke_[i - 1] + (stroke_[i] - stroke_[i - 1]) * (left / piece);
        left -= piece;
    }
    // Reached when rounding leaves a small rest past the last piece, or when all points coincide.
    // The stroke must hold at least one point.
    return stroke_.back();
}

// Setting finished_ as well stops frame() from playing further steps in the time before the engine
// quits.
void ScriptRunner::fail(Engine& engine, const ScriptStep& s, const std::string& why) {
    failed_ = finished_ = true;
    failure_ = "script line " + std::to_string(s.line) + ": " + s.text + "\n  " + why;
    std::fprintf(stderr, "%s\n", failure_.c_str());
    logger().error(failure_);
    engine.quit();
}

SceneObject* ScriptRunner::resolveTarget(Engine& engine, const std::string& target, std::string& why) {
    const auto dot = target.find('.');
    // A dot without a slash means Component.field, the object that this component's field refers
    // to; everything else is a name or path. A path may therefore contain dots as long as it also
    // has a slash.
    if (dot != std::string::npos && target.find('/') == std::string::npos) {
        const std::string comp = target.substr(0, dot), field = target.substr(dot + 1);
        const ComponentType* type = engine.types().find(comp);
        if (!type) {
            why = "no component type " + comp;
            return nullptr;
        }
        const FieldInfo* f = type->findField(field);
        if (!f || !f->objectOf) {
            why = comp + " has no object field " + field;
            return nullptr;
        }
        SceneObject* found = nullptr;
        engine.forEachRoot([&](SceneObject& root) {
            std::vector<Component*> all;
            root.getComponentsInChildren<Component>(all, false);
            for (Component* c : all) {
                // The search goes on while found is null, so a component whose field refers to
                // nothing is passed over in favour of a later one.
                if (found || !c->isActiveAndEnabled() || !c->type() || !c->type()->isA(type)) continue;
                found = f->objectOf(*c);
            }
        });
        if (!found) why = "no active " + comp + " whose " + field + " refers to an object";
        return found;
    }
    SceneObject* o = engine.find(target);
    if (!o) {
        // Inactive objects are found by path too, so expect ... inactive works.
        engine.forEachRoot([&](SceneObject& root) {
            if (o) return;
            // "Menu/Panel/Ok" looks for a root called "Menu" and then for "Panel/Ok" below it;
            // without a slash the root itself is the target.
            const auto slash = target.find('/');
            const std::string first = target.substr(0, slash);
            if (root.name() != first) return;
            o = slash == std::string::npos ? &root : root.find(std::string_view(target).substr(slash + 1));
        });
    }
    if (!o) why = "no object " + target;
    return o;
}

// Returns false once the step has failed. True with waitMore set means the same step is to be
// called again next frame; true without it means the step is done.
bool ScriptRunner::run(Engine& engine, const ScriptStep& s, bool& waitMore) {
    const std::string& cmd = s.args[0];
    const Time& t = engine.time();
    waitMore = false;
    std::string why;
    // The reason is taken by reference on purpose: in calls such as need(ui_->pointOf(*o, p, why),
    // why) the first argument fills why, and the message is read after that.
    auto need = [&](bool ok, const std::string& reason) {
        if (!ok) fail(engine, s, reason);
        return ok;
    };
    auto pushPointer = [&](InputEvent::Kind k, Vec2 p) { engine.input().push({k, 0, p, Key::Unknown, {}, {}}); };

    if (cmd == "wait") {
        float secs = 0;
        if (!need(number(s.args[1], secs) && secs >= 0, "wait needs seconds")) return false;
        // A negative waitUntil_ means no wait is running, so the deadline is fixed on the first
        // call alone. Unscaled time keeps the wait independent of the game's time scale, and "wait
        // 0" completes at once.
        if (waitUntil_ < 0) waitUntil_ = t.unscaledNow + secondsToNanos(secs);
        waitMore = t.unscaledNow < waitUntil_;
        if (!waitMore) waitUntil_ = -1;
        return true;
    }
    if (cmd == "tap" || cmd == "click" || cmd == "press") {
        // The press goes out in this frame and the release in the next, both at the point stored
        // in dragFrom_. The target is not looked up again, so it may move or vanish in between.
        if (phase_ == 0) {
            Vec2 p;
            if (cmd == "tap") {
                float x, y;
                if (!need(number(s.args[1], x) && number(s.args[2], y), "tap needs X Y")) return false;
                p = toScreen(engine, x, y);
            } else {
                if (!need(ui_ != nullptr, "no interface layer to find targets in")) return false;
                SceneObject* o = nullptr;
                if (cmd == "click") {
                    o = resolveTarget(engine, s.args[1], why);
                } else {
                    const auto dot = s.args[1].find('.');
                    if (!need(dot != std::string::npos, "press needs Component.Method")) return false;
                    const std::string* arg = s.args.size() > 2 ? &s.args[2] : nullptr;
                    o = ui_->findPressable(s.args[1].substr(0, dot), s.args[1].substr(dot + 1), arg);
                    if (!o)
                        why = "no active, visible button or toggle calls " + s.args[1] +
                              (arg ? " with the argument " + *arg : std::string());
                }
                if (!need(o != nullptr, why)) return false;
                if (!need(ui_->pointOf(*o, p, why), why)) return false;
            }
            dragFrom_ = p;
            pushPointer(InputEvent::Kind::PointerMove, p);
            pushPointer(InputEvent::Kind::PointerDown, p);
            phase_ = 1;
            waitMore = true;
            return true;
        }
        pushPointer(InputEvent::Kind::PointerUp, dragFrom_);
        phase_ = 0;
        return true;
    }
    if (cmd == "drag") {
        if (phase_ == 0) {
            // Five arguments: X1 Y1 X2 Y2 SECONDS; four: PATH X2 Y2 SECONDS, starting on the target.
            const bool fromTarget = s.args.size() == 5;
            const std::size_t first = fromTarget ? 2 : 1;
            float v[5];
            // Word i lands in v[i - 1], so with a target v[0] stays unset and must not be read:
            // "drag Menu/List 100 200 0.5" fills v[1] = 100, v[2] = 200 and v[3] = 0.5, which
            // makes 30 move frames.
            for (std::size_t i = first; i < s.args.size(); ++i)
                if (!need(number(s.args[i], v[i - 1]),
                          fromTarget ? "drag needs PATH X2 Y2 SECONDS" : "drag needs X1 Y1 X2 Y2 SECONDS"))
                    return false;
            if (fromTarget) {
                if (!need(ui_ != nullptr, "no interface layer to find targets in")) return false;
                SceneObject* o = resolveTarget(engine, s.args[1], why);
                if (!need(o != nullptr, why)) return false;
                if (!need(ui_->pointOf(*o, dragFrom_, why), why)) return false;
                dragTo_ = toScreen(engine, v[1], v[2]);
                dragFrames_ = std::max(1, int(v[3] * 60.f + 0.5f));
            } else {
                dragFrom_ = toScreen(engine, v[0], v[1]);
                dragTo_ = toScreen(engine, v[2], v[3]);
                dragFrames_ = std::max(1, int(v[4] * 60.f + 0.5f));
            }
            pushPointer(InputEvent::Kind::PointerMove, dragFrom_);
            pushPointer(InputEvent::Kind::PointerDown, dragFrom_);
            phase_ = 1;
            waitMore = true;
            return true;
        }
        // Moves run from phase 1 to dragFrames_, so the last one lands exactly on dragTo_ and the
        // release follows a frame later. The minimum of one frame guarantees a move and a divisor
        // above zero. Progress counts frames, not elapsed time.
        if (phase_ <= dragFrames_) {
            pushPointer(InputEvent::Kind::PointerMove,
                        dragFrom_ + (dragTo_ - dragFrom_) * (float(phase_) / float(dragFrames_)));
            ++phase_;
            waitMore = true;
            return true;
        }
        pushPointer(InputEvent::Kind::PointerUp, dragTo_);
        phase_ = 0;
        return true;
    }
    if (cmd == "drag-path") {
        if (phase_ == 0) {
            std::vector<float> v(s.args.size() - 1);
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!need(number(s.args[i + 1], v[i]), "drag-path needs X1 Y1 X2 Y2 ... SECONDS")) return false;
            if (!need(v.back() >= 0, "drag-path needs SECONDS of 0 or more")) return false;
            stroke_.clear();
            // The condition i + 1 < v.size() leaves out the last value, which is the duration.
            for (std::size_t i = 0; i + 1 < v.size(); i += 2) stroke_.push_back(toScreen(engine, v[i], v[i + 1]));
            dragFrames_ = std::max(1, int(v.back() * 60.f + 0.5f));
            pushPointer(InputEvent::Kind::PointerMove, stroke_.front());
            pushPointer(InputEvent::Kind::PointerDown, stroke_.front());
            phase_ = 1;
            waitMore = true;
            return true;
        }
        if (phase_ <= dragFrames_) {
            pushPointer(InputEvent::Kind::PointerMove, alongStroke(float(phase_) / float(dragFrames_)));
            ++phase_;
            waitMore = true;
            return true;
        }
        pushPointer(InputEvent::Kind::PointerUp, stroke_.back());
        phase_ = 0;
        return true;
    }
    if (cmd == "key") {
        const Key k = keyFromName(s.args[1]);
        // Checked in both phases, since the key is looked up again for the release; down and up go
        // out in separate frames.
        if (!need(k != Key::Unknown, "unknown key " + s.args[1])) return false;
        if (phase_ == 0) {
            engine.input().push({InputEvent::Kind::KeyDown, 0, {}, k, {}, {}});
            phase_ = 1;
            waitMore = true;
            return true;
        }
        engine.input().push({InputEvent::Kind::KeyUp, 0, {}, k, {}, {}});
        phase_ = 0;
        return true;
    }
    if (cmd == "type") {
        engine.input().push({InputEvent::Kind::Text, 0, {}, Key::Unknown, unescape(s.args[1]), {}});
        return true;
    }
    if (cmd == "set" || cmd == "toggle" || cmd == "select" || cmd == "expect" || cmd == "expect-text") {
        SceneObject* o = resolveTarget(engine, s.args[1], why);
        if (!need(o != nullptr, why)) return false;
        if (cmd == "expect") {
            const bool wantActive = s.args[2] == "active";
            // Any other word fails here instead of passing as "inactive".
            if (!need(wantActive || s.args[2] == "inactive", "expect needs active or inactive")) return false;
            return need(o->activeInHierarchy() == wantActive,
                        s.args[1] + " is " + (o->activeInHierarchy() ? "active" : "inactive"));
        }
        if (!need(ui_ != nullptr, "no interface layer")) return false;
        if (cmd == "set") return need(ui_->setText(*o, unescape(s.args[2]), why), why);
        if (cmd == "toggle") {
            if (!need(s.args[2] == "on" || s.args[2] == "off", "toggle needs on or off")) return false;
            return need(ui_->setToggle(*o, s.args[2] == "on", why), why);
        }
        if (cmd == "select") {
            float index = 0;
            // Comparing with the value cut to an integer refuses fractions: 1.5 becomes 1 and no
            // longer matches.
            if (!need(number(s.args[2], index) && index >= 0 && index == float(int(index)), "select needs an INDEX from 0"))
                return false;
            return need(ui_->select(*o, int(index), why), why);
        }
        std::vector<std::string> shown;
        if (!need(ui_->texts(*o, shown), s.args[1] + " shows no text")) return false;
        const std::string wanted = unescape(s.args[2]);
        // One of the shown texts has to equal the wanted one in full; a part of it is not enough.
        // Otherwise the failure lists everything shown.
        if (std::find(shown.begin(), shown.end(), wanted) != shown.end()) return true;
        std::string list;
        for (const auto& t : shown) list += (list.empty() ? "\"" : ", \"") + t + "\"";
        return need(false, "it shows " + list);
    }
    if (cmd == "expect-log") return need(logger().contains(unescape(s.args[1])), "no log line contains it");
    if (cmd == "expect-scene")
        return need(engine.activeScene().name() == s.args[1], "the scene is " + engine.activeScene().name());
    if (cmd == "expect-video-sound") {
        float secs = 0;
        if (!need(number(s.args[1], secs) && secs > 0, "expect-video-sound needs seconds")) return false;
        if (!need(bool(soundLevel_), "no sound level to measure")) return false;
        double dbfs = 0;
        // A measurement that cannot be made fails with its own reason, apart from one that
        // succeeds but is not above kHeardDbfs.
        if (!need(soundLevel_(secs, dbfs, why), why)) return false;
        char level[64];
        std::snprintf(level, sizeof level, "the video sound is at %.1f dBFS", dbfs);
        return need(dbfs > kHeardDbfs, level);
    }
    if (cmd == "shot") {
        if (!need(bool(screenshot_), "no renderer to take screenshots with")) return false;
        return need(screenshot_(s.args[1], why), why);
    }
    // load() refuses unknown names, so this catches a command listed in kCommands that has no
    // branch above.
    return need(false, "unknown command");
}

void ScriptRunner::frame(Engine& engine) {
    if (!started_ || finished_) return;
    // Run commands until one needs more frames; at most one input step per frame keeps events ordered.
    while (next_ < steps_.size()) {
        bool waitMore = false;
        // run() has already recorded the failure at this point, so leaving is enough.
        if (!run(engine, steps_[next_], waitMore)) return;
        if (waitMore) return;
        // Checks, settings and finished waits fall through to the next step within the same frame.
        ++next_;
        const std::string& cmd = steps_[next_ - 1].args[0];
        if (cmd == "tap" || cmd == "click" || cmd == "press" || cmd == "drag" || cmd == "drag-path" || cmd == "key" ||
            cmd == "type")
            return; // let the release be applied before the next command looks at the result
    }
    // Reached in the first frame for an empty script, and one frame after the last step when that
    // step sent input.
    finished_ = true;
    logger().log("script finished");
    engine.quit();
}

} // namespace lt
