/*
 * Checks both singleton bases: the plain one builds its instance at the first GetInstance call and
 * then keeps returning it, while the scene one exists only as long as its component's scene is
 * loaded. Counted must not be touched before the first test, which expects its static count at
 * zero.
 */
#include "app/core/MonoSingleton.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

struct Counted : Singleton<Counted> {
    static inline int constructed = 0;
    Counted() { ++constructed; }
};

struct SceneCtr : MonoSingleton<SceneCtr> {};

} // namespace

TEST(Singleton, PlainInstanceIsMadeOnceOnFirstUse) {
    EXPECT_EQ(Counted::constructed, 0);
    Counted* a = Counted::GetInstance();
    Counted* b = Counted::GetInstance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(Counted::constructed, 1);
}

TEST(Singleton, SceneInstanceIsAbsentOnceItsSceneIsUnloaded) {
    lt::Harness h;
    h.engine().registerScene("Home", [](lt::Scene& s) { s.createObject("Ctr")->addComponent<SceneCtr>(); });
    h.engine().registerScene("Other", [](lt::Scene& s) { s.createObject("X"); });
    h.engine().loadSceneNow("Home");
    EXPECT_NE(SceneCtr::Instance(), nullptr);
    h.engine().loadSceneNow("Other");
    EXPECT_EQ(SceneCtr::Instance(), nullptr); // destroyed counts as absent
}
