// The grating settings screen's list logic on the real application: categories, pages, the selected
// grating and saving, with a small category configuration of our own.
#include "AppFixture.h"
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/training/RasterSetManager.h"
#include "app/training/RasterSetView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

// Each test calls Make once with its own category toggles, then drives the view by calling its
// handlers directly and reads back labels, page text, logs and stored preferences. `items` holds
// the five toggles in creation order, so an index is the item's position on the page.
struct RasterSetViewTest : AppFixture {
    RasterSetView* view = nullptr;
    std::vector<lt::Toggle*> items;
    RasterCategoryConfig saved;

    // The configuration lives in a singleton, so the booted one is kept in `saved` before it is
    // replaced. The three categories cover the cases the tests need: eleven names (more than two
    // pages of five), two names with `n0` repeated from the first category, and none.
    void SetUp() override {
        AppFixture::SetUp();
        Boot();
        step(2);
        saved = RasterSetManager::GetInstance()->Config();
        RasterCategoryConfig config;
        RasterCategoryConfig::Category eleven{"a", {}};
        for (int i = 0; i < 11; ++i) eleven.RasterName.push_back("n" + std::to_string(i));
        config.RasterList = {eleven, {"b", {"x", "n0"}}, {"c", {}}};
        RasterSetManager::GetInstance()->SetConfig(config);
        GameStatic::IsLogin = true;
    }
    // Undoes the process-wide state the tests change, so a later test in the same process does not
    // start with this small configuration, a signed-in user or a leftover grating name.
    void TearDown() override {
        RasterSetManager::GetInstance()->SetConfig(saved);
        GameStatic::IsLogin = false;
        GameStatic::RasterCNName.clear();
        AppFixture::TearDown();
    }

    lt::Toggle* AddToggle(lt::SceneObject* group, const std::string& name) {
        lt::SceneObject* o = engine().createObject(name, group);
        auto* t = o->addComponent<lt::Toggle>();
        // Switched off before it joins the group, so whatever is on after Make was chosen by the
        // view.
        t->setIsOnWithoutNotify(false);
        t->setGroup(group->getComponent<lt::ToggleGroup>());
        return t;
    }
    /// The screen with category toggles named `categories` (the first one starts in force) and five items.
    void Make(std::vector<std::string> categories) {
        lt::SceneObject* root = engine().createObject("RasterSet");
        lt::SceneObject* types = engine().createObject("TypeGroup", root);
        types->addComponent<lt::ToggleGroup>()->allowSwitchOff = true;
        for (const auto& c : categories) AddToggle(types, c);
        lt::SceneObject* list = engine().createObject("Items", root);
        list->addComponent<lt::ToggleGroup>()->allowSwitchOff = true;
        for (int i = 0; i < 5; ++i) {
            lt::Toggle* t = AddToggle(list, "Item" + std::to_string(i));
            engine().createObject("RasterName", &t->object())->addComponent<lt::Text>();
            items.push_back(t);
        }
        lt::SceneObject* page = engine().createObject("TextPageNumber", root);
        page->addComponent<lt::Text>();
        view = root->addComponent<RasterSetView>();
        // The handles are filled in before the step below, so that they are in place when the view
        // gets its first frame. The list object serves both as toggle group and as parent of the
        // items.
        view->TypeGroup = lt::Handle<lt::SceneObject>(types);
        view->RasterGroup = view->ItemParent = lt::Handle<lt::SceneObject>(list);
        view->TextPageNumber = lt::Handle<lt::SceneObject>(page);
        step();
    }
    std::string PageText() { return view->TextPageNumber->getComponent<lt::Text>()->text; }
    std::string Name(int i) { return items[std::size_t(i)]->object().find("RasterName")->getComponent<lt::Text>()->text; }
    // Names on active items only, in item order; an item hidden on a short page is skipped, so a
    // label left on it does not count.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (int i = 0; i < 5; ++i)
            if (items[std::size_t(i)]->object().activeSelf()) out.push_back(Name(i));
        return out;
    }
    lt::Toggle& Category(const std::string& name) { return *view->TypeGroup->find(name)->getComponent<lt::Toggle>(); }
};

TEST_F(RasterSetViewTest, ElevenNamesGiveThreePagesThatWrapBothWays) {
    Make({"0", "1"});
    EXPECT_EQ(PageText(), "1/3");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"n0", "n1", "n2", "n3", "n4"}));
    EXPECT_EQ(GameStatic::RasterCNName, "n0") << "the first grating of the page is previewed";
    struct Step {
        bool next;
        std::string page;
        std::vector<std::string> shown;
    };
    // Eleven names at five a page make 5 + 5 + 1. The third step wraps forward from page 3 to 1,
    // the fourth back from 1 to 3.
    const Step steps[] = {
        {true, "2/3", {"n5", "n6", "n7", "n8", "n9"}},
        {true, "3/3", {"n10"}},
        {true, "1/3", {"n0", "n1", "n2", "n3", "n4"}},
        {false, "3/3", {"n10"}},
    };
    for (const Step& s : steps) {
        view->ButtonArrow(s.next);
        EXPECT_EQ(PageText(), s.page);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(GameStatic::RasterCNName, s.shown.front());
    }
}

TEST_F(RasterSetViewTest, AllCategoriesListEveryNameInOrderAndTheToggleInForceDoesNotRebuild) {
    Make({"1", "4", "2"});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x", "n0"}));
    Category("4").setIsOn(true);
    view->GratingTypeToggle(&Category("4").object());
    // 11 + 2 + 0 names in configuration order: `n0` to `n10` at 0 to 10, `x` at 11, the second
    // `n0` at 12.
    EXPECT_EQ(view->_gratingConfiguration.size(), 13u) << "duplicates included";
    EXPECT_EQ(view->_gratingConfiguration.front(), "n0");
    EXPECT_EQ(view->_gratingConfiguration.back(), "n0");
    EXPECT_EQ(view->_gratingConfiguration[11], "x");
    // Leaves page 1 first: a rebuilt list would be back at 1/3 and give itself away.
    view->ButtonArrow(true);
    view->GratingTypeToggle(&Category("4").object());
    EXPECT_EQ(PageText(), "2/3") << "switching on the category in force again keeps the page";

    // An empty category: nothing shown, and the arrows say so.
    Category("2").setIsOn(true);
    view->GratingTypeToggle(&Category("2").object());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(PageText(), "1/0");
    view->ButtonArrow(true);
    EXPECT_TRUE(FindLog("暂未检索到光栅！"));
}

TEST_F(RasterSetViewTest, SavingStoresTheNameShownOnTheSelectedItem) {
    Make({"0"});
    // Page 2 starts at index 5, so item 2 shows name 5 + 2, `n7`.
    view->ButtonArrow(true);
    items[2]->setIsOn(true);
    view->OnRasterToggleChange(&items[2]->object());
    EXPECT_EQ(GameStatic::RasterCNName, "n7");
    // The label is what counts, even where it no longer matches the configuration.
    items[2]->object().find("RasterName")->getComponent<lt::Text>()->text = "shown name";
    view->BtnSaveOnClick();
    EXPECT_EQ(App().prefs->getString("UserRaster"), "shown name");
    EXPECT_EQ(GameStatic::RasterCNName, "shown name");
    EXPECT_TRUE(FindLog("光栅保存成功！"));

    // A tourist is sent to sign in and nothing is stored.
    GameStatic::IsLogin = false;
    items[3]->setIsOn(true);
    view->OnRasterToggleChange(&items[3]->object());
    view->BtnSaveOnClick();
    // Still the value saved above; item 3 held `n8`, which would show here had the save gone
    // through.
    EXPECT_EQ(App().prefs->getString("UserRaster"), "shown name");
}

} // namespace
