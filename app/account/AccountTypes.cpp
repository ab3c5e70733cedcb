/*
 * Fills the engine's type registry with the account area's components, one entry per class. Each
 * string is the class name spelled out, and it is the key a scene document must use, so changing
 * one breaks documents that hold the old spelling.
 */
#include "app/account/AccountTypes.h"

#include "app/account/HomePageCtr.h"
#include "app/account/HomePageView.h"
#include "app/account/HomeTypeChoice.h"
#include "app/account/HomeUserGroup.h"
#include "app/account/ImageSwiper.h"
#include "app/account/LoginCode.h"
#include "app/account/LoginController.h"
#include "app/account/LoginEditPassword.h"
#include "app/account/LoginModeSwitch.h"
#include "app/account/LoginRegistCtr.h"
#include "app/account/MineView.h"
#include "app/account/ProtocolPolicy.h"
#include "app/account/TipNode.h"
#include "engine/core/Engine.h"

void RegisterAccountTypes(lt::Engine& engine) {
    auto& t = engine.types();
    // A new component needs its header included above as well, since add is instantiated with the
    // class itself.
    t.add<TipNode>("TipNode");
    t.add<ImageSwiper>("ImageSwiper");
    t.add<LoginController>("LoginController");
    t.add<LoginRegistCtr>("LoginRegistCtr");
    t.add<LoginCode>("LoginCode");
    t.add<LoginEditPassword>("LoginEditPassword");
    t.add<LoginModeSwitch>("LoginModeSwitch");
    t.add<ProtocolPolicy>("ProtocolPolicy");
    t.add<HomePageCtr>("HomePageCtr");
    t.add<HomePageView>("HomePageView");
    t.add<HomeUserGroup>("HomeUserGroup");
    t.add<HomeTypeChoice>("HomeTypeChoice");
    t.add<MineView>("MineView");
}
