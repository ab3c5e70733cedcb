#pragma once
// The drill: the picture of the skin at the size of the level in force, stepped by hand or every few
// seconds, with right/wrong counting per level. One record per visited level; the records go to the
// history when the panel is hidden (or the scene is left mid-drill).
#include "app/hyperopia/QH_Data.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lt {
class SceneObject;
class Text;
class UiImage;
} // namespace lt
class HttpFromConfig;

class QH_DrillPanel final : public lt::Component {
public:
    static inline const std::string Automatic = "自动";
    static inline const std::string Manual = "手动";
    static inline const std::string SkinLostTip = "非常抱歉，小主人！该皮肤走丢了\n小萌邀请您请换个皮肤玩吧！";

    lt::Handle<lt::Text> Text_Tip;
    lt::Handle<lt::Text> Text_Self;
    lt::Handle<lt::Text> Title;
    lt::Handle<lt::UiImage> OnlyImage;
    lt::Handle<lt::UiImage> Img_Self;
    std::vector<lt::SpritePtr> OnlyImageSprites; ///< 0 manual, 1 automatic
    lt::Handle<lt::SceneObject> But_Top;
    lt::Handle<lt::SceneObject> But_Down;
    lt::Handle<lt::SceneObject> But_True;
    lt::Handle<lt::SceneObject> But_False;

    float timer = 0;
    std::int32_t index = 0;
    std::int32_t Versio = 0;
    std::vector<std::string> SpriteList;
    std::vector<std::string> PlaneList;
    /// The visited levels' records in insertion order (looked up by level caption).
    std::vector<QH_Data> DataDic;

    static void describe(lt::TypeBuilder<QH_DrillPanel>& t);
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    void StartGameTran(int v, QH_Data da, std::vector<std::string> pl);
    void ButtonSelfOnClick();
    void DownOrTopOnClick(bool isAction);
    void TrueOrFalseOnClick(bool isAction);
    /// The skin is ready; `config` carries the bundle when it was downloaded.
    void AssetBundleSuccess(HttpFromConfig& config);
    void AssetBundleFail(HttpFromConfig& config);

    bool IsAutomatic() const;
    /// The record of the level in force (an empty one before a drill starts).
    QH_Data& data();
    /// The content-server address of skin bundle `name`.
    static std::string SkinUrl(const std::string& name);

private:
    void Step(bool next, bool counted);
    void MoveToLevel(const std::string& caption);
    void ShowPicture(std::size_t entry);
    void SaveAndUnload();
    QH_Data* Record(const std::string& caption);

    std::size_t _current = 0;       // DataDic's entry in force
    QH_Data _none;                  // data() before any drill
    std::string _skin;              // the bundle of this drill
    std::uint64_t _ticket = 0;      // the drill a download belongs to
    bool _warnedNoAutoTime = false; // an unknown skin logs once instead of stepping every frame
};
