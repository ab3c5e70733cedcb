#pragma once
// Input state of the current frame. Platform backends and the headless harness push events; the frame
// loop applies them at the start of the frame, so every component sees the same state for a whole frame.
// Positions are in screen pixels with the origin at the bottom-left (y up).
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace lt {

enum class Key {
    Unknown, Escape, Back, Enter, Space, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11,
    F12, Count
};
/// Key by lower-case name ("back", "enter", "escape", "a", "f5"...); Unknown when none.
Key keyFromName(const std::string& name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Scroll };
    Kind kind = Kind::PointerMove;
    int pointerId = 0; ///< 0 is the mouse (as touch 0); fingers follow
    Vec2 position{0, 0};
    Key key = Key::Unknown;
    std::string text;
    Vec2 scroll{0, 0};
};

class Input {
public:
    void push(InputEvent e) { queued_.push_back(std::move(e)); }
    /// Moves queued events into this frame's state (called by the frame loop).
    void beginFrame();

    bool getKey(Key k) const { return held_[int(k)]; }
    bool getKeyDown(Key k) const { return down_[int(k)]; }
    bool getKeyUp(Key k) const { return up_[int(k)]; }
    /// The platform's back action this frame: Escape or the back button.
    bool backPressed() const { return getKeyDown(Key::Escape) || getKeyDown(Key::Back); }

    bool getMouseButton(int b) const { return b == 0 && mouseHeld_; }
    bool getMouseButtonDown(int b) const { return b == 0 && mouseDown_; }
    bool getMouseButtonUp(int b) const { return b == 0 && mouseUp_; }
    Vec2 mousePosition() const { return mousePos_; }

    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    /// Text typed this frame (keyboard or input method).
    const std::string& textInput() const { return text_; }
    /// This frame's events in order, for consumers that need exact sequences (the UI event system).
    const std::vector<InputEvent>& events() const { return frame_; }
    Vec2 scrollDelta() const { return scroll_; }

private:
    std::vector<InputEvent> queued_, frame_;
    bool held_[int(Key::Count)] = {};
    bool down_[int(Key::Count)] = {};
    bool up_[int(Key::Count)] = {};
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    Vec2 mousePos_{0, 0};
    Vec2 scroll_{0, 0};
    std::vector<Touch> touches_;
    std::string text_;
};

} // namespace lt
