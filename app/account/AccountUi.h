#pragma once
// What the account and home screens share: scene changes through the package request object, panels
// through the panel stack, status-bar tips, the password visibility switch and the customer-service
// link. Every call is a no-op when the scene singleton it needs is absent.
#include <cstddef>
#include <string>

namespace lt {
class SceneObject;
}

namespace AccountUi {

/// Asks the package request object for `scene` with no callback.
void OpenScene(const std::string& scene);
void OpenPanel(lt::SceneObject* panel);
void ClosePanel(lt::SceneObject* panel);
/// A status-bar tip (no log line; OtherTool::TipWarning adds one).
void Tip(const std::string& text);
/// Switches the input field on `field` between password and standard and redraws it.
void SwitchPasswordVisible(lt::SceneObject* field);
/// The customer-service link: `serviceUrl` alone when `phone` is empty, else with
/// "?customer_channel=sgn:" and the phone appended as they are.
std::string ServiceLink(const std::string& serviceUrl, const std::string& phone);
/// Opens ServiceLink(settings' link, GameStatic::User_phone) in the browser.
void OpenCustomerService();
/// Opens `url` in the browser and writes it to the log.
void OpenUrl(const std::string& url);

/// The nickname (preference "UserName", "Qilumo" when absent) and avatar number ("UserHead", 0).
std::string UserName();
int UserHead();
/// The avatar sprite of `index`, or null (logged) when the list has no such entry.
template <class List>
auto HeadSprite(const List& sprites, int index) -> typename List::value_type {
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return {};
    return sprites[static_cast<std::size_t>(index)];
}

} // namespace AccountUi
