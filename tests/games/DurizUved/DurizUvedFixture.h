#pragma once
// The find-the-twin scene from its built package, with handles on its parts.
#include "app/core/GameStatic.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/DurizUved/DurizUvedTypes.h"
#include "games/DurizUved/HFManager.h"
#include "games/DurizUved/HFPre.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace durizuved_test {

class DurizUvedScene : public lt::test::GameSceneFixture {
protected:
    DurizUvedScene()
        : GameSceneFixture("DurizUved", "Assets/HotUpdateAsset/Disinhibition/Disi_0/DurizUved/DurizUved.scene",
                           &RegisterDurizUved) {}

    HFManager* gm() { return find("HF")->getComponent<HFManager>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }

    /// Opens the scene and plays at a difficulty from the menu (the choice panel for 3).
    void play(int difficulty) {
        GameStatic::GameTrainDifficulty = difficulty;
        open();
        if (difficulty >= 3) {
            h.tap(canvasPoint(540, 1590));
            h.step();
            shell()->BtnChooseDifficulty(difficulty);
        } else {
            h.tap(canvasPoint(540, 1590)); // the menu's play button
        }
        h.step(2);
    }
    HFPre* button(bool twin) {
        for (HFPre* p : gm()->Buttons())
            if (p->IsImage == twin && p->object().activeInHierarchy()) return p;
        return nullptr;
    }
    /// A tap on the centre of a button, through the event system.
    void tapButton(HFPre* p) {
        ASSERT_TRUE(p);
        const auto c = lt::rectTransformOf(p->object()).worldCorners();
        h.tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        h.step();
    }
    std::vector<lt::SpritePtr> dealt() {
        std::vector<lt::SpritePtr> out;
        for (HFPre* p : gm()->Buttons()) out.push_back(p->b.get()->sprite);
        return out;
    }
};

} // namespace durizuved_test
