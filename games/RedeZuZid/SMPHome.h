/*
 * Declares the components of the title scene, which are joined through handles set from outside.
 * The home manager opens and closes the selector panel; the selector owns the page number and
 * tells its items to refresh, and a clicked item hands its level index back to the selector, which
 * decides whether it may start. The settings component works alone, on the preferences and the
 * audio manager.
 */
#pragma once
// The title scene: play (the highest unlocked level), the level selector (24 a page, pages that page),
// and the settings panel for music and sound (also in the level's settings panel).
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace lt {
class Button;
class SceneObject;
class Text;
class UiImage;
} // namespace lt

class GameShell;

namespace RedeZuZid {

class SMPLevelSelector;

class SMPHomeManager final : public lt::Component {
public:
    // Optional: without a shell the settings buttons use settingPanel.
    lt::Handle<GameShell> shell;
    lt::Handle<lt::SceneObject> levelPanel, settingPanel, img_dog, img_Title, btn_levelSelector, btn_settings;

    static void describe(lt::TypeBuilder<SMPHomeManager>& t);
    void awake() override;

    void Play();
    void ShowLevelSelector();
    void CloseLevelSelector();
    void ShowSetting();
    void CloseSetting();
};

class SMPLevelItem final : public lt::Component {
public:
    // Position among the siblings, taken anew on each refresh.
    int index = 0;
    int levelIndex = 0; ///< the level this button opens on the current page
    lt::Handle<lt::Text> levelText;
    lt::Handle<lt::UiImage> bgImage;
    lt::SpritePtr doneSpr, unDoneSpr, selectSpr;
    lt::Handle<lt::Button> button;
    // Receives the click; without it the button does nothing.
    lt::Handle<SMPLevelSelector> selector;

    static void describe(lt::TypeBuilder<SMPLevelItem>& t);
    void start() override;

    void RefreshItem(int maxLevel, bool isDone);
    void RefreshItem(int page, int levelCountPerPage, int maxLevel, int unlockLevel);
    bool Unlocked() const { return unlocked_; }

private:
    void look(bool done, bool showNumber);
    // Changed by RefreshItem alone; GoToLevel checks the preference itself and not this flag.
    bool unlocked_ = false;
};

class SMPLevelSelector final : public lt::Component {
public:
    std::vector<lt::Handle<SMPLevelItem>> itemList;
    lt::Handle<lt::Text> pageText; ///< "1/4"
    // 0-based, while pageText shows it plus one; not described to the type registry, and reset on
    // start and on enable.
    int currentPage = 0;
    // Must agree with the two values below: 90 levels at 24 a page need 4 pages, as PageCount
    // works out.
    int maxPage = 4;
    int levelCountPerPage = 24;
    int maxLevel = 90;

    static void describe(lt::TypeBuilder<SMPLevelSelector>& t);
    void start() override;
    void onEnable() override;

    void RefreshItem();
    void NextPage();
    void PreviousPage();
    void GoToLevel(int index);
};

class SMPSetting final : public lt::Component {
public:
    lt::Handle<lt::UiImage> musicImage, soundImage;
    // Each pair shows the current state, not what a press would do.
    lt::SpritePtr musicOn, musicOff, soundOn, soundOff;

    static void describe(lt::TypeBuilder<SMPSetting>& t);
    void start() override;

    void Refresh();
    void ToggleMusic();
    void ToggleSound();
};

} // namespace RedeZuZid
