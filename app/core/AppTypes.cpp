#include "app/core/AppTypes.h"

#include "app/account/ImageSwiper.h"
#include "app/account/TipNode.h"
#include "app/core/AppInit.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/SetActiveRequest.h"
#include "app/packages/AssetPackageRequest.h"

void RegisterAppTypes(lt::Engine& e) {
    auto& t = e.types();
    t.add<AppInit>("AppInit");
    t.add<HotUpdateCtr>("HotUpdateCtr");
    t.add<HotUpdateSystem>("HotUpdateSystem");
    t.add<HotUpdateWarmTip>("HotUpdateWarmTip");
    t.add<HotUpdatePackage>("HotUpdatePackage");
    t.add<HotUpdateCourse>("HotUpdateCourse");
    t.add<AssetPackageRequest>("AssetPackageRequest");
    t.add<SetActiveRequest>("SetActiveRequest");
    t.add<TipNode>("TipNode");
    t.add<ImageSwiper>("ImageSwiper");
}
