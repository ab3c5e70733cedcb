/*
 * Forwards scene, panel, tip and browser requests from the account screens to the engine and to
 * scene singletons. Each singleton is looked up again for the call that needs it, and nothing is
 * cached between calls. The stored nickname and avatar number are read from preferences on demand,
 * so a change shows at the next read.
 */
#include "app/account/AccountUi.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/SetActiveRequest.h"
#include "app/packages/AssetPackageRequest.h"
#include "engine/core/Log.h"
#include "engine/net/Browser.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"

namespace AccountUi {

void OpenScene(const std::string& scene) {
    if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage(scene, nullptr);
}

void OpenPanel(lt::SceneObject* panel) {
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->OpenObject(panel);
}

void ClosePanel(lt::SceneObject* panel) {
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->CloseObject(panel);
}

void Tip(const std::string& text) {
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->StatusBarTip(text);
}

void SwitchPasswordVisible(lt::SceneObject* field) {
    // A null object and an object without an input field both end at the return below.
    lt::InputField* input = field ? field->getComponent<lt::InputField>() : nullptr;
    if (!input) return;
    input->setContentType(input->contentType == lt::ContentType::Password ? lt::ContentType::Standard
                                                                           : lt::ContentType::Password);
    // Off and on again, so the field draws its text in the new form at once.
    input->setEnabled(false);
    input->setEnabled(true);
}

std::string ServiceLink(const std::string& serviceUrl, const std::string& phone) {
    if (phone.empty()) return serviceUrl;
    // "?" starts the query here, so serviceUrl must not carry one of its own; "S" and "123" give
    // "S?customer_channel=sgn:123".
    return serviceUrl + "?customer_channel=sgn:" + phone;
}

void OpenCustomerService() { OpenUrl(ServiceLink(App().settings.ServiceUrl, GameStatic::User_phone)); }

void OpenUrl(const std::string& url) {
    lt::logger().log("打开链接:" + url);
    if (!lt::openUrlInBrowser(url)) lt::logger().warning("浏览器无法打开链接:" + url);
}

// Missing preferences and a missing key give the same fallback.
std::string UserName() { return App().prefs ? App().prefs->getString("UserName", "Qilumo") : std::string("Qilumo"); }

int UserHead() { return App().prefs ? App().prefs->getInt("UserHead", 0) : 0; }

} // namespace AccountUi
