#pragma once
// The home page: the user-statement prompt, the user corner and the vision form, and the buttons to every
// feature (the profile centre, grating settings and hyperopia drill behind the login gate) and to service.
#include "engine/core/Engine.h"

class HomePageMgr;
class HomeTypeChoice;
class HomeUserGroup;

class HomePageView : public lt::Component {
public:
    HomePageMgr* _mgr = nullptr;
    lt::Handle<HomeUserGroup> UserGroup;
    lt::Handle<HomeTypeChoice> TypeChoice;
    lt::Handle<lt::SceneObject> AgreeObj;

    /// Shows the user-statement prompt exactly while "MyUserStatement" is not 1.
    void InitView();
    /// After a home data reply: the user corner, then the vision form.
    void InitUserHomePage();
    void ButAgreeProtocolPolicy();
    void BtnMineCenter();
    void BtnRasterSet();
    void BtnQuantitativeHyperopia();
    void BtnTrainModule();
    void OpenURL(std::string url);
    void ButTouchTeacher();

    static void describe(lt::TypeBuilder<HomePageView>& t);
};
