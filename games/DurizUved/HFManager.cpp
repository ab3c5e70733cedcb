#include "games/DurizUved/HFManager.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/SceneCamera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/DurizUved/HFPre.h"
#include "games/DurizUved/HFRules.h"
#include "games/common/GameColors.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

#include <algorithm>

namespace {

int storedInt(const char* key) { return App().prefs ? App().prefs->getInt(key, 0) : 0; }
void storeInt(const char* key, int v) {
    if (App().prefs) App().prefs->setInt(key, v);
}
void setText(const lt::Handle<lt::Text>& label, const std::string& s) {
    if (lt::Text* t = label.get()) t->text = s;
}

} // namespace

void HFManager::describe(lt::TypeBuilder<HFManager>& t) {
    t.field("Shell", &HFManager::Shell)
        .field("bRSprites", &HFManager::bRSprites)
        .field("objs", &HFManager::objs)
        .field("soundList", &HFManager::soundList)
        .field("b", &HFManager::b)
        .field("r", &HFManager::r)
        .field("TextGameScore", &HFManager::TextGameScore)
        .field("TextGameTime", &HFManager::TextGameTime)
        .field("D_Level", &HFManager::D_Level)
        .field("Timer", &HFManager::Timer);
    t.method("OnPlayBtnOnClick", &HFManager::OnPlayBtnOnClick)
        .method("StartGame", &HFManager::StartGame)
        .method("LoadScene", &HFManager::LoadScene);
}

void HFManager::awake() {
    if (GameShell* shell = Shell.get()) {
        shell->HistoryKey = kBestKey;
        shell->HistoryFormat = kBestFormat;
        shell->StartDirectly = false; // a direct start waits 0.25 s and plays the stored choices
        shell->OnStartGame = [this](int diff) {
            storeInt(kLevelKey, D_Level.get() ? D_Level.get()->value() : storedInt(kLevelKey));
            storeInt(kDifficultyKey, diff);
            Init();
        };
    }
}

void HFManager::start() {
    // The sample's two copies: one pure red, one pure green, in a random order.
    const auto [first, second] = GameColors::RandomPair(true);
    if (lt::UiImage* img = b.get()) img->color = first;
    if (lt::UiImage* img = r.get()) img->color = second;
    if (lt::Dropdown* d = D_Level.get()) d->setValueWithoutNotify(storedInt(kLevelKey));
    if (!GameStatic::IsGameMain) {
        lt::Handle<HFManager> self(this);
        invoke("DirectStart", kDirectStartDelay, [self] {
            HFManager* m = self.get();
            if (!m) return;
            if (GameShell* shell = m->Shell.get()) shell->StartGame(storedInt(kDifficultyKey));
            else m->Init();
        });
    }
}

void HFManager::OnPlayBtnOnClick() {
    if (GameShell* shell = Shell.get()) shell->BtnPlay();
}

void HFManager::StartGame(int diff) {
    if (GameShell* shell = Shell.get()) shell->BtnChooseDifficulty(diff); // panels, then OnStartGame
}

void HFManager::Init() {
    if (_inited) return;
    _inited = true;
    _isGame = true;
    _timer = 0;
    cuurScore = HFRules::kStartScore;
    setText(TextGameScore, std::to_string(cuurScore));
    setText(TextGameTime, std::to_string(HFRules::SecondsShown(Timer, 0)));
    if (objs.empty()) return;
    // A stored level past the layouts (a layout removed since) plays the last one.
    const int level = std::clamp(storedInt(kLevelKey), 0, int(objs.size()) - 1);
    lt::SceneObject* layout = objs[std::size_t(level)].get();
    lt::SceneObject* panel = Shell.get() ? Shell.get()->PanelGame.get() : nullptr;
    if (!layout) return;
    lt::SceneObject* copy = engine().instantiate(*layout, panel);
    copy->setActive(true);
    go = lt::Handle<lt::SceneObject>(copy);
    for (HFPre* p : Buttons()) p->Manager = lt::Handle<HFManager>(this);
    ResetPer(copy);
}

std::vector<HFPre*> HFManager::Buttons() const {
    std::vector<HFPre*> out;
    if (lt::SceneObject* board = go.get())
        for (std::size_t i = 0; i < board->childCount(); ++i)
            if (HFPre* p = board->child(i)->getComponent<HFPre>()) out.push_back(p);
    return out;
}

lt::SpritePtr HFManager::Sample() const { return b.get() ? b.get()->sprite : nullptr; }

void HFManager::ResetPer(lt::SceneObject* Type) {
    if (!Type) return;
    const std::vector<lt::SpritePtr> shuffled = GameRandom::Shuffled(bRSprites);
    std::vector<HFPre*> buttons;
    for (std::size_t i = 0; i < Type->childCount(); ++i)
        if (HFPre* p = Type->child(i)->getComponent<HFPre>()) buttons.push_back(p);
    // The sample lies among the first eight buttons that have a picture of their own.
    const int dealt = int(std::min(buttons.size(), shuffled.size()));
    const int k = GameRandom::Range(0, HFRules::SampleSlots(dealt));
    if (k < int(shuffled.size())) {
        if (lt::UiImage* img = b.get()) img->sprite = shuffled[std::size_t(k)];
        if (lt::UiImage* img = r.get()) img->sprite = shuffled[std::size_t(k)];
    }
    for (int i = 0; i < int(buttons.size()); ++i) {
        // Fewer pictures than buttons: the rest show none, so no button can pass for the sample's twin.
        buttons[std::size_t(i)]->SetPre(i < dealt ? shuffled[std::size_t(i)] : nullptr);
        buttons[std::size_t(i)]->IsImage = dealt > 0 && i == k;
    }
}

void HFManager::Reshing(bool isImage) {
    // After the end (time or score) a tap on a button still on the board counts for nothing.
    if (!_isGame) return;
    cuurScore = HFRules::AfterTap(cuurScore, isImage);
    if (isImage) {
        if (!soundList.empty()) {
            const lt::AudioClipPtr& clip = soundList[std::size_t(GameRandom::Range(0, int(soundList.size())))];
            lt::SceneCamera* cam = lt::SceneCamera::main(engine());
            if (clip) lt::AudioSource::playClipAtPoint(engine(), clip, cam ? cam->transform().position() : lt::Vec3(0));
        }
    } else if (HFRules::Ends(cuurScore)) {
        GameOver();
        return;
    }
    ResetPer(go.get());
    setText(TextGameScore, std::to_string(cuurScore));
}

void HFManager::update() {
    if (!_isGame) return;
    if (GameShell* shell = Shell.get(); shell && shell->Paused()) return;
    _timer += engine().time().deltaTime;
    const int left = HFRules::SecondsShown(Timer, _timer);
    setText(TextGameTime, std::to_string(std::max(left, 0)));
    if (left <= 0) GameOver();
}

void HFManager::GameOver() {
    if (!_isGame) return;
    _isGame = false;
    if (GameShell* shell = Shell.get()) shell->ShowOver(cuurScore);
}

void HFManager::LoadScene(bool mian) {
    if (GameShell* shell = Shell.get()) shell->LoadScene(mian);
}

void HFManager::onDestroy() {
    // Only the board's own tweens end here: tweens of objects that outlive the scene (the persistent
    // controller's panels and tips) are theirs to keep.
    for (HFPre* p : Buttons()) p->KillTweens();
}
