/*
 * Fills the function table by asking SDL for each listed name, then reads the version string
 * through the pointers just loaded.
 */
#include "engine/render/GlApi.h"

#include <SDL.h>

namespace lt {

bool GlApi::load(std::string* error) {
#define LT_GL_LOAD(type, name)                                                                              \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                       \
    if (!name) {                                                                                            \
        if (error) *error = "missing GL entry point gl" #name;                                              \
        return false;                                                                                       \
    }
    // Stops at the first missing name, leaving later members untouched. A GL context must be
    // current.
    LT_GL_FUNCTIONS(LT_GL_LOAD)
#undef LT_GL_LOAD
    const GLubyte* v = GetString(GL_VERSION);
    version = v ? reinterpret_cast<const char*>(v) : "";
    return true;
}

} // namespace lt
