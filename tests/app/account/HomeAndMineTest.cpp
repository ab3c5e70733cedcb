// The home page and the profile centre on their real scene documents against the real backend.
#include "tests/app/account/AccountFixture.h"

#include "app/account/HomePageMgr.h"
#include "app/account/HomePageView.h"
#include "app/account/HomeTypeChoice.h"
#include "app/account/HomeUserGroup.h"
#include "app/account/MineView.h"
#include "app/account/ProtocolPolicy.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"

namespace {
// ServerLogin and the /__test/users queries share this number, so the user read back from the
// server is the account that signed in.
constexpr const char* kPhone = "13600002222";
}

// Boots the app but loads no screen. Tests set up the sign-in state and preferences first and then
// call LoadScreen, because the screen takes its starting state from them.
struct HomeAndMine : AccountFixture {
    void SetUp() override {
        AccountFixture::SetUp();
        Boot();
    }
    // Takes a real token from the backend and writes the login state straight into GameStatic,
    // without going through the login form. A failed ASSERT returns from this helper alone: the
    // calling test runs on, with User_phone and IsLogin not set here.
    void SignIn() {
        GameStatic::User_token = ServerLogin(kPhone);
        ASSERT_FALSE(GameStatic::User_token.empty());
        GameStatic::User_phone = kPhone;
        GameStatic::IsLogin = true;
    }
};

TEST_F(HomeAndMine, TouristHomeAsksNothingAndGatesTheAccountFeatures) {
    LoadScreen("HomePage");
    auto& view = Comp<HomePageView>("HomePageCtr/HomePage");
    EXPECT_TRUE(view.AgreeObj->activeSelf()) << "the statement prompt shows until agreed";
    EXPECT_EQ(Comp<HomeUserGroup>("HomePageCtr/HomePage/UserGroup").TextName->text, "小游客");
    EXPECT_FALSE(view.TypeChoice->object().activeSelf());

    view.BtnTrainModule();
    engine().stepFrames(1);
    EXPECT_FALSE(LogContains("需要登录才能查看呦！")) << "tourists may browse the modules";
    // Pointers to members let one loop press three different handlers on the same view.
    for (auto gated : {&HomePageView::BtnMineCenter, &HomePageView::BtnRasterSet, &HomePageView::BtnQuantitativeHyperopia}) {
        // All three handlers expect the same text, so the tip is overwritten before the press.
        // Otherwise the tip left by the previous handler would satisfy the check.
        HotUpdateCtr::Instance()->WarmTip->StatusBarTip("-");
        (view.*gated)();
        EXPECT_EQ(TipText(), "需要登录才能查看呦！\n正在为你跳转登录界面！");
    }
    // The agreement texts open from a closed panel: index 3 shows its own title and the logout text.
    const auto text = server->contentDir() / "Lumitrek/TextAsset/AgreementPolicy/logout.txt";
    std::filesystem::create_directories(text.parent_path());
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the panel asks for it.
    std::ofstream(text) << "注销协议正文";
    lt::SceneObject* policyObject = view.object().find("ProtocolPolicy");
    ASSERT_TRUE(policyObject && policyObject->getComponent<ProtocolPolicy>());
    ProtocolPolicy& policy = *policyObject->getComponent<ProtocolPolicy>();
    ASSERT_FALSE(policy.object().activeSelf());
    policy.OpenPanel(3);
    // The text arrives some frames after OpenPanel, hence the wait before the titles are checked.
    ASSERT_TRUE(WaitFor([&] { return policy.ContentText->text == "注销协议正文"; }));
    EXPECT_TRUE(policy.object().activeSelf());
    EXPECT_TRUE(policy.Panel->child(3)->activeSelf());
    EXPECT_FALSE(policy.Panel->child(0)->activeSelf());

    view.ButAgreeProtocolPolicy();
    EXPECT_TRUE(GameStatic::IsMyUserStatement);
    // Checked last so that it covers the whole visit: a tourist's home page sends no user request.
    EXPECT_EQ(Hits("/app/user_home_page"), 0);
}

TEST_F(HomeAndMine, SignedInHomeShowsTheUserAndSubmitsTheVisionForm) {
    SignIn();
    // Stored before the screen loads, so that the page finds the agreement already given and
    // leaves the prompt closed.
    App().prefs->setInt("MyUserStatement", 1);
    LoadScreen("HomePage");
    auto& view = Comp<HomePageView>("HomePageCtr/HomePage");
    EXPECT_FALSE(view.AgreeObj->activeSelf());
    // The form opens once the user's data has arrived, so this wait also covers the name and
    // avatar checks below.
    ASSERT_TRUE(WaitFor([&] { return view.TypeChoice->object().activeSelf(); }));
    auto& user = Comp<HomeUserGroup>("HomePageCtr/HomePage/UserGroup");
    EXPECT_EQ(user.TextName->text, "Qilumo");
    EXPECT_FALSE(user.BtnLoginRegistObj->activeSelf());
    EXPECT_EQ(user.HeadImage->sprite, user.HeadSprites[0]);
    EXPECT_FALSE(HomePageMgr::GetInstance()->HomePageResult().visionLabels);

    HomeTypeChoice& form = *view.TypeChoice;
    form.Toggle0->setIsOn(true);
    // Toggle0 supplies the first part. The age and sex come from toggles this test has not
    // touched, so they are the scene's preset choices.
    EXPECT_EQ(form.VisionLabels(), "弱视,3岁,男");
    Comp<lt::Toggle>("HomePageCtr/HomePage/TypeChoice/Card/Sex/Girl").setIsOn(true);
    EXPECT_EQ(form.VisionLabels(), "弱视,3岁,女") << "the group switched the boy toggle off";
    form.ButChoice();
    ASSERT_TRUE(WaitFor([&] { return !form.object().activeSelf(); }));
    EXPECT_EQ(TipText(), "感谢一路有你！\n视力情况提交成功!");
    // Read back from the server rather than the client: the three parts were stored as one
    // comma-separated string.
    EXPECT_EQ(ControlGet(std::string("/__test/users?phone=") + kPhone)["visionLabels"], "弱视,3岁,女");
}

TEST_F(HomeAndMine, ExpiredTokenOpensTheLoginExpiredPanel) {
    GameStatic::IsLogin = true;
    // IsLogin is true but the backend never issued this token, so the refusal has to come from the
    // server and not from the tourist check.
    GameStatic::User_token = std::string(64, 'a');
    LoadScreen("HomePage");
    ASSERT_TRUE(WaitFor([] { return HotUpdateCtr::Instance()->System->LoginExpired->activeSelf(); }));
    EXPECT_FALSE(Comp<HomePageView>("HomePageCtr/HomePage").TypeChoice->object().activeSelf());
}

TEST_F(HomeAndMine, NicknamesAvatarsAndTheirChecks) {
    // Empty pieces are kept: two names with a trailing comma give three entries, and an empty
    // string gives one empty entry, not an empty list.
    EXPECT_EQ(MineView::SplitNicknames("甲,乙,"), (std::vector<std::string>{"甲", "乙", ""}));
    EXPECT_EQ(MineView::SplitNicknames(""), (std::vector<std::string>{""}));
    SignIn();
    LoadScreen("MineCenter");
    auto& mine = Comp<MineView>("MineCenter/MineView");
    EXPECT_EQ(mine.versionText->text, "V1.0.0");
    for (auto& t : mine.UserNameTexts) EXPECT_EQ(t->text, "Qilumo");

    mine.RandomNickName();
    EXPECT_EQ(mine.InputFieldName->text(), "") << "the list loads only when the panel opens";
    mine.OpenSetNickNamePanel();
    // The trailing comma always adds one empty entry, so more than one entry means there is at
    // least one further candidate.
    ASSERT_GT(mine._nickname.size(), 1u);
    EXPECT_EQ(mine._nickname.back(), "") << "the built-in list ends with a comma";
    mine.RandomNickName();
    const std::string picked = mine.InputFieldName->text();
    // The pick is random, so the test asks for membership in the list. The empty last entry is a
    // legal pick here too.
    EXPECT_NE(std::find(mine._nickname.begin(), mine._nickname.end(), picked), mine._nickname.end());

    // With a single candidate the random pick is certain, which makes the empty-name check below
    // repeatable.
    mine._nickname = {""}; // the empty candidate the trailing comma makes
    mine.RandomNickName();
    mine.SaveNickName();
    EXPECT_EQ(TipText(), "检测昵称为空!");
    EXPECT_TRUE(mine.NickNamePanel->activeSelf());
    // The emptiness check does not trim: two blanks count as a name and reach the preferences and
    // the labels unchanged.
    mine.InputFieldName->setText("  ");
    mine.SaveNickName();
    EXPECT_EQ(TipText(), "昵称修改成功!");
    EXPECT_EQ(App().prefs->getString("UserName"), "  ");
    for (auto& t : mine.UserNameTexts) EXPECT_EQ(t->text, "  ");

    mine.OpenObject(mine.SetHeadPanel.get());
    engine().stepFrames(1);
    // The toggle's object name matches the avatar index: choosing "2" stores UserHead 2 and shows
    // HeadSpritesList[2].
    Comp<lt::Toggle>("MineCenter/MineView/SetHeadPanel/Card/HeadGroup/2").setIsOn(true);
    mine.SetHeadConfirmBtnOnClick();
    EXPECT_EQ(App().prefs->getInt("UserHead", 0), 2);
    for (auto& image : mine.HeadSprites) EXPECT_EQ(image->sprite, mine.HeadSpritesList[2]);
    EXPECT_FALSE(mine.SetHeadPanel->activeSelf());

    mine.ReportSubmitBtnOnClick();
    EXPECT_EQ(TipText(), "检测举报留言输入框为空！");
}

TEST_F(HomeAndMine, CancellationNeedsAgreementThenSignsOutAndTheServerForgetsTheUser) {
    SignIn();
    LoadScreen("MineCenter");
    auto& mine = Comp<MineView>("MineCenter/MineView");
    // The toggle is still off, so this press must end at the tip. The zero hit count proves that
    // no request went out.
    mine.CancelAccountBtnOnClick();
    EXPECT_EQ(TipText(), "请先同意注销协议！");
    EXPECT_EQ(Hits("/app/user_write_off"), 0);
    mine.CancelAccountToggle->setIsOn(true);
    mine.CancelAccountBtnOnClick();
    // Sign-out follows the server's reply, so the state is polled instead of being read right
    // after the press.
    ASSERT_TRUE(WaitFor([] { return !GameStatic::IsLogin; }));
    EXPECT_EQ(TipText(), "您已注销账号成功！\n感谢您的信任与陪伴！");
    EXPECT_TRUE(ControlGet(std::string("/__test/users?phone=") + kPhone).is_null());
    // The number outlives the account in memory; the customer service link is built from
    // User_phone.
    EXPECT_EQ(GameStatic::User_phone, kPhone);
}
