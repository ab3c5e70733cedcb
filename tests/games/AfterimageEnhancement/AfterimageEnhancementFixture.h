/*
 * Gives the tests both scenes from one bundle: the constructor hands the main scene and the type
 * registration to the base fixture, and SetUp adds the VR scene as a further source. The helpers
 * look objects up by name on every call, so they still work after a scene is reloaded.
 */
#pragma once
// The afterimage drill's scenes (the main one and its VR variant) from the built package.
#include "app/core/GameStatic.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "games/AfterimageEnhancement/AEManager.h"
#include "games/AfterimageEnhancement/AfterimageEnhancementTypes.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace afterimageenhancement_test {

inline constexpr const char* kScenePath = "Assets/HotUpdateAsset/Afterimage/Afte_0/AfterimageEnhancement/";

class AfterimageEnhancementScene : public lt::test::GameSceneFixture {
protected:
    AfterimageEnhancementScene()
        : GameSceneFixture("AfterimageEnhancement", std::string(kScenePath) + "AfterimageEnhancement.scene",
                           &RegisterAfterimageEnhancement) {}

    void SetUp() override {
        GameSceneFixture::SetUp();
        h.engine().addSceneSource(std::make_shared<lt::test::BundleSceneSource>(
            "AfterimageEnhancementVR", std::string(kScenePath) + "AfterimageEnhancementVR.scene", bundle));
    }
    // The result of find() is used unchecked, so a scene has to be open first.
    AEManager* gm() { return find("AE")->getComponent<AEManager>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    /// The slot lit now, or -1.
    int lit() {
        int on = -1;
        // Runs through all slots: were several active, the last would be returned.
        for (std::size_t i = 0; i < gm()->Imgs.size(); ++i)
            if (gm()->Imgs[i].get()->object().activeSelf()) on = int(i);
        return on;
    }
};

} // namespace afterimageenhancement_test
