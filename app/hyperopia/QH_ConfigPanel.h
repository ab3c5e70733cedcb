#pragma once
// The drill's configuration: skin, distance, range of vision levels, eye and eye distance; the confirm button
// opens the drill panel and starts a drill there. Also switches the scene's panels (OpenObject/CloseObject).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class Dropdown;
class SceneObject;
} // namespace lt
class QH_DrillPanel;

class QH_ConfigPanel final : public lt::Component {
public:
    lt::Handle<lt::Dropdown> VersionDropdown;
    lt::Handle<lt::Dropdown> DistanceDropdown;
    lt::Handle<lt::Dropdown> StartPlanDropdown;
    lt::Handle<lt::Dropdown> EndPlanDropdown; ///< the start options in reverse order
    lt::Handle<lt::Dropdown> EyeDropdown;
    lt::Handle<lt::Dropdown> EyeDistanceDropdown;
    lt::Handle<lt::SceneObject> Text_Tip;
    lt::Handle<QH_DrillPanel> DrillPanel;

    static void describe(lt::TypeBuilder<QH_ConfigPanel>& t);
    void start() override;

    void But_Affirm();
    void BackHomeBtnOnClick();
    /// Shows / hides a panel of the scene (through the panel stack when there is one).
    void OpenObject(lt::SceneObject* go);
    void CloseObject(lt::SceneObject* go);

private:
    lt::Task<> Warning();
};
