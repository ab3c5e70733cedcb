/*
 * Treats reading and writing as separate failures, so the log tells an unreadable target from an
 * unwritable path; a NullRenderer ends in the first.
 */
#include "engine/render/Screenshot.h"

#include <SDL_log.h>

namespace lt {

bool saveScreenshot(Renderer& renderer, const std::string& path) {
    const Image img = renderer.readPixels();
    if (img.empty()) {
        SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "screenshot %s: nothing to read", path.c_str());
        return false;
    }
    if (!savePng(img, path)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "screenshot %s: cannot write", path.c_str());
        return false;
    }
    return true;
}

} // namespace lt
