/*
 * Draws finished draw lists with OpenGL into the window or a render target, repainting just the
 * changed part of the window when damage tracking is on. draw gets that part from FrameDamage,
 * keeps it in scissor_ and calls drawList, which uploads geometry, settles the clear and goes
 * through views and batches in order. A clear waits in pendingClear_ so that drawing can make it
 * unnecessary. Textures are uploaded at first use and freed after a frame once nobody owns them.
 * GL names live in a State that render targets refer to weakly, so renderer and target may die in
 * either order.
 */
#include "engine/render/GlRenderer.h"

#include "engine/render/CoverCut.h"
#include "engine/render/FillArea.h"
#include "engine/render/Window.h"

#include <SDL_log.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace lt {
namespace {

// The tint is multiplied by its alpha here because texels are uploaded premultiplied and the blend
// functions expect premultiplied output. The text has no version line; compile puts one in front.
// v_uv1 is passed on for other fragment stages, as the sprite one does not read it.
constexpr const char* kSpriteVertex = R"(
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_uv1;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_uv1;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_uv1 = a_uv1;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Both factors are premultiplied, so their product is too. u_params goes unused here, and a driver
// may drop it, in which case its location is -1 and drawList skips the upload.
constexpr const char* kSpriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_uv1;
uniform sampler2D u_texture;
uniform vec4 u_params[4];
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Identity of a renderer in Texture::GpuSlot::owner. A counter, not an address: a renderer created where a
// destroyed one lived must not mistake the old GPU ids for its own.
void* nextOwnerTag() {
    // Counting up before use makes the first tag 1, so a slot without an owner does not match a
    // renderer.
    static std::atomic<std::uintptr_t> counter{0};
    return reinterpret_cast<void*>(++counter);
}

// The result also serves as the minifying filter. Neither value needs mipmaps, which matters
// because only level 0 is uploaded.
GLint glFilter(FilterMode f) { return f == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }
GLint glWrap(WrapMode w) { return w == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

// Premultiplies `src` into `dst`.
void premultiply(const Image& src, std::vector<std::uint8_t>& dst) {
    // Expects four bytes per pixel. Adding 127 rounds to nearest: 200 at alpha 130 gives 26127 /
    // 255 = 102, where plain division would give 101. Alpha 255 leaves a colour unchanged.
    dst.resize(src.pixels.size());
    const std::uint8_t* s = src.pixels.data();
    std::uint8_t* d = dst.data();
    for (std::size_t i = 0, n = src.pixels.size(); i < n; i += 4) {
        const unsigned a = s[i + 3];
        d[i] = static_cast<std::uint8_t>((s[i] * a + 127) / 255);
        d[i + 1] = static_cast<std::uint8_t>((s[i + 1] * a + 127) / 255);
        d[i + 2] = static_cast<std::uint8_t>((s[i + 2] * a + 127) / 255);
        d[i + 3] = static_cast<std::uint8_t>(a);
    }
}

// Describes the one-texel white texture bound for batches without a picture. Being opaque, it lets
// such a batch pass as opaque when its tints are.
const OpacityMap& whiteTexels() {
    static const OpacityMap map = [] {
        OpacityMap m;
        m.setAllOpaque(1, 1);
        return m;
    }();
    return map;
}

} // namespace

// Lets a custom fragment shader be paired with the built-in vertex stage. Its attribute names are
// those that link binds to fixed locations.
const char* spriteVertexStage() { return kSpriteVertex; }

// Declared early because State holds pointers to targets, while GlTarget needs the complete State.
struct GlTarget;

// The renderer holds the one lasting shared reference; targets lock their weak one just while
// releasing, and a failed lock tells them the renderer is gone.
struct GlRenderer::State {
    const GlApi* gl = nullptr;
    void* owner = nullptr;
    struct Program {
        GLuint id = 0;
        // -1 is GL's answer for a uniform the program does not have; each use checks for it.
        GLint viewProj = -1, texture = -1, params = -1;
    };
    // The position is the ShaderId, and entries are not removed, so ids handed out stay valid.
    std::vector<Program> programs;
    GLuint vao = 0, vbo = 0, ibo = 0, white = 0;
    struct TexEntry {
        std::weak_ptr<Texture> texture;
        bool external = false; // a render target's colour: deleted with the target, never re-uploaded
        OpacityMap texels;     // which texels of the uploaded picture have alpha 1
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
    };
    // Keyed by GL texture name. Holding textures weakly is what lets collectGarbage notice that
    // the last owner has let go.
    std::unordered_map<GLuint, TexEntry> textures;
    // Raw pointers, which cannot dangle because release takes a target out before its memory goes.
    std::unordered_set<GlTarget*> targets;
};

struct GlTarget final : RenderTarget {
    GlTarget(int w, int h) : RenderTarget(w, h) {}
    ~GlTarget() override {
        if (auto s = state.lock()) release(*s);
    }
    void release(GlRenderer::State& s) {
        // Makes a second call harmless: the renderer's destructor may have released the target
        // before its own destructor tries again.
        if (!fbo) return;
        s.gl->DeleteFramebuffers(1, &fbo);
        s.gl->DeleteRenderbuffers(1, &depth);
        s.gl->DeleteTextures(1, &color);
        // GL may hand the same name out again, so a stale entry must not be found under it.
        s.textures.erase(color);
        s.targets.erase(this);
        // Whoever still holds the texture now sees a plain (blank) picture instead of a dead GL id.
        texture_->gpu() = {};
        fbo = depth = color = 0;
    }
    std::weak_ptr<GlRenderer::State> state;
    GLuint fbo = 0, color = 0, depth = 0;
};

namespace {

// Returns 0 after logging when the source does not compile, which link takes as failure.
GLuint compile(const GlApi& gl, GLenum type, const std::string& body, const std::string& name) {
    // The version has to come first in the source, and GLES fragment shaders have no default
    // precision for floats, so both go in front of the body.
    const std::string header = gl.es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const std::string text = header + body;
    const char* src = text.c_str();
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &src, nullptr);
    gl.CompileShader(s);
    GLint okFlag = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &okFlag);
    if (!okFlag) {
        char log[1024] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        SDL_LogError(SDL_LOG_CATEGORY_RENDER, "shader %s does not compile: %s", name.c_str(), log);
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

GlRenderer::State::Program link(const GlApi& gl, const ShaderSource& src) {
    GlRenderer::State::Program p;
    GLuint vs = compile(gl, GL_VERTEX_SHADER, src.vertex, src.name);
    GLuint fs = compile(gl, GL_FRAGMENT_SHADER, src.fragment, src.name);
    // One stage may have compiled although the other did not; it is deleted here so that it does
    // not leak.
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        if (fs) gl.DeleteShader(fs);
        return p;
    }
    GLuint id = gl.CreateProgram();
    gl.AttachShader(id, vs);
    gl.AttachShader(id, fs);
    // Locations take effect at linking, so they are bound before it. Being the same in each
    // program, they let one vertex array serve all shaders.
    gl.BindAttribLocation(id, 0, "a_position");
    gl.BindAttribLocation(id, 1, "a_uv");
    gl.BindAttribLocation(id, 2, "a_color");
    gl.BindAttribLocation(id, 3, "a_uv1");
    gl.LinkProgram(id);
    // Attached shaders are merely marked here and go away together with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint okFlag = 0;
    gl.GetProgramiv(id, GL_LINK_STATUS, &okFlag);
    if (!okFlag) {
        char log[1024] = {};
        gl.GetProgramInfoLog(id, sizeof log, nullptr, log);
        SDL_LogError(SDL_LOG_CATEGORY_RENDER, "shader %s does not link: %s", src.name.c_str(), log);
        gl.DeleteProgram(id);
        return p;
    }
    p.id = id;
    p.viewProj = gl.GetUniformLocation(id, "u_viewProj");
    p.texture = gl.GetUniformLocation(id, "u_texture");
    p.params = gl.GetUniformLocation(id, "u_params");
    // Uniform1i acts on the program in use. The sampler is set once to unit 0, the unit drawList
    // activates.
    gl.UseProgram(id);
    if (p.texture >= 0) gl.Uniform1i(p.texture, 0);
    return p;
}

} // namespace

// Needs the window's GL context current. The window must outlive the renderer, whose destructor
// still calls through the window's function table.
GlRenderer::GlRenderer(Window& window) : window_(window), state_(std::make_shared<State>()) {
    State& s = *state_;
    s.gl = &window.gl();
    s.owner = nextOwnerTag();
    const GlApi& gl = *s.gl;

    State::Program sprite = link(gl, {"sprite", kSpriteVertex, kSpriteFragment});
    // Stored even when linking failed, so the first slot exists; ok_ then keeps draw from using
    // it.
    s.programs.push_back(sprite);
    ok_ = sprite.id != 0;

    gl.GenVertexArrays(1, &s.vao);
    gl.BindVertexArray(s.vao);
    gl.GenBuffers(1, &s.vbo);
    gl.GenBuffers(1, &s.ibo);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // The vertex array remembers the index buffer binding, so it has to be bound before this.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl.EnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv1)));

    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &s.white);
    gl.BindTexture(GL_TEXTURE_2D, s.white);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    windowSize_ = window.drawableSize();
}

GlRenderer::~GlRenderer() {
    State& s = *state_;
    const GlApi& gl = *s.gl;
    // Targets that outlive the renderer keep their object but lose their GL names.
    std::vector<GlTarget*> targets(s.targets.begin(), s.targets.end());
    // Works on a copy because release erases from s.targets. It runs before the texture loop,
    // which would otherwise delete the targets' colour textures first.
    for (GlTarget* t : targets) t->release(s);
    for (auto& [id, entry] : s.textures) {
        gl.DeleteTextures(1, &id);
        // A texture that lives on forgets its GL name, so a later renderer uploads it afresh.
        if (auto tex = entry.texture.lock()) tex->gpu() = {};
    }
    gl.DeleteTextures(1, &s.white);
    gl.DeleteBuffers(1, &s.vbo);
    gl.DeleteBuffers(1, &s.ibo);
    gl.DeleteVertexArrays(1, &s.vao);
    for (auto& p : s.programs)
        if (p.id) gl.DeleteProgram(p.id);
}

// Includes the colour textures of render targets but not the white texture.
std::size_t GlRenderer::liveTextureCount() const { return state_->textures.size(); }

void GlRenderer::beginFrame() {
    const IVec2 size = window_.drawableSize();
    if (size != windowSize_) damage_.invalidate();
    windowSize_ = size;
    windowListDrawn_ = false; // a frame that was not shown still left its list in the window
    if (tracking_ != DamageTracking::Off && keep_ == Keep::Picture &&
        (!picture_ || picture_->width() != size.x || picture_->height() != size.y)) {
        // Dropped first so that the old and the new picture need not be in memory together.
        picture_.reset();
        picture_ = createRenderTarget(std::max(size.x, 1), std::max(size.y, 1));
        damage_.invalidate();
        if (!picture_) {
            SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "no picture to keep the window's frames in: every frame is drawn whole");
            // Without this, a new picture would be attempted at each frame.
            tracking_ = DamageTracking::Off;
        }
    }
    // createRenderTarget bound the window while picture_ was still empty; this call binds the new
    // picture in its place.
    setTarget(nullptr);
}

void GlRenderer::setDamageTracking(DamageTracking mode) {
    // A clear still waiting belongs to the framebuffer that stands for the window under the old
    // mode.
    flushClear();
    tracking_ = mode;
    damage_.invalidate();
    changeHistory_.clear();
    picture_.reset();
    keep_ = Keep::Picture;
    // On uses what the window itself keeps and needs no extra picture. Other tracking modes stay
    // with the kept picture, which beginFrame then creates.
    if (mode == DamageTracking::On) {
        if (window_.keepsContent()) keep_ = Keep::Window;
        else if (window_.bufferAge() >= 0) keep_ = Keep::Aged;
        // A window that neither keeps its picture nor tells its age would need a copy of a kept picture
        // every frame: on a software rasteriser that copy costs more than the frames it saves.
        else tracking_ = DamageTracking::Off;
    }
    beginFrame(); // makes the picture when one is needed and binds what stands for the window
}

void GlRenderer::invalidateFrame() { damage_.invalidate(); }

// Framebuffer 0 is the window itself; with a kept picture, drawing goes there and present copies
// it over.
unsigned GlRenderer::windowFramebuffer() const {
    if (tracking_ == DamageTracking::Off || keep_ != Keep::Picture || !picture_) return 0;
    return static_cast<const GlTarget&>(*picture_).fbo;
}

// Called when the window changes in a way FrameDamage did not see. The next update then reports
// everything, and frameChange_ passes the same on to older back buffers. Inside a tracked draw the
// clear is already part of the comparison, so it must not count again.
void GlRenderer::windowTouched() {
    if (tracking_ == DamageTracking::Off || inTrackedDraw_) return;
    damage_.invalidate();
    frameChange_ = {0, 0, windowSize_.x, windowSize_.y};
}

PixelRect GlRenderer::redrawArea(const PixelRect& changed) {
    // Records what differs from the previous frame, not the larger area repainted below; the
    // history must hold single steps.
    frameChange_ = unite(frameChange_, changed);
    if (keep_ != Keep::Aged) return changed;
    // The back buffer holds the frame drawn `age` swaps ago: bring it up to date over every change since.
    const PixelRect all{0, 0, windowSize_.x, windowSize_.y};
    const int age = window_.bufferAge();
    // An age of 1 means the buffer holds the previous frame and the loop adds nothing; an age of 3
    // adds the two newest entries. An unknown age or a history too short for it means drawing
    // everything.
    if (age <= 0 || std::size_t(age - 1) > changeHistory_.size()) return all;
    PixelRect area = changed;
    for (int i = 0; i < age - 1; ++i) area = unite(area, changeHistory_[std::size_t(i)]);
    return area;
}

void GlRenderer::setTarget(RenderTarget* target) {
    // The pending clear was meant for the old target, so it has to run before the binding changes.
    flushClear();
    const GlApi& gl = *state_->gl;
    if (target) {
        auto* t = dynamic_cast<GlTarget*>(target);
        assert(t && t->fbo && "lt::GlRenderer::setTarget(): target of another renderer");
        if (!t || !t->fbo) return;
        gl.BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        t->texture()->markDrawn(); // pictures showing it are no longer what they were
    } else {
        gl.BindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    }
    target_ = target;
    // target_ is set by now, so this is the size of the new target.
    const IVec2 size = targetSize();
    gl.Viewport(0, 0, size.x, size.y);
}

IVec2 GlRenderer::targetSize() const {
    return target_ ? IVec2(target_->width(), target_->height()) : windowSize_;
}

// The clear is merely noted; a second one in a row makes the first happen.
void GlRenderer::clear(const Color& c) {
    flushClear();
    pendingClear_ = c;
}

void GlRenderer::flushClear() {
    if (!pendingClear_) return;
    // A clear that arrives here outside a tracked draw alters the window without being compared.
    if (!target_) windowTouched();
    const Color c = *pendingClear_;
    pendingClear_.reset();
    clearNow(&c);
}

// With a null colour just depth and stencil are cleared and the picture stays.
void GlRenderer::clearNow(const Color* c) {
    const GlApi& gl = *state_->gl;
    // Inside a partial redraw this limits the clear to the damaged area; otherwise it covers the
    // whole target.
    scissorTo(std::nullopt);
    // glClear obeys the depth mask, which the last batch may have left off.
    gl.DepthMask(GL_TRUE);
    gl.ClearDepthf(1.f);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (c) {
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The target holds premultiplied colours, so the clear colour is multiplied as well.
        gl.ClearColor(c->r * c->a, c->g * c->a, c->b * c->a, c->a);
        bits |= GL_COLOR_BUFFER_BIT;
        ++stats_.clears;
    }
    gl.Clear(bits);
}

// True when the batch is one opaque, unclipped rectangle covering the whole target, drawn first: what was
// cleared under it would never show.
bool GlRenderer::coversTarget(const DrawList& list, const RenderView& view, const Batch& b, IVec2 size) {
    const Material& m = *b.material;
    // Six indices are the two triangles of a rectangle. Additive blending would let the old
    // picture shine through, and a depth test could reject pixels.
    if (b.indexCount != 6 || m.shader != kSpriteShader || m.blend == BlendMode::Additive || m.depthTest) return false;
    if (!view.viewport.empty() && !(view.viewport == PixelRect{0, 0, size.x, size.y})) return false;
    if (b.clip && !(b.clip->x <= 0 && b.clip->y <= 0 && b.clip->x + b.clip->width >= size.x &&
                    b.clip->y + b.clip->height >= size.y))
        return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const auto& idx = list.indices();
    const auto& verts = list.vertices();
    for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
        const Vertex& v = verts[idx[i]];
        if (v.color.a != 255) return false;
        const Vec4 c = view.viewProjection * Vec4(v.position, 1.f);
        if (c.w <= 0) return false;
        const float x = c.x / c.w, y = c.y / c.w;
        // An axis-aligned rectangle: every corner sits on the bounding box's corners.
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Needs a second pass, because the bounding box is complete only after the first.
    for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
        const Vec4 c = view.viewProjection * Vec4(verts[idx[i]].position, 1.f);
        const float x = c.x / c.w, y = c.y / c.w;
        const float eps = 1e-4f;
        if ((std::fabs(x - x0) > eps && std::fabs(x - x1) > eps) || (std::fabs(y - y0) > eps && std::fabs(y - y1) > eps))
            return false;
    }
    // Within a quarter pixel of the edges: every pixel centre is still covered.
    const float ex = 0.5f / float(std::max(size.x, 1)), ey = 0.5f / float(std::max(size.y, 1));
    // At a width of 800, ex is 0.000625; the 2 units across the target span 800 pixels, so that is
    // 0.25 of a pixel.
    if (!(x0 <= -1.f + ex && y0 <= -1.f + ey && x1 >= 1.f - ex && y1 >= 1.f - ey)) return false;
    // The texture must be opaque too; binding it now uploads it a little earlier than it would be anyway.
    const OpacityMap* texels = applyTexture(m.texture);
    // Null comes back for a render target's texture, whose alpha is not known; it then does not
    // count as covering.
    return texels && texels->allOpaque();
}

// Returns a copy of the first batch whose triangles leave out what later opaque rectangles paint
// over, or nothing when no cut is worth making. The result refers to cutVertices_ and cutIndices_,
// so it has to be drawn from those. Call it only for a list whose first batch passed coversTarget.
std::optional<Batch> GlRenderer::cutCover(const DrawList& list, const RenderView& view, IVec2 size) {
    const auto& batches = list.batches();
    if (batches[0].material->depthWrite) return std::nullopt; // its depth would be missing in the holes
    const PixelRect all{0, 0, size.x, size.y};
    holes_.clear();
    // Stops at the end of the first view, as the rectangles are projected with that view's matrix.
    for (std::size_t i = 1; i < batches.size() && batches[i].view == 0; ++i) {
        const Batch& b = batches[i];
        const Material& m = *b.material;
        // Only the built-in shader is sure to paint every pixel of its triangles (another may discard).
        if (m.shader != kSpriteShader || m.depthTest) continue;
        if (m.blend == BlendMode::Alpha)
            splitBlendRuns(list.vertices(), list.indices(), b, applyTexture(m.texture),
                           m.texture && m.texture->wrap == WrapMode::Repeat, runs_);
        else if (m.blend == BlendMode::Opaque)
            runs_.assign(1, {b.firstIndex, b.indexCount, false});
        else
            continue;
        // Opaque runs are tried six indices at a time as possible rectangles: a run of 12 is
        // tested at offsets 0 and 6.
        for (const DrawRun& run : runs_) {
            if (run.blend) continue;
            for (std::uint32_t k = 0; k + 6 <= run.indexCount; k += 6)
                if (auto px = coveredPixels(list, run.firstIndex + k, 6, view.viewProjection, all, b.clip))
                    holes_.push_back(*px);
        }
    }
    // The largest few are most of the saving; many small ones would only make a fine grid of pieces.
    constexpr std::size_t kMaxHoles = 16;
    constexpr long kMinHoleArea = 32 * 32;
    std::erase_if(holes_, [](const PixelRect& r) { return long(r.width) * r.height < kMinHoleArea; });
    if (holes_.size() > kMaxHoles) {
        std::partial_sort(holes_.begin(), holes_.begin() + kMaxHoles, holes_.end(), [](const PixelRect& a, const PixelRect& b) {
            return long(a.width) * a.height > long(b.width) * b.height;
        });
        holes_.resize(kMaxHoles);
    }
    if (holes_.empty()) return std::nullopt;
    // The list itself stays as it is. The originals come first in the copies, so the index ranges
    // of the other batches still hold.
    cutVertices_.assign(list.vertices().begin(), list.vertices().end());
    cutIndices_.assign(list.indices().begin(), list.indices().end());
    const std::uint32_t added = cutHoles(list, batches[0], view.viewProjection, all, holes_, cutVertices_, cutIndices_);
    if (!added) return std::nullopt;
    Batch cut = batches[0];
    // The new triangles start behind the original indices: with 600 of those and 24 added, the
    // batch covers 600 to 623.
    cut.firstIndex = static_cast<std::uint32_t>(list.indices().size());
    cut.indexCount = added;
    return cut;
}

// Binds the texture, uploading it when needed, and returns which of its texels are opaque, or null
// when that is unknown. It binds to the active unit, which drawList sets beforehand.
const OpacityMap* GlRenderer::applyTexture(const TexturePtr& texture) {
    State& s = *state_;
    const GlApi& gl = *s.gl;
    // An empty image with a slot of this renderer is a render target's colour: its pixels exist on
    // the GPU alone, so it must not fall back to white.
    if (!texture || (texture->image().empty() && texture->gpu().owner != s.owner)) {
        gl.BindTexture(GL_TEXTURE_2D, s.white);
        return &whiteTexels();
    }
    Texture::GpuSlot& slot = texture->gpu();
    State::TexEntry* entry = nullptr;
    if (slot.owner == s.owner) {
        auto it = s.textures.find(slot.id);
        // The name by itself proves nothing, as GL reuses names; the entry must also belong to
        // this very texture.
        if (it != s.textures.end() && it->second.texture.lock() == texture) entry = &it->second;
    }
    const Image& img = texture->image();
    if (!entry) {
        GLuint id = 0;
        gl.GenTextures(1, &id);
        entry = &s.textures[id];
        entry->texture = texture;
        // The placeholder version makes the check below see a difference and upload the picture.
        slot = {id, ~0ull, s.owner};
        gl.BindTexture(GL_TEXTURE_2D, id);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(texture->filter));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(texture->filter));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(texture->wrap));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(texture->wrap));
        entry->filter = texture->filter;
        entry->wrap = texture->wrap;
    } else {
        gl.BindTexture(GL_TEXTURE_2D, slot.id);
    }
    if (slot.version != texture->version() && !entry->external) {
        premultiply(img, scratch_);
        // Built together with the upload so that the map describes the pixels the GPU really has.
        entry->texels.build(img);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
        slot.version = texture->version();
        ++stats_.textureUploads;
    }
    // Filter and wrap can change on a texture without a new version, so they are compared on their
    // own.
    if (entry->filter != texture->filter) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(texture->filter));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(texture->filter));
        entry->filter = texture->filter;
    }
    if (entry->wrap != texture->wrap) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(texture->wrap));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(texture->wrap));
        entry->wrap = texture->wrap;
    }
    return entry->external ? nullptr : &entry->texels;
}

// A batch's own clip comes first, then the damaged area, then no scissor. The damaged area
// concerns the window alone, so targets ignore it.
void GlRenderer::scissorTo(const std::optional<PixelRect>& clip) {
    if (clip) return applyScissor(*clip);
    if (scissor_ && !target_) return applyScissor(*scissor_);
    state_->gl->Disable(GL_SCISSOR_TEST);
}

void GlRenderer::applyScissor(const PixelRect& rect) {
    const GlApi& gl = *state_->gl;
    const PixelRect r = scissor_ && !target_ ? intersect(rect, *scissor_) : rect;
    // Targets are stored top row first, so rectangles are flipped: at height 100, one with y 10
    // and height 20 starts at 70.
    const int y = target_ ? target_->height() - (r.y + r.height) : r.y;
    gl.Enable(GL_SCISSOR_TEST);
    // A negative width or height would be a GL error and leave the old scissor in place.
    gl.Scissor(r.x, y, std::max(r.width, 0), std::max(r.height, 0));
}

void GlRenderer::useView(const RenderView& view, std::uint32_t program) {
    const GlApi& gl = *state_->gl;
    const State::Program& p = state_->programs[program];
    Mat4 m = view.viewProjection;
    // Flips the picture to match the flipped scissor and viewport; one without the others would
    // put clips in the wrong place.
    if (target_) m = glm::scale(Mat4(1.f), Vec3(1, -1, 1)) * m; // keep targets top-row-first
    // Uniforms are set on the program in use, so this has to come before the matrix.
    gl.UseProgram(p.id);
    if (p.viewProj >= 0) gl.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, &m[0][0]);
}

void GlRenderer::draw(DrawList& list) {
    if (!ok_) return;
    if (!list.finished()) list.finish();
    if (tracking_ == DamageTracking::Off || target_) return drawList(list);
    if (windowListDrawn_) {
        // A second list this frame is drawn whole over the first; the next frame cannot know what it left.
        windowTouched();
        return drawList(list);
    }
    windowListDrawn_ = true;
    // update remembers the list it is given, so it runs for just the first window list of a frame.
    // It gets the pending clear as well, because another clear colour changes the whole window.
    const PixelRect area = redrawArea(damage_.update(list, pendingClear_, windowSize_));
    stats_.damagedPixels += std::uint64_t(std::max(area.width, 0)) * std::uint64_t(std::max(area.height, 0));
    if (area.empty()) {
        // The window already shows this clear with the list over it, so running it would wipe the
        // picture.
        pendingClear_.reset();
        ++stats_.drawLists;
        ++stats_.unchangedFrames;
        return;
    }
    // Left unset when everything is redrawn, which saves the scissor and the bounds test for each
    // batch.
    if (!(area == PixelRect{0, 0, windowSize_.x, windowSize_.y})) scissor_ = area;
    inTrackedDraw_ = true;
    drawList(list);
    inTrackedDraw_ = false;
    scissor_.reset();
}

void GlRenderer::drawList(DrawList& list) {
    ++stats_.drawLists;
    State& s = *state_;
    const GlApi& gl = *s.gl;
    if (list.batches().empty() && list.views().empty()) return flushClear();

    const IVec2 size = targetSize();
    const RenderView defaultView;
    const auto& views = list.views();
    // A list without views still takes one round, with the default view.
    const std::size_t viewCount = std::max<std::size_t>(views.size(), 1);
    std::size_t bi = 0;
    const auto& batches = list.batches();
    const RenderView& first = views.empty() ? defaultView : views[0];
    gl.ActiveTexture(GL_TEXTURE0);
    const bool firstCovers = !batches.empty() && batches[0].view == 0 && coversTarget(list, first, batches[0], size);
    // A first picture covering the target loses what later opaque rectangles paint over.
    const std::optional<Batch> cutFirst = firstCovers ? cutCover(list, first, size) : std::nullopt;
    // The cut arrays contain the originals too, so all batches draw from the same buffers.
    const std::span<const Vertex> vertices = cutFirst ? std::span<const Vertex>(cutVertices_) : list.vertices();
    const std::span<const std::uint32_t> indices = cutFirst ? std::span<const std::uint32_t>(cutIndices_) : list.indices();

    gl.BindVertexArray(s.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                  GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                  indices.data(), GL_STREAM_DRAW);

    if (pendingClear_) {
        // The waiting clear is dropped when the first view clears the whole target itself or the
        // first picture hides it. Depth and stencil were part of that clear, so they are still
        // reset unless the view clears depth.
        const bool ownClear = first.clearColor && (first.viewport.empty() || first.viewport == PixelRect{0, 0, size.x, size.y});
        if (ownClear || firstCovers) {
            pendingClear_.reset();
            if (!first.clearDepth) clearNow(nullptr); // the view clears depth itself otherwise
        } else {
            flushClear();
        }
    }
    // bi runs on from view to view, so batches have to be in ascending order of view; one out of
    // order would end the drawing there.
    for (std::uint32_t vi = 0; vi < viewCount; ++vi) {
        const RenderView& view = views.empty() ? defaultView : views[vi];
        const PixelRect vp = view.viewport.empty() ? PixelRect{0, 0, size.x, size.y} : view.viewport;
        gl.Viewport(vp.x, target_ ? size.y - (vp.y + vp.height) : vp.y, vp.width, vp.height);
        if (view.clearColor || view.clearDepth) {
            // glClear ignores the viewport and obeys the scissor, so this is what keeps the clear
            // inside the view.
            applyScissor(vp);
            GLbitfield bits = 0;
            if (view.clearColor) {
                const Color& c = *view.clearColor;
                gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                gl.ClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            if (view.clearDepth) {
                gl.DepthMask(GL_TRUE);
                gl.ClearDepthf(1.f);
                bits |= GL_DEPTH_BUFFER_BIT;
            }
            gl.Clear(bits);
            if (view.clearColor) ++stats_.clears;
        }
        // No program has this number, so the first batch of each view sets the matrix anew.
        std::uint32_t currentProgram = ~0u;
        for (; bi < batches.size() && batches[bi].view == vi; ++bi) {
            // Redrawing a part: a batch wholly outside it would paint nothing.
            if (scissor_ && !target_ && bi < damage_.batchBounds().size() &&
                intersect(damage_.batchBounds()[bi], *scissor_).empty())
                continue;
            const Batch& b = bi == 0 && cutFirst ? *cutFirst : batches[bi];
            const Material& m = *b.material;
            // An unknown shader id, or one whose program is missing, falls back to the sprite
            // shader.
            const std::uint32_t program =
                m.shader < s.programs.size() && s.programs[m.shader].id ? m.shader : kSpriteShader;
            if (program != currentProgram) {
                useView(view, program);
                currentProgram = program;
            }
            const State::Program& p = s.programs[program];
            if (p.params >= 0) gl.Uniform4fv(p.params, 4, &m.params.values[0][0]);
            scissorTo(b.clip);
            const OpacityMap* texels = applyTexture(m.texture);
            // Where the sprite shader blends, triangles over opaque texels under opaque tints are drawn
            // without blending and wholly transparent ones not at all: the same pixels, less fill work.
            if (m.blend == BlendMode::Alpha && program == kSpriteShader)
                splitBlendRuns(vertices, indices, b, texels, m.texture && m.texture->wrap == WrapMode::Repeat, runs_);
            else
                runs_.assign(1, {b.firstIndex, b.indexCount, m.blend != BlendMode::Opaque});
            if (m.depthTest) {
                gl.Enable(GL_DEPTH_TEST);
                gl.DepthFunc(GL_LEQUAL);
            } else {
                gl.Disable(GL_DEPTH_TEST);
            }
            gl.DepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
            // A batch may fall into several runs. They are drawn in the order of runs_, and each
            // counts as a batch in the statistics.
            for (const DrawRun& run : runs_) {
                if (!run.blend) {
                    gl.Disable(GL_BLEND);
                    ++stats_.opaqueBatches;
                } else {
                    gl.Enable(GL_BLEND);
                    if (m.blend == BlendMode::Additive) gl.BlendFunc(GL_ONE, GL_ONE);
                    else gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                }
                // With an index buffer bound, the pointer is an offset in bytes: first index 600
                // means 2400.
                gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstIndex) * sizeof(std::uint32_t)));
                ++stats_.batches;
                stats_.triangles += run.indexCount / 3;
                if (countFill_) {
                    std::optional<PixelRect> clip = b.clip;
                    // Pixels outside the damaged area are not painted, so they must not be
                    // counted.
                    if (scissor_ && !target_) clip = clip ? intersect(*clip, *scissor_) : *scissor_;
                    const Batch part{b.view, b.material, clip, run.firstIndex, run.indexCount};
                    const auto px =
                        static_cast<std::uint64_t>(std::llround(batchCoverage(list, vertices, indices, part, size)));
                    (run.blend ? stats_.blendedPixels : stats_.opaquePixels) += px;
                }
            }
        }
    }
    // Leaves the state setTarget would give, so that a partial clip or viewport does not affect
    // what comes next.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, size.x, size.y);
}

// Returns the current target top row first with straight alpha, undoing the premultiplication.
Image GlRenderer::readPixels() {
    flushClear();
    const IVec2 size = targetSize();
    if (size.x <= 0 || size.y <= 0) return {};
    Image img(size.x, size.y);
    state_->gl->ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    if (!target_) { // the window's framebuffer stores its bottom row first
        std::vector<std::uint8_t> tmp(row);
        for (int y = 0; y < size.y / 2; ++y) {
            std::uint8_t* a = img.pixels.data() + y * row;
            std::uint8_t* b = img.pixels.data() + (size.y - 1 - y) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
    }
    // Alpha 0 would divide by zero and 255 needs no change. Rounding loses a little: 200 at alpha
    // 128 was stored as 100 and comes back as 199. The limit of 255 catches colours brighter than
    // their alpha, as additive blending can produce.
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        const unsigned a = img.pixels[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c)
            img.pixels[i + c] = static_cast<std::uint8_t>(std::min(255u, (img.pixels[i + c] * 255u + a / 2) / a));
    }
    return img;
}

void GlRenderer::present() {
    flushClear();
    if (tracking_ != DamageTracking::Off) {
        const GlApi& gl = *state_->gl;
        if (keep_ == Keep::Picture && picture_) {
            // A blit obeys the scissor, so a leftover one would cut the copy.
            gl.Disable(GL_SCISSOR_TEST);
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, windowFramebuffer());
            gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            gl.BlitFramebuffer(0, 0, picture_->width(), picture_->height(), 0, 0, windowSize_.x, windowSize_.y,
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // The window (its kept picture) is the target again, as after beginFrame.
            target_ = nullptr;
            gl.BindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
        }
        if (keep_ == Keep::Aged) {
            // A frame shown without its list leaves its buffer as it was: count it as changed all over.
            if (!windowListDrawn_) frameChange_ = {0, 0, windowSize_.x, windowSize_.y};
            // Newest first, as redrawArea expects. Four entries are enough for back buffers up to
            // five swaps old.
            changeHistory_.insert(changeHistory_.begin(), frameChange_);
            if (changeHistory_.size() > 4) changeHistory_.pop_back();
        }
    }
    // Cleared after it went into the history, so the next frame starts with no change.
    frameChange_ = {};
    windowListDrawn_ = false;
    window_.swap();
    ++stats_.frames;
    collectGarbage();
}

// Ends a frame that is not shown. frameChange_ is kept, so its changes still count towards the
// next frame that is swapped.
void GlRenderer::endFrame() {
    windowListDrawn_ = false;
    flushClear();
    state_->gl->Flush();
    collectGarbage();
}

// Waits until the GPU has carried out everything issued so far, unlike the flush in endFrame.
void GlRenderer::finish() {
    flushClear();
    state_->gl->Finish();
}

void GlRenderer::collectGarbage() {
    State& s = *state_;
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        // Colour textures of targets are left alone; release deletes them with their framebuffer.
        if (!it->second.external && it->second.texture.expired()) {
            s.gl->DeleteTextures(1, &it->first);
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns null when the size is outside the limits of the GPU or the framebuffer is not complete.
// Its contents are undefined until something is drawn or cleared.
RenderTargetPtr GlRenderer::createRenderTarget(int width, int height) {
    State& s = *state_;
    const GlApi& gl = *s.gl;
    GLint maxSize = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width < 1 || height < 1 || width > maxSize || height > maxSize) {
        SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "render target %dx%d not possible (limit %d)", width, height, maxSize);
        return nullptr;
    }
    auto t = std::make_shared<GlTarget>(width, height);
    t->state = state_;
    gl.GenTextures(1, &t->color);
    gl.BindTexture(GL_TEXTURE_2D, t->color);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const TexturePtr& tex = t->texture();
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(tex->filter));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(tex->filter));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(tex->wrap));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(tex->wrap));
    gl.GenRenderbuffers(1, &t->depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, t->depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.GenFramebuffers(1, &t->fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depth);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    State::TexEntry& e = s.textures[t->color];
    // Registered before the status is checked, so a failed target is taken apart by the same
    // release as a finished one.
    e = {tex, true, OpacityMap{}, tex->filter, tex->wrap};
    // Filling the slot is what makes applyTexture bind this texture instead of the white one.
    tex->gpu() = {t->color, tex->version(), s.owner};
    s.targets.insert(t.get());
    // Restore whatever was bound.
    setTarget(target_);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "render target %dx%d incomplete (0x%x)", width, height, status);
        return nullptr; // releases its GL objects
    }
    return t;
}

// A shader that fails to build yields the sprite shader's id, so materials using it still draw.
ShaderId GlRenderer::createShader(const ShaderSource& source) {
    State::Program p = link(*state_->gl, source);
    if (!p.id) return kSpriteShader;
    state_->programs.push_back(p);
    return static_cast<ShaderId>(state_->programs.size() - 1);
}

} // namespace lt
