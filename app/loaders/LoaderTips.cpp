/*
 * Builds the empty-address warning and switches state objects, where a null object is simply
 * skipped.
 */
#include "app/loaders/LoaderTips.h"

#include "app/core/OtherTool.h"
#include "engine/core/SceneObject.h"

void TipEmptyUrl(const std::string& kind, const std::string& name) {
    OtherTool::TipWarning(kind + "检测\n" + name + "下载地址为空！");
}

void SetShown(lt::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}
