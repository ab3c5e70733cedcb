/*
 * Runs the title scene's buttons and keeps its screens in step with the stored preferences.
 * Starting a level, from the title or the selector, first writes the index to kCurrentLevelKey and
 * then loads the level scene, so the preference is the hand-over between the two. The selector
 * derives each button's level from its sibling position and the current page, and locks it by the
 * unlock preference. The settings store 0 for on and 1 for off, so an unset preference counts as
 * on, and each change is passed to the audio manager if one exists.
 */
#include "games/RedeZuZid/SMPHome.h"

#include "app/core/ScenesUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/RedeZuZid/SMPCreatures.h"
#include "games/RedeZuZid/SMPGame.h"
#include "games/RedeZuZid/SMPRules.h"
#include "games/common/GameShell.h"

namespace RedeZuZid {
namespace {

// A handle that yields no object is skipped, so a scene may leave some of these parts unset.
void show(const lt::Handle<lt::SceneObject>& o, bool on) {
    if (lt::SceneObject* p = o.get()) p->setActive(on);
}

void buttonSound() { SMPAudioManager::Play(&SMPAudioManager::buttonAudio); }

} // namespace

// ---- title ----

void SMPHomeManager::describe(lt::TypeBuilder<SMPHomeManager>& t) {
    t.field("shell", &SMPHomeManager::shell)
        .field("levelPanel", &SMPHomeManager::levelPanel)
        .field("settingPanel", &SMPHomeManager::settingPanel)
        .field("img_dog", &SMPHomeManager::img_dog)
        .field("img_Title", &SMPHomeManager::img_Title)
        .field("btn_levelSelector", &SMPHomeManager::btn_levelSelector)
        .field("btn_settings", &SMPHomeManager::btn_settings);
    t.method("Play", &SMPHomeManager::Play)
        .method("ShowLevelSelector", &SMPHomeManager::ShowLevelSelector)
        .method("CloseLevelSelector", &SMPHomeManager::CloseLevelSelector)
        .method("ShowSetting", &SMPHomeManager::ShowSetting)
        .method("CloseSetting", &SMPHomeManager::CloseSetting);
}

// The callback's argument is ignored, because Play takes the level from the unlock preference.
void SMPHomeManager::awake() {
    // Direct start (a game's own restart): the title is skipped and play continues at once.
    if (GameShell* s = shell.get()) s->OnStartGame = [this](int) { Play(); };
}

void SMPHomeManager::Play() {
    // Must be stored before the load, as LoadScene is not told the level. The index is not capped
    // here; LevelToPlay has the rule for one past the end.
    SetPref(kCurrentLevelKey, GetPref(kUnlockLevelKey, 0));
    UtilityTool::ScenesUtility::LoadScene(kLevelScene, false);
}

void SMPHomeManager::ShowLevelSelector() {
    buttonSound();
    show(levelPanel, true);
    // CloseLevelSelector shows the same four objects again, so a part added to one list belongs in
    // the other too.
    for (auto* h : {&img_dog, &img_Title, &btn_levelSelector, &btn_settings}) show(*h, false);
}

void SMPHomeManager::CloseLevelSelector() {
    buttonSound();
    show(levelPanel, false);
    for (auto* h : {&img_dog, &img_Title, &btn_levelSelector, &btn_settings}) show(*h, true);
}

// The shell's settings panel takes precedence and settingPanel is the fallback. CloseSetting makes
// the same choice, so the panel that was opened is the one that closes.
void SMPHomeManager::ShowSetting() {
    buttonSound();
    if (GameShell* s = shell.get()) s->BtnSettings();
    else show(settingPanel, true);
}

void SMPHomeManager::CloseSetting() {
    buttonSound();
    if (GameShell* s = shell.get()) s->BtnCloseSettings();
    else show(settingPanel, false);
}

// ---- selector ----

void SMPLevelItem::describe(lt::TypeBuilder<SMPLevelItem>& t) {
    t.field("levelText", &SMPLevelItem::levelText)
        .field("bgImage", &SMPLevelItem::bgImage)
        .field("doneSpr", &SMPLevelItem::doneSpr)
        .field("unDoneSpr", &SMPLevelItem::unDoneSpr)
        .field("selectSpr", &SMPLevelItem::selectSpr)
        .field("button", &SMPLevelItem::button)
        .field("selector", &SMPLevelItem::selector);
}

// The click listener is added once and reads levelIndex at the time of the click, so turning the
// page needs no new listener. It looks the item up through a handle on each click and does nothing
// if the item or its selector is not there.
void SMPLevelItem::start() {
    if (lt::Button* b = button.get()) {
        lt::Handle<SMPLevelItem> self(this);
        b->onClick.addListener([self] {
            if (SMPLevelItem* item = self.get())
                if (SMPLevelSelector* s = item->selector.get()) s->GoToLevel(item->levelIndex);
        });
    }
}

void SMPLevelItem::look(bool done, bool showNumber) {
    if (lt::UiImage* img = bgImage.get()) img->sprite = done ? doneSpr : unDoneSpr;
    // Switches the text's object off, not the button's, so a locked level keeps its background
    // picture.
    if (lt::Text* t = levelText.get()) t->object().setActive(showNumber);
}

// Variant without pages: the sibling position is the level index itself, so the fourth child is
// level index 3 and shows 4.
void SMPLevelItem::RefreshItem(int /*maxLevel*/, bool isDone) {
    index = int(object().siblingIndex());
    levelIndex = index;
    unlocked_ = isDone;
    if (lt::Text* t = levelText.get()) t->text = std::to_string(index + 1);
    look(isDone, isDone);
}

// The order of the buttons under their parent decides their levels, so another sibling placed
// before them would shift every number. With 24 a page, position 5 on page 2 opens index 2 * 24 +
// 5 = 53 and shows 54.
void SMPLevelItem::RefreshItem(int page, int levelCountPerPage, int maxLevel, int unlockLevel) {
    index = int(object().siblingIndex());
    const SMPRules::SelectorItem s = SMPRules::ItemOnPage(index, page, levelCountPerPage, maxLevel, unlockLevel);
    levelIndex = s.levelIndex;
    unlocked_ = s.unlocked;
    // Set on every refresh and not just to hide: with 90 levels, positions 18 to 23 of page 3
    // disappear, and they must come back when the player pages back.
    object().setActive(s.visible);
    if (lt::Text* t = levelText.get()) t->text = std::to_string(s.number);
    look(s.unlocked, s.unlocked);
}

void SMPLevelSelector::describe(lt::TypeBuilder<SMPLevelSelector>& t) {
    t.field("itemList", &SMPLevelSelector::itemList)
        .field("pageText", &SMPLevelSelector::pageText)
        .field("maxPage", &SMPLevelSelector::maxPage)
        .field("levelCountPerPage", &SMPLevelSelector::levelCountPerPage)
        .field("maxLevel", &SMPLevelSelector::maxLevel);
    t.method("NextPage", &SMPLevelSelector::NextPage)
        .method("PreviousPage", &SMPLevelSelector::PreviousPage)
        .method("GoToLevel", &SMPLevelSelector::GoToLevel)
        .method("RefreshItem", &SMPLevelSelector::RefreshItem);
}

void SMPLevelSelector::start() {
    currentPage = 0;
    RefreshItem();
}

// Reopening the panel returns to the first page and reads the unlock preference again.
void SMPLevelSelector::onEnable() {
    currentPage = 0;
    RefreshItem();
}

// The preference is read once, so all buttons of a refresh are judged by the same unlocked index.
void SMPLevelSelector::RefreshItem() {
    const int u = GetPref(kUnlockLevelKey, 0);
    for (const auto& h : itemList)
        if (SMPLevelItem* item = h.get()) item->RefreshItem(currentPage, levelCountPerPage, maxLevel, u);
    if (lt::Text* t = pageText.get()) t->text = std::to_string(currentPage + 1) + "/" + std::to_string(maxPage);
}

void SMPLevelSelector::NextPage() {
    buttonSound();
    // Pages count from 0, so with maxPage 4 the last one is 3. At either end the page stays put,
    // though the click still sounds.
    if (currentPage < maxPage - 1) ++currentPage;
    RefreshItem();
}

void SMPLevelSelector::PreviousPage() {
    buttonSound();
    if (currentPage > 0) --currentPage;
    RefreshItem();
}

void SMPLevelSelector::GoToLevel(int index) {
    // The unlocked index itself may be played: with 5 stored, indices 0 to 5 pass and 6 is
    // refused. A refused click makes no sound and leaves the current level unchanged.
    if (GetPref(kUnlockLevelKey, 0) < index || index >= maxLevel) return;
    buttonSound();
    SetPref(kCurrentLevelKey, index);
    UtilityTool::ScenesUtility::LoadScene(kLevelScene, false);
}

// ---- settings ----

void SMPSetting::describe(lt::TypeBuilder<SMPSetting>& t) {
    t.field("musicImage", &SMPSetting::musicImage)
        .field("soundImage", &SMPSetting::soundImage)
        .field("musicOn", &SMPSetting::musicOn)
        .field("musicOff", &SMPSetting::musicOff)
        .field("soundOn", &SMPSetting::soundOn)
        .field("soundOff", &SMPSetting::soundOff);
    t.method("Refresh", &SMPSetting::Refresh)
        .method("ToggleMusic", &SMPSetting::ToggleMusic)
        .method("ToggleSound", &SMPSetting::ToggleSound);
}

void SMPSetting::start() { Refresh(); }

namespace {

void setSprite(const lt::Handle<lt::UiImage>& img, const lt::SpritePtr& s) {
    if (lt::UiImage* i = img.get()) i->sprite = s;
}

} // namespace

// Applies the stored settings to the audio manager as well as to the pictures, so opening a scene
// with this component also restores the sound state. Nothing is written to the preferences.
void SMPSetting::Refresh() {
    SMPAudioManager* audio = SMPAudioManager::instance;
    if (GetPref(kMusicKey, 0) != 0) {
        setSprite(musicImage, musicOff);
        if (audio) audio->TurnMusicOff();
    } else {
        setSprite(musicImage, musicOn);
        if (audio) audio->TurnMusicOn();
    }
    if (GetPref(kSoundKey, 0) != 0) {
        setSprite(soundImage, soundOff);
        if (audio) audio->TurnSoundOff();
    } else {
        setSprite(soundImage, soundOn);
        if (audio) audio->TurnSoundOn();
    }
}

void SMPSetting::ToggleMusic() {
    buttonSound();
    // Null when no manager has registered itself; the preference and the picture still change
    // then.
    SMPAudioManager* audio = SMPAudioManager::instance;
    if (GetPref(kMusicKey, 0) != 0) {
        SetPref(kMusicKey, 0);
        setSprite(musicImage, musicOn);
        if (audio) audio->TurnMusicOn();
    } else {
        SetPref(kMusicKey, 1);
        setSprite(musicImage, musicOff);
        if (audio) audio->TurnMusicOff();
    }
}

// Differs from ToggleMusic in when the click plays: only after the sound has been turned on, so
// that it can be heard, and not at all when turning it off.
void SMPSetting::ToggleSound() {
    SMPAudioManager* audio = SMPAudioManager::instance;
    if (GetPref(kSoundKey, 0) != 0) {
        SetPref(kSoundKey, 0);
        setSprite(soundImage, soundOn);
        if (audio) audio->TurnSoundOn();
        buttonSound();
    } else {
        SetPref(kSoundKey, 1);
        setSprite(soundImage, soundOff);
        if (audio) audio->TurnSoundOff();
    }
}

} // namespace RedeZuZid
