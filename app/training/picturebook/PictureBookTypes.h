#pragma once
// Registration of the picture books' scene components.
namespace lt {
class Engine;
}

void RegisterPictureBookTypes(lt::Engine& engine);
