#pragma once
// The compare-size scene from its built package, with handles on its controller and helpers that drag
// tiles with the pointer.
#include "engine/ui/Text.h"
#include "games/CompareSizes/CompareSizeController.h"
#include "games/CompareSizes/CompareSizeItem.h"
#include "games/CompareSizes/CompareSizeSlot.h"
#include "games/CompareSizes/CompareSizesTypes.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace CompareSizes::test {

class CompareSizesFixture : public lt::test::GameSceneFixture {
protected:
    CompareSizesFixture()
        : GameSceneFixture("CompareSizes", "Assets/HotUpdateAsset/Enlightenment/Enli_0/CompareSizes/CompareSizes.scene",
                           &RegisterCompareSizes) {}

    CompareSizeController* game() { return CompareSizeController::Instance(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }

    /// Opens the scene and presses the menu's play button.
    void startGame() {
        open();
        h.tap(canvasPoint(540, 1590));
        ASSERT_TRUE(game()->isPlay);
        h.step();
    }
    /// Screen pixels of an interface object's centre (an overlay canvas: world units are pixels).
    static lt::Vec2 at(const lt::Component& c) {
        const lt::Vec3 p = c.transform().position();
        return {p.x, p.y};
    }
    CompareSizeItem* tile(int num) {
        for (auto& h : game()->Items)
            if (h.get() && h.get()->Num == num) return h.get();
        ADD_FAILURE() << "no tile " << num;
        return nullptr;
    }
    CompareSizeSlot* slot(std::size_t i) { return game()->Slots.at(i).get(); }
    void drag(lt::Vec2 from, lt::Vec2 to) {
        h.drag(from, to, 0.2);
        h.step();
    }
    void dragTo(CompareSizeItem* t, lt::Vec2 to) { drag(at(*t), to); }
    /// Drags every tile into its slot, largest first, and waits out the win sound.
    void solveBoard() {
        const std::vector<int> target = game()->TargetOrder;
        for (std::size_t i = 0; i < target.size(); ++i) dragTo(tile(target[i]), at(*slot(i)));
        h.advance(3.0);
    }
    std::vector<int> slotNumbers() {
        std::vector<int> out;
        for (auto& s : game()->Slots) out.push_back(s.get()->Num);
        return out;
    }
};

} // namespace CompareSizes::test
