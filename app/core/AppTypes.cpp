/*
 * Ties the engine to the application's classes: it installs the process-wide time-scale hook, then
 * fills the engine's type registry with pairs of name and class. Each name is a separate string
 * literal, so renaming a class leaves its registered name as it was, while changing the string
 * cuts off scene documents that still use the old one. The registry belongs to the engine passed
 * in, whereas the hook looks up App().engine whenever it is called.
 */
#include "app/core/App.h"
#include "app/utility/TimeUtility.h"
#include "app/core/AppTypes.h"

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
#include "app/core/AppInit.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/SetActiveRequest.h"
#include "app/gif/GifPlayer.h"
#include "app/loaders/LoadAssetBundleUrl.h"
#include "app/loaders/LoadAudioUrl.h"
#include "app/loaders/LoadGifUrl.h"
#include "app/loaders/LoadTextureUrl.h"
#include "app/loaders/LoadTxtUrl.h"
#include "app/loaders/LoadVideoUrl.h"
#include "app/packages/AssetPackageRequest.h"
#include "app/training/RasterSetView.h"
#include "app/training/course/AudioVideoController.h"
#include "app/training/course/CourseModuleCtr.h"
#include "app/training/course/CourseModuleItem.h"
#include "app/training/course/CourseModuleView.h"
#include "app/training/course/CourseOperatingInstruction.h"
#include "app/training/course/TrainModuleView.h"
#include "app/training/raster/RasterManager.h"
#include "app/training/raster/TypeRunRaster.h"

void RegisterAppTypes(lt::Engine& e) {
    // The utility library's clock helper drives the running app's clock.
    UtilityTool::TimeUtility::ApplyTimeScale = [](float scale) {
        // Looked up on every call instead of capturing `e`, so the hook holds no reference to an
        // engine that may be gone; with no running engine the request is dropped.
        if (App().engine) App().engine->setTimeScale(scale);
    };
    auto& t = e.types();
    t.add<AppInit>("AppInit");
    // The controller holds handles to the four HotUpdate views registered below; their headers
    // arrive through HotUpdateCtr.h. RegisterCoreTypes binds some of the same names, so a changed
    // string has to be changed there too.
    t.add<HotUpdateCtr>("HotUpdateCtr");
    t.add<HotUpdateSystem>("HotUpdateSystem");
    t.add<HotUpdateWarmTip>("HotUpdateWarmTip");
    t.add<HotUpdatePackage>("HotUpdatePackage");
    t.add<HotUpdateCourse>("HotUpdateCourse");
    t.add<AssetPackageRequest>("AssetPackageRequest");
    // The no-network panel opens through this stack's instance; in a scene without one,
    // HotUpdateWarmTip::OpenNotReachable does nothing.
    t.add<SetActiveRequest>("SetActiveRequest");
    t.add<RasterManager>("RasterManager");
    t.add<TypeRunRaster>("TypeRunRaster");
    t.add<LoadTextureUrl>("LoadTextureUrl");
    t.add<LoadAudioUrl>("LoadAudioUrl");
    t.add<LoadGifUrl>("LoadGifUrl");
    t.add<LoadVideoUrl>("LoadVideoUrl");
    t.add<LoadTxtUrl>("LoadTxtUrl");
    t.add<LoadAssetBundleUrl>("LoadAssetBundleUrl");
    t.add<GifPlayer>("GifPlayer");
    t.add<TipNode>("TipNode");
    t.add<ImageSwiper>("ImageSwiper");
    // Account and home.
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
    // Gratings and courses.
    t.add<RasterSetView>("RasterSetView");
    t.add<TrainModuleView>("TrainModuleView");
    t.add<CourseModuleCtr>("CourseModuleCtr");
    t.add<CourseModuleView>("CourseModuleView");
    t.add<CourseModuleItem>("CourseModuleItem");
    t.add<CourseOperatingInstruction>("CourseOperatingInstruction");
    t.add<AudioVideoController>("AudioVideoController");
}
