/*
 * Exercises the object tree through a real engine: how transforms combine, how objects are found,
 * how a copy is wired up and how scenes replace each other. Handles serve as the probe for
 * lifetime, since they turn false once their object is gone, and the journal shows which hooks ran
 * and in what order. The fixture empties that journal first, because it is one static list that
 * outlives a single test.
 */
#include "TestComponents.h"
#include "engine/testing/Harness.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace lt;
using lt::test::Passive;
using lt::test::Recorder;

namespace {

struct SceneGraphTest : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    void SetUp() override {
        lt::test::registerTestTypes(e);
        lt::test::journal().clear();
    }
};

// Allows 1e-4 per component, since rotating by 90 degrees in float leaves small rounding errors
// that an exact comparison would trip over.
bool near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(SceneGraphTest, TransformsComposeThroughParents) {
    SceneObject* p = e.createObject("p");
    SceneObject* c = e.createObject("c", p);
    p->transform().setLocalPosition({10, 0, 0});
    p->transform().setLocalEulerAngles({0, 0, 90});
    p->transform().setLocalScale({2, 2, 2});
    c->transform().setLocalPosition({1, 0, 0});
    // The parent applies scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0),
    // turns about z to (0, 2, 0) and moves to (10, 2, 0).
    EXPECT_TRUE(near(c->transform().position(), {10, 2, 0}));
    c->transform().setPosition({0, 0, 0});
    EXPECT_TRUE(near(c->transform().position(), {0, 0, 0}));
    // The same steps backwards for the world origin: less the parent's position it is (-10, 0, 0),
    // turned back by 90 degrees (0, 10, 0), and halved (0, 5, 0).
    EXPECT_TRUE(near(c->transform().localPosition(), {0, 5, 0}));
    // Re-parenting keeps the world pose by default.
    c->setParent(nullptr);
    EXPECT_TRUE(near(c->transform().position(), {0, 0, 0}));
    // c had no scale or rotation of its own, so the values it holds now are the ones it took over
    // from p.
    EXPECT_TRUE(near(c->transform().lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(near(c->transform().eulerAngles(), {0, 0, 90}));
}

TEST_F(SceneGraphTest, LookUpByNamePathAndTag) {
    SceneObject* ui = e.createObject("Canvas");
    SceneObject* panel = e.createObject("Panel", ui);
    SceneObject* btn = e.createObject("Button", panel);
    btn->setTag("Player");
    SceneObject* hidden = e.createObject("Hidden", panel);
    hidden->setActive(false);
    EXPECT_EQ(e.find("Button"), btn);
    // A bare name matches at any depth, here two levels down, whereas a path with slashes spells
    // out the chain from a root object, with or without a leading slash.
    EXPECT_EQ(e.find("Canvas/Panel/Button"), btn);
    EXPECT_EQ(e.find("/Canvas/Panel"), panel);
    EXPECT_EQ(e.find("Hidden"), nullptr); // global look-up sees active objects only
    // A search that starts from an object does reach inactive ones, unlike the look-up through the
    // engine.
    EXPECT_EQ(ui->find("Panel/Hidden"), hidden);
    // The two dots climb from Panel to Canvas before the path goes down again.
    EXPECT_EQ(panel->find("../Panel/Button"), btn);
    EXPECT_EQ(e.findWithTag("Player"), (std::vector<SceneObject*>{btn}));
    EXPECT_EQ(btn->path(), "Canvas/Panel/Button");
    btn->setAsFirstSibling();
    EXPECT_EQ(btn->siblingIndex(), 0);
}

TEST_F(SceneGraphTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    SceneObject* tpl = e.createObject("Template");
    tpl->setActive(false);
    SceneObject* inner = e.createObject("Inner", tpl);
    SceneObject* outside = e.createObject("Outside");
    auto* p = tpl->addComponent<Passive>();
    auto* r = inner->addComponent<Recorder>();
    r->label = "copy";
    p->value = 7;
    p->numbers = {1, 2};
    p->buddy = Handle<SceneObject>(inner);
    p->recorder = Handle<Recorder>(r);
    // The binding names its receiving component by type, so it can be made before Outside has its
    // Passive, which follows on the next line.
    p->onPing.bindings().push_back({Handle<SceneObject>(outside), "Passive", "Ping", {}});
    auto* target = outside->addComponent<Passive>();
    // Drops whatever the set-up recorded, so the entries checked below come from the copy.
    lt::test::journal().clear();

    SceneObject* copy = e.instantiate(*tpl);
    EXPECT_FALSE(copy->activeSelf()); // copies keep the template's active flag
    // Nothing wakes inside an inactive copy; awake and enable come when it is switched on.
    EXPECT_TRUE(lt::test::journal().empty());
    copy->setActive(true);
    auto* cp = copy->getComponent<Passive>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->value, 7);
    EXPECT_EQ(cp->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(cp->buddy.get(), copy->find("Inner"));      // inside the copy: points at the copy
    EXPECT_EQ(cp->recorder.get(), copy->find("Inner")->getComponent<Recorder>());
    EXPECT_EQ(cp->recorder->label, "copy");
    cp->onPing.invoke();                                 // outside the copy: same target
    EXPECT_EQ(target->pings, 1);
    EXPECT_EQ(lt::test::journal(), (std::vector<std::string>{"copy.awake", "copy.enable"}));
}

TEST_F(SceneGraphTest, SceneLoadsReplaceAndPersistentObjectsSurvive) {
    e.registerScene("A", [](Scene& s) { s.createObject("FromA")->addComponent<Recorder>("a"); });
    e.registerScene("B", [](Scene& s) { s.createObject("FromB"); });
    ASSERT_TRUE(e.loadSceneNow("A"));
    SceneObject* keeper = e.createObject("Keeper");
    Handle<SceneObject> hk(keeper);
    // Keeper was created while A was the active scene, so it has to be marked before B replaces A.
    e.dontDestroyOnLoad(*keeper);
    Handle<SceneObject> ha(e.find("FromA"));
    EXPECT_TRUE(ha);
    e.loadScene("B"); // between frames: at once; inside a frame: at its end
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hk);
    EXPECT_EQ(e.activeScene().name(), "B");
    EXPECT_NE(e.find("FromB"), nullptr);
    EXPECT_NE(e.find("Keeper"), nullptr);
    // Additive loading keeps what is there.
    e.loadScene("A", LoadSceneMode::Additive);
    EXPECT_NE(e.find("FromB"), nullptr);
    EXPECT_NE(e.find("FromA"), nullptr);
    // The two are B and the added A; the surviving Keeper brings no entry of its own.
    EXPECT_EQ(e.loadedScenes().size(), 2u);
    EXPECT_EQ(e.buildScenes(), (std::vector<std::string>{"A", "B"}));
    // Index 1 is B in the list above, so the additive load did not make A the active scene.
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
}

TEST_F(SceneGraphTest, SceneFromAPathIsNamedByItsFileAndReloadsByThePath) {
    e.registerScene("Assets/Screens/Home.scene", [](Scene& s) { s.createObject("X"); });
    ASSERT_TRUE(e.loadSceneNow("Assets/Screens/Home.scene"));
    EXPECT_EQ(e.activeScene().name(), "Home");
    EXPECT_EQ(e.activeScene().path(), "Assets/Screens/Home.scene");
    EXPECT_TRUE(e.loadSceneNow(e.activeScene().path()));
}

TEST_F(SceneGraphTest, UnknownSceneKeepsTheCurrentOne) {
    e.registerScene("A", [](Scene& s) { s.createObject("FromA"); });
    ASSERT_TRUE(e.loadSceneNow("A"));
    EXPECT_FALSE(e.loadSceneNow("Nowhere"));
    // FromA is still there, so an unknown name is turned down before the current scene is
    // unloaded.
    EXPECT_NE(e.find("FromA"), nullptr);
    EXPECT_TRUE(h.logContains("Nowhere"));
}

// Asks for scene B from inside an update, in frame 2, while the other objects of the scene still
// have work to do in that frame.
class Loader : public Component {
public:
    void update() override {
        if (engine().time().frameCount == 2) engine().loadScene("B");
    }
};

TEST_F(SceneGraphTest, LoadRequestedInAFrameHappensAtItsEnd) {
    e.registerScene("A", [](Scene& s) {
        s.createObject("L")->addComponent<Loader>();
        s.createObject("R")->addComponent<Recorder>("a");
    });
    e.registerScene("B", [](Scene& s) { s.createObject("R")->addComponent<Recorder>("b"); });
    e.loadSceneNow("A");
    // Frame 1 passes normally, the request falls into frame 2, and the switch is complete when
    // this returns.
    h.step(2);
    EXPECT_EQ(e.activeScene().name(), "B");
    // Only the tail of the journal is compared. It shows the old scene disabled and destroyed
    // before the new one wakes, and no start for b yet.
    auto& j = lt::test::journal();
    // A's recorder ran its whole frame 2 (late update included) before the switch.
    EXPECT_EQ(std::vector<std::string>(j.end() - 4, j.end()),
              (std::vector<std::string>{"a.disable", "a.destroy", "b.awake", "b.enable"}));
}

} // namespace
