#include "app/hyperopia/QH_DrillPanel.h"

#include "app/content/AssetBundleManager.h"
#include "app/core/OtherTool.h"
#include "app/core/PlatformUtility.h"
#include "app/hyperopia/QH_Tool.h"
#include "app/net/HttpFromConfig.h"
#include "app/net/HttpsConfig.h"
#include "app/net/WebTask.h"
#include "app/utility/Enums.h"
#include "app/utility/StashUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace {

/// True when every pixel is opaque pure black or pure white, as a chart's optotype is.
bool isTwoTone(const lt::Image& image) {
    if (image.empty()) return false;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const std::uint8_t* p = &image.pixels[i];
        if (p[3] != 255 || p[0] != p[1] || p[1] != p[2] || (p[0] != 0 && p[0] != 255)) return false;
    }
    return true;
}

/// A two-tone chart picture is sampled nearest so that it stays two-tone at whatever size its level gives:
/// a blur at the strokes' edges would narrow the gaps the child has to see. Other pictures (fruits,
/// anti-aliased rings) keep their smooth sampling.
void keepCrisp(const lt::SpritePtr& sprite) {
    if (sprite && sprite->texture && isTwoTone(sprite->texture->image())) sprite->texture->filter = lt::FilterMode::Point;
}

} // namespace

void QH_DrillPanel::describe(lt::TypeBuilder<QH_DrillPanel>& t) {
    t.field("Text_Tip", &QH_DrillPanel::Text_Tip)
        .field("Text_Self", &QH_DrillPanel::Text_Self)
        .field("Title", &QH_DrillPanel::Title)
        .field("OnlyImage", &QH_DrillPanel::OnlyImage)
        .field("Img_Self", &QH_DrillPanel::Img_Self)
        .field("OnlyImageSprites", &QH_DrillPanel::OnlyImageSprites)
        .field("But_Top", &QH_DrillPanel::But_Top)
        .field("But_Down", &QH_DrillPanel::But_Down)
        .field("But_True", &QH_DrillPanel::But_True)
        .field("But_False", &QH_DrillPanel::But_False);
    t.method("ButtonSelfOnClick", &QH_DrillPanel::ButtonSelfOnClick)
        .method("DownOrTopOnClick", &QH_DrillPanel::DownOrTopOnClick)
        .method("TrueOrFalseOnClick", &QH_DrillPanel::TrueOrFalseOnClick);
}

QH_Data& QH_DrillPanel::data() { return _current < DataDic.size() ? DataDic[_current] : _none; }

bool QH_DrillPanel::IsAutomatic() const { return Text_Self && Text_Self->text == Automatic; }

std::string QH_DrillPanel::SkinUrl(const std::string& name) {
    return HttpsConfig::ResourceUrl() + "/AssetBundle/" + ToString(AssetBundleText::Common) + "/" +
           UtilityTool::PlatformUtility::GetPlatform() + "/" + name;
}

void QH_DrillPanel::onEnable() {
    if (Text_Self) Text_Self->text = Manual;
    if (Img_Self && !OnlyImageSprites.empty()) Img_Self->sprite = OnlyImageSprites[0];
    timer = 0;
    ButtonSelfOnClick(); // every showing starts in automatic mode
    DataDic.clear();
    _current = 0;
}

void QH_DrillPanel::onDisable() { SaveAndUnload(); }

void QH_DrillPanel::onDestroy() {
    // Leaving the scene mid-drill keeps the answers given so far (a hidden panel has saved already).
    SaveAndUnload();
}

void QH_DrillPanel::SaveAndUnload() {
    ++_ticket; // a download still running belongs to a drill that has ended
    if (!DataDic.empty()) QH_Tool::SetHistoryData(DataDic);
    DataDic.clear();
    _current = 0;
    SpriteList.clear();
    AssetBundleManager::GetInstance()->UnloadAssetBundle();
}

void QH_DrillPanel::ButtonSelfOnClick() {
    const bool toAutomatic = !IsAutomatic();
    if (Text_Self) Text_Self->text = toAutomatic ? Automatic : Manual;
    const std::size_t picture = toAutomatic ? 1 : 0;
    if (Img_Self && picture < OnlyImageSprites.size()) Img_Self->sprite = OnlyImageSprites[picture];
    if (toAutomatic) timer = 0;
    for (auto* b : {&But_Top, &But_Down, &But_True, &But_False})
        if (*b) (*b)->setActive(!toAutomatic);
}

void QH_DrillPanel::StartGameTran(int v, QH_Data da, std::vector<std::string> pl) {
    // No picture until the skin of this drill is ready (a picture of an earlier drill has lost its bundle).
    if (OnlyImage) OnlyImage->object().setActive(false);
    if (Text_Tip) Text_Tip->text.clear();
    // A level outside the table has no picture size; such captions never enter the drill.
    std::vector<std::string> levels;
    for (std::string& caption : pl) {
        if (QH_Tool::IsLevelCaption(caption)) levels.push_back(std::move(caption));
        else lt::logger().error("远视量化视力等级无效:" + caption);
    }
    if (!QH_Tool::IsLevelCaption(da.planDropdown)) {
        if (levels.empty()) {
            lt::logger().error("远视量化没有可用的视力等级");
            return;
        }
        da.planDropdown = levels.front();
    }
    if (levels.empty()) levels.push_back(da.planDropdown);

    Versio = v;
    PlaneList = std::move(levels);
    // An earlier drill of this visit is saved before the new one begins.
    if (!DataDic.empty()) QH_Tool::SetHistoryData(DataDic);
    DataDic.clear();
    da.dateTime = QH_Tool::GetDateTime();
    DataDic.push_back(std::move(da));
    _current = 0;
    index = 0; // a new drill starts at its first picture
    timer = 0;
    SpriteList.clear();

    _skin = QH_Tool::GetSkinName(v);
    const std::uint64_t ticket = ++_ticket;
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles->IsAssetBundleFile(_skin)) {
        HttpFromConfig local;
        local.AbName = _skin;
        AssetBundleSuccess(local);
        return;
    }
    lt::Handle<QH_DrillPanel> self(this);
    auto config = std::make_shared<HttpFromConfig>(
        "远视量化皮肤\n", SkinUrl(_skin),
        [self, ticket](HttpFromConfig& c) {
            if (self && self->_ticket == ticket) self->AssetBundleSuccess(c);
        },
        [self, ticket](HttpFromConfig& c) {
            if (self && self->_ticket == ticket) self->AssetBundleFail(c);
        });
    config->AbName = _skin;
    engine().startCoroutine(*this, WebTask::GetAssetBundle(config));
}

void QH_DrillPanel::AssetBundleSuccess(HttpFromConfig& config) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (config.AssetBundle) bundles->AddAssetBundleFile(config.AbName, config.AssetBundle);
    auto names = bundles->GetAssetBundleAllFileNames(config.AbName);
    SpriteList.clear();
    if (names) {
        for (const std::string& n : *names) {
            if (lt::SpritePtr sprite = bundles->LoadSprite(config.AbName, n)) {
                keepCrisp(sprite);
                SpriteList.push_back(n);
            }
        }
    }
    if (Title) Title->text = "请保持" + data().eyeDistanceDropdown + "距离";
    if (SpriteList.empty()) {
        lt::logger().error("远视量化皮肤没有图片:" + config.AbName);
        return;
    }
    // The first picture is entry 1 of the list; a one-picture skin shows its only one.
    ShowPicture(SpriteList.size() > 1 ? 1 : 0);
}

void QH_DrillPanel::AssetBundleFail(HttpFromConfig&) {
    OtherTool::TipWarning(SkinLostTip);
    SpriteList.clear();
    if (OnlyImage) OnlyImage->object().setActive(false);
}

QH_Data* QH_DrillPanel::Record(const std::string& caption) {
    for (QH_Data& d : DataDic)
        if (d.planDropdown == caption) return &d;
    return nullptr;
}

void QH_DrillPanel::MoveToLevel(const std::string& caption) {
    if (QH_Data* known = Record(caption)) {
        _current = std::size_t(known - DataDic.data());
        return;
    }
    QH_Data fresh;
    const QH_Data& in = data();
    fresh.versionDropdown = in.versionDropdown;
    fresh.distanceDropdown = in.distanceDropdown;
    fresh.eyeDropdown = in.eyeDropdown;
    fresh.eyeDistanceDropdown = in.eyeDistanceDropdown;
    fresh.planDropdown = caption;
    fresh.dateTime = QH_Tool::GetDateTime();
    DataDic.push_back(std::move(fresh));
    _current = DataDic.size() - 1;
}

void QH_DrillPanel::Step(bool next, bool counted) {
    // Nothing to step before the skin is ready or when it could not be had.
    if (SpriteList.empty() || DataDic.empty()) return;
    if (counted) data().textureCount += 1;
    const int pictures = int(SpriteList.size());
    const auto levelAt = [&] {
        const auto it = std::find(PlaneList.begin(), PlaneList.end(), data().planDropdown);
        return it == PlaneList.end() ? 0 : int(it - PlaneList.begin());
    };
    const int levels = int(PlaneList.size());
    if (next) {
        index += 1;
        if (index >= std::min(pictures, QH_Tool::GeTLoadNumber(data()))) {
            index = 0;
            if (levels >= 2) MoveToLevel(PlaneList[std::size_t((levelAt() + 1) % levels)]);
        }
    } else {
        index -= 1;
        if (index < 0) {
            if (levels >= 2) MoveToLevel(PlaneList[std::size_t((levelAt() + levels - 1) % levels)]);
            index = std::max(0, std::min(pictures, QH_Tool::GeTLoadNumber(data())) - 1);
        }
    }
    SpriteList = UtilityTool::StashUtility::RandomSortB(SpriteList);
    ShowPicture(std::size_t(index));
    if (Text_Tip)
        Text_Tip->text = "图片序号：" + std::to_string(index + 1) + "       目前视力：" + data().planDropdown;
}

void QH_DrillPanel::ShowPicture(std::size_t entry) {
    if (!OnlyImage || SpriteList.empty()) return;
    const float side = QH_Tool::GetEyeSizeTexture(data());
    if (auto* rect = OnlyImage->getComponent<lt::RectTransform>()) rect->sizeDelta = {side, side};
    const std::string& name = SpriteList[entry < SpriteList.size() ? entry : 0];
    OnlyImage->sprite = AssetBundleManager::GetInstance()->LoadSprite(_skin, name);
    OnlyImage->object().setActive(side > 0.f && OnlyImage->sprite);
}

void QH_DrillPanel::DownOrTopOnClick(bool isAction) { Step(isAction, !IsAutomatic()); }

void QH_DrillPanel::TrueOrFalseOnClick(bool isAction) {
    if (SpriteList.empty() || DataDic.empty()) return;
    if (isAction) data().trueCount += 1;
    else data().falseCount += 1;
    DownOrTopOnClick(true);
}

void QH_DrillPanel::update() {
    if (!IsAutomatic()) return;
    const int seconds = QH_Tool::GetSkinTime(Versio);
    if (seconds <= 0) {
        // An unknown skin has no interval: it must not step every frame.
        if (!_warnedNoAutoTime) lt::logger().error("远视量化皮肤没有自动切换时间:" + std::to_string(Versio));
        _warnedNoAutoTime = true;
        return;
    }
    if (SpriteList.empty()) return; // the skin is still on its way: nothing to step
    timer += engine().time().deltaTime;
    if (timer > float(seconds)) {
        lt::logger().log(std::to_string(seconds));
        timer = 0;
        Step(true, false);
    }
}
