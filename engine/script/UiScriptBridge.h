#pragma once
// The interface layer's answers for scripted input: where a widget is on screen, which button or toggle is
// bound to a method, where a world object is seen, and how to type into fields, switch toggles and read labels.
#include "engine/script/ScriptRunner.h"

namespace lt {

class UiScriptBridge final : public ScriptUi {
public:
    explicit UiScriptBridge(Engine& engine) : engine_(engine) {}
    bool screenRect(SceneObject& o, Rect& out, std::string& why) override;
    bool pointOf(SceneObject& o, Vec2& out, std::string& why) override;
    SceneObject* findPressable(const std::string& component, const std::string& method,
                               const std::string* argument = nullptr) override;
    bool setText(SceneObject& o, const std::string& text, std::string& why) override;
    bool setToggle(SceneObject& o, bool on, std::string& why) override;
    bool select(SceneObject& o, int index, std::string& why) override;
    bool texts(SceneObject& o, std::vector<std::string>& out) override;

private:
    Engine& engine_;
};

} // namespace lt
