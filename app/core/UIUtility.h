#pragma once
// Helpers that act on widgets over time. They are timed sequences: the caller runs them on one of its own
// components (Engine::startCoroutine), so they stop when that component's object is destroyed.
#include "app/utility/UtilityTool.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <string>

namespace lt {
class Button;
class Text;
} // namespace lt

class UtilityTool::UIUtility {
public:
    UIUtility() = delete;

    /// What the code button reads when it can be pressed again.
    static inline const std::string kCodeButtonText = "获取验证码";
    static constexpr int kCodeCountdownSeconds = 60;

    /// The SMS-code button countdown: `bCode` stops being interactable, `tCode` shows 60, 59, …, 1, each
    /// for one second of real time, then the button is interactable again and reads "获取验证码". Either
    /// widget may be missing or go away meanwhile; the other one still follows the count.
    static lt::Task<> CodeCountdown(lt::Handle<lt::Button> bCode, lt::Handle<lt::Text> tCode);
};
