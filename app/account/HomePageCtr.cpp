/*
 * Connects the home page view to the backend. At start it sets up the view and, for a signed-in
 * user, requests the home data; the reply goes to HomePageMgr first and then to the view, which
 * reads it back from there. The vision form sends its label through here too.
 */
#include "app/account/HomePageCtr.h"

#include "app/account/AccountUi.h"
#include "app/account/HomePageMgr.h"
#include "app/account/HomePageView.h"
#include "app/account/LoginRegistMgr.h"
#include "app/core/GameStatic.h"
#include "app/net/HttpWeb.h"
#include "app/net/HttpsConfig.h"

void HomePageCtr::start() {
    if (lt::SceneObject* page = object().find("HomePage")) _view = page->getComponent<HomePageView>();
    if (_view) _view->InitView();
    else lt::logger().error("HomePageCtr: no HomePage view under " + object().path());
    LoginRegistMgr::GetInstance();
    if (GameStatic::IsLogin) PostUserHomePage();
}

void HomePageCtr::PostUserHomePage() {
    if (!GameStatic::IsLogin) return;
    // The reply may come after the page is gone; the handle then yields null, and the record is
    // still stored.
    lt::Handle<HomePageCtr> self(this);
    auto success = [self](HttpFromConfig& c) {
        if (!HomePageMgr::GetInstance()->InitUserHomePage(c.TextContent)) return;
        if (HomePageCtr* ctr = self.get(); ctr && ctr->_view) ctr->_view->InitUserHomePage();
    };
    HttpWeb::PostJson(std::make_shared<HttpFromConfig>("首页乐园", HttpsConfig::UserHomePage, HttpStream(), success, nullptr));
}

void HomePageCtr::PostUserVisionLabels(const UserVisionLabelsPlugin& plugin, std::function<void()> value) {
    // The callback is moved into the request and the label is serialised before this call returns,
    // so plugin need not outlive it.
    auto success = [value = std::move(value)](HttpFromConfig&) {
        if (value) value();
    };
    HttpWeb::PostJson(std::make_shared<HttpFromConfig>("视力情况", HttpsConfig::UserVisionLabels,
                                                       HttpUploadStream::Json(plugin.ToJson()), success, nullptr));
}

void HomePageCtr::OpenObject(lt::SceneObject* go) { AccountUi::OpenPanel(go); }
void HomePageCtr::CloseObject(lt::SceneObject* go) { AccountUi::ClosePanel(go); }
