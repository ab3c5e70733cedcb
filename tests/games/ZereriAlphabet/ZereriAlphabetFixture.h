#pragma once
// The letter scene from its built package, with its manager, the tongue and helpers that catch letters
// with taps.
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/ZereriAlphabet/ZereriAlphabetTypes.h"
#include "games/ZereriAlphabet/ZereriGameManager.h"
#include "games/ZereriAlphabet/ZereriLetterMove.h"
#include "games/ZereriAlphabet/ZereriLine.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace ZereriAlphabet::test {

class ZereriAlphabetFixture : public lt::test::GameSceneFixture {
protected:
    ZereriAlphabetFixture()
        : GameSceneFixture("ZereriAlphabet", "Assets/HotUpdateAsset/Enlightenment/Enli_0/ZereriAlphabet/ZereriAlphabet.scene",
                           &RegisterZereriAlphabet) {}
    void SetUp() override {
        GameSceneFixture::SetUp();
        ZereriGameManager::IsGaming = false;
        ZereriGameManager::isStart = false;
    }

    ZereriGameManager* game() { return find("ZereriAlphabet")->getComponent<ZereriGameManager>(); }
    ZereriLine* tongue() { return find("ZereriAlphabet/Tongue")->getComponent<ZereriLine>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }

    /// Opens the scene, presses play and waits for the first letter (1 s after the start).
    void startGame() {
        open();
        h.tap(canvasPoint(540, 1590));
        h.advance(1.1);
        ASSERT_TRUE(ZereriGameManager::IsGaming);
    }
    std::vector<ZereriLetterMove*> letters() { return h.engine().findObjectsOfType<ZereriLetterMove>(); }
    /// Keeps one letter, held still, showing the target (or another letter), and catches it with a tap on
    /// it; waits until the tongue is back.
    void catchLetter(bool correct) {
        std::vector<ZereriLetterMove*> all = letters();
        for (int i = 0; i < 200 && all.empty(); ++i) {
            h.step();
            all = letters();
        }
        ASSERT_FALSE(all.empty());
        ZereriLetterMove* keep = all.front();
        for (std::size_t i = 1; i < all.size(); ++i) h.engine().destroy(&all[i]->object());
        keep->speed = 0;
        const auto& set = game()->Set();
        lt::SpritePtr other = set[0] == game()->Target() ? set[1] : set[0];
        keep->object().child(1)->getComponent<lt::SpriteRenderer>()->sprite = correct ? game()->Target() : other;
        keep->transform().setPosition({1.5f, 1.f, 0});
        h.step();
        h.tap(screenOf({1.5f, 1.f, 0}));
        waitForTongue(keep);
    }
    /// Steps until the tongue is back; letters spawned meanwhile (other than `keep`) are taken away so
    /// that they cannot cross the line first.
    void waitForTongue(ZereriLetterMove* keep = nullptr) {
        lt::Handle<ZereriLetterMove> kept(keep);
        const auto clearOthers = [&] {
            for (ZereriLetterMove* l : letters())
                if (l != kept.get() && !l->isGrabbed) h.engine().destroy(&l->object());
        };
        clearOthers();
        h.step();
        for (int i = 0; i < 600 && (tongue()->shooting || tongue()->returning); ++i) {
            clearOthers();
            h.step();
        }
        ASSERT_FALSE(tongue()->shooting || tongue()->returning);
        h.step();
    }
};

} // namespace ZereriAlphabet::test
