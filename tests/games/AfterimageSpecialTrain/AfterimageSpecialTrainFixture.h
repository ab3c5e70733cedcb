#pragma once
// The afterimage special drill's scene from its built package.
#include "app/core/GameStatic.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSystem.h"
#include "engine/ui/UiImage.h"
#include "games/AfterimageSpecialTrain/AS_Manager.h"
#include "games/AfterimageSpecialTrain/AfterimageSpecialTrainTypes.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace afterimagespecialtrain_test {

class AfterimageSpecialTrainScene : public lt::test::GameSceneFixture {
protected:
    AfterimageSpecialTrainScene()
        : GameSceneFixture("AfterimageSpecialTrain",
                           "Assets/HotUpdateAsset/Afterimage/Afte_0/AfterimageSpecialTrain/AfterimageSpecialTrain.scene",
                           &RegisterAfterimageSpecialTrain) {}

    void SetUp() override {
        GameSceneFixture::SetUp();
        // The waits last as long as the voices: the clips must be decoded, so a (silent) device is open.
        lt::installAudio(h.engine(), lt::AudioConfig{.headless = true});
    }

    AS_Manager* gm() { return find("AS")->getComponent<AS_Manager>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::vector<lt::Sprite*> pictures() {
        std::vector<lt::Sprite*> out;
        lt::SceneObject* g = gm()->Grid();
        for (std::size_t i = 0; g && i < g->childCount(); ++i)
            out.push_back(g->child(i)->getComponent<lt::UiImage>()->sprite.get());
        return out;
    }
    /// Seconds until the get-ready voice has ended and the phases run.
    double untilPlaying() {
        double t = 0;
        while (!gm()->Playing() && t < 10) {
            h.step();
            t += 1.0 / 60;
        }
        return t;
    }
};

} // namespace afterimagespecialtrain_test
