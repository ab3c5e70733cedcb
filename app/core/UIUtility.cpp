#include "app/core/UIUtility.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

lt::Task<> UtilityTool::UIUtility::CodeCountdown(lt::Handle<lt::Button> bCode, lt::Handle<lt::Text> tCode) {
    if (lt::Button* b = bCode.get()) b->interactable = false;
    for (int left = kCodeCountdownSeconds; left > 0; --left) {
        if (lt::Text* t = tCode.get()) t->text = std::to_string(left);
        // Real seconds: the code's lifetime on the server does not follow the game's time scale.
        co_await lt::waitRealSeconds(1.0);
    }
    if (lt::Button* b = bCode.get()) b->interactable = true;
    if (lt::Text* t = tCode.get()) t->text = kCodeButtonText;
}
