/*
 * Declares a table of GL function pointers, the call that fills it and the single macro list from
 * which its members are made. Whoever expands the list passes in a macro taking a pointer type and
 * a short name, and gets one expansion for each entry. The pointers start out null, so load has to
 * succeed, with a GL context current, before the first call through the table. Prototypes are
 * switched off before the GLES header is included, which leaves its types and constants and keeps
 * code from calling a GL function directly by accident.
 */
#pragma once
// The GL entry points the renderer uses, loaded at run time through SDL_GL_GetProcAddress so that no GL
// library is linked: the same binary runs on a desktop GL 3.3 core context and on GLES 3.0 (Mesa, Android).
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

#include <string>

namespace lt {

// To add a GL call, add one line here with its pointer type from gl3.h and its name without the
// prefix; the member follows from it. Since load fails when a single entry is absent, a call that
// exists in just one of the supported kinds of context would stop the renderer from starting on
// the other. The backslashes join the list into one logical line before comments are removed, so a
// // comment between entries would swallow those after it. The last entry has no backslash, or the
// macro would run on into the text below.
#define LT_GL_FUNCTIONS(X)                                                                                  \
    X(PFNGLGETERRORPROC, GetError)                                                                          \
    X(PFNGLGETSTRINGPROC, GetString)                                                                        \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                    \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                          \
    X(PFNGLSCISSORPROC, Scissor)                                                                            \
    X(PFNGLENABLEPROC, Enable)                                                                              \
    X(PFNGLDISABLEPROC, Disable)                                                                            \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                        \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                        \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                      \
    X(PFNGLCLEARPROC, Clear)                                                                                \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                                                                    \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                        \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                        \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                                        \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                    \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                              \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                    \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                      \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                    \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                      \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                      \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                      \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                            \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                      \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                            \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                    \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                  \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                  \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                    \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                          \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                  \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                  \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                      \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                    \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                  \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                        \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                      \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                      \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                          \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                        \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                      \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                  \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                      \
    X(PFNGLFINISHPROC, Finish)                                                                              \
    X(PFNGLFLUSHPROC, Flush)                                                                                \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                            \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                      \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                            \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                              \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                          \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                    \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                          \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                    \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                            \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

/// Function table of the current GL context. Members are named after the GL call without its "gl" prefix.
struct GlApi {
// Turns an entry into a data member: X(PFNGLVIEWPORTPROC, Viewport) becomes "PFNGLVIEWPORTPROC
// Viewport = nullptr;", which callers use like a method, as in gl.Viewport(0, 0, w, h). The
// semicolon belongs to this macro because the list itself puts none between its entries. The null
// initial value makes a table that was not loaded crash at once instead of jumping to a random
// address. The helper is undefined right after its use, which leaves the name free.
#define LT_GL_MEMBER(type, name) type name = nullptr;
    // Members are declared in the order of the list, so moving entries changes the layout of the
    // struct and calls for a rebuild of the code that includes it. On some platforms the addresses
    // handed out by the loader belong to the context that was current at the time, so a table goes
    // with the context it was loaded from and should be filled again for another one.
    LT_GL_FUNCTIONS(LT_GL_MEMBER)
#undef LT_GL_MEMBER

    bool es = true;       ///< GLES context (else desktop core profile): picks the shader version line
    // Held as a string of its own, so it can be read later without a GL call or a current context.
    // Shaders do not depend on it: GlRenderer picks their header by the es flag and does not parse
    // this text.
    std::string version;  ///< GL_VERSION text, for logs

    /// Loads every entry point from the current context; false (and the missing name in `error`) when one
    /// is absent.
    bool load(std::string* error);
};

} // namespace lt
