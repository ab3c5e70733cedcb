#pragma once
// Small helpers the loaders share.
#include <string>

namespace lt {
class SceneObject;
}

/// Shows (and logs) the tip for an empty address: kind + "检测\n" + name + "下载地址为空！".
void TipEmptyUrl(const std::string& kind, const std::string& name);
/// Shows or hides a state object; a scene that lacks one of a loader's objects still drives the others.
void SetShown(lt::SceneObject* object, bool shown);
