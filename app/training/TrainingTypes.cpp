/*
 * Enters the training area's twelve component classes in the engine's type registry, each under a
 * string equal to its class name. Their headers are included because add is a template
 * instantiated here with each class.
 */
#include "app/training/TrainingTypes.h"

#include "app/training/HotUpdateCourse.h"
#include "app/training/RasterSetView.h"
#include "app/training/course/AudioVideoController.h"
#include "app/training/course/CourseModuleCtr.h"
#include "app/training/course/CourseModuleItem.h"
#include "app/training/course/CourseModuleView.h"
#include "app/training/course/CourseOperatingInstruction.h"
#include "app/training/course/TrainModuleView.h"
#include "app/training/picturebook/PictureBookConfig.h"
#include "app/training/picturebook/PictureBookCtr.h"
#include "app/training/raster/RasterManager.h"
#include "app/training/raster/TypeRunRaster.h"
#include "app/loaders/LoadTextureUrl.h"
#include "app/loaders/LoadVideoUrl.h"
#include "engine/core/Engine.h"

void RegisterTrainingTypes(lt::Engine& engine) {
    auto& t = engine.types();
    // Scene documents refer to these strings, so a renamed class must keep its old string, or the
    // documents must change with it.
    t.add<HotUpdateCourse>("HotUpdateCourse");
    t.add<RasterManager>("RasterManager");
    t.add<TypeRunRaster>("TypeRunRaster");
    t.add<RasterSetView>("RasterSetView");
    t.add<TrainModuleView>("TrainModuleView");
    t.add<CourseModuleCtr>("CourseModuleCtr");
    t.add<CourseModuleView>("CourseModuleView");
    t.add<CourseModuleItem>("CourseModuleItem");
    t.add<CourseOperatingInstruction>("CourseOperatingInstruction");
    t.add<AudioVideoController>("AudioVideoController");
    t.add<PictureBookCtr>("PictureBookCtr");
    t.add<PictureBookConfig>("PictureBookConfig");
}
