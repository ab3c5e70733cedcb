/*
 * Turns queued input events into the state for one frame. Events pushed at any time wait in a
 * queue until beginFrame() first clears the one-frame flags, then replays the queue in order. Held
 * keys, the mouse position and unfinished touches carry over between frames; presses, releases,
 * text and scroll do not.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cstring>

namespace lt {

Key keyFromName(const std::string& raw) {
    std::string n = raw;
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const std::pair<const char*, Key> named[] = {
        {"escape", Key::Escape}, {"esc", Key::Escape}, {"back", Key::Back},   {"enter", Key::Enter},
        {"return", Key::Enter},  {"space", Key::Space}, {"backspace", Key::Backspace},
        {"delete", Key::Delete}, {"tab", Key::Tab},     {"left", Key::Left},  {"right", Key::Right},
        {"up", Key::Up},         {"down", Key::Down},   {"home", Key::Home},  {"end", Key::End}};
    for (auto& [name, key] : named)
        if (n == name) return key;
    // Relies on the letters, digits and function keys being consecutive in Key: "c" is Key::A + 2.
    // A lone "f" is caught here, before the function-key test.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return Key(int(Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return Key(int(Key::Num0) + (n[0] - '0'));
    if (n.size() >= 2 && n[0] == 'f') {
        int f = std::atoi(n.c_str() + 1);
        // "f12" gives F1 + 11. Text that does not start with a number makes atoi return 0, which
        // the range test rejects.
        if (f >= 1 && f <= 12) return Key(int(Key::F1) + f - 1);
    }
    return Key::Unknown;
}

void Input::beginFrame() {
    std::memset(down_, 0, sizeof down_);
    std::memset(up_, 0, sizeof up_);
    mouseDown_ = mouseUp_ = false;
    text_.clear();
    scroll_ = {0, 0};
    // Ended touches leave; the rest are stationary until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Swapping reuses both buffers and keeps this frame's events readable through events() until
    // the next call.
    frame_.swap(queued_);
    queued_.clear();
    for (const auto& e : frame_) {
        switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            // A repeated KeyDown while held is not a new press. A press and release within one
            // frame sets both down_ and up_ and leaves held_ false, so quick taps are still seen.
            if (!held_[int(e.key)]) down_[int(e.key)] = true;
            held_[int(e.key)] = true;
            break;
        case InputEvent::Kind::KeyUp:
            held_[int(e.key)] = false;
            up_[int(e.key)] = true;
            break;
        case InputEvent::Kind::Text: text_ += e.text; break;
        case InputEvent::Kind::Scroll: scroll_ += e.scroll; break;
        case InputEvent::Kind::PointerDown: {
            if (e.pointerId == 0) {
                mouseHeld_ = mouseDown_ = true;
                mousePos_ = e.position;
            }
            // A second down for the same pointer replaces its touch, keeping at most one per id.
            std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == e.pointerId; });
            touches_.push_back({e.pointerId, e.position, {0, 0}, TouchPhase::Began});
            break;
        }
        case InputEvent::Kind::PointerMove:
            if (e.pointerId == 0) mousePos_ = e.position;
            for (auto& t : touches_)
                if (t.fingerId == e.pointerId) {
                    // Several moves add up: from x = 10 to 14 to 20 gives 4 + 6 = 10. A pointer
                    // that is not down has no touch, so hovering only moves the mouse position.
                    t.deltaPosition += e.position - t.position;
                    t.position = e.position;
                    // Began survives moves in the same frame, so the start of a touch is not
                    // hidden.
                    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                }
            break;
        case InputEvent::Kind::PointerUp:
            if (e.pointerId == 0) {
                mouseHeld_ = false;
                mouseUp_ = true;
                mousePos_ = e.position;
            }
            for (auto& t : touches_)
                if (t.fingerId == e.pointerId) {
                    t.position = e.position;
                    // The touch stays listed as Ended for this frame and is dropped by the next
                    // beginFrame().
                    t.phase = TouchPhase::Ended;
                }
            break;
        }
    }
}

} // namespace lt
