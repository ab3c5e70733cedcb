/*
 * Turns an object's mesh into world-space triangles and hands them to a camera's draw list.
 * recordWorld() calls prepare() before anything else reads the cached copy, because both the
 * culling test and the sort centre use the box that prepare() computes. One cached copy serves
 * every camera, so a second camera in the same frame costs only a comparison and a cull.
 */
#include "engine/world3d/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/world3d/RenderSettings.h"

namespace lt {
namespace {

// True when the box lies wholly beyond one side of the view (a box reaching behind a perspective
// camera is left to the clipper).
bool boxOutside(const Mat4& vp, Vec3 lo, Vec3 hi) {
    int out[4] = {0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const Vec3 p(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const Vec4 c = vp * Vec4(p, 1.f);
        // Comparing with plus or minus w means nothing at w <= 0, so a single such corner makes
        // the box count as visible.
        if (c.w <= 0) return false;
        out[0] += c.x < -c.w;
        out[1] += c.x > c.w;
        out[2] += c.y < -c.w;
        out[3] += c.y > c.w;
    }
    // All eight corners must fail the same side: a box with four corners left of the view and four
    // right of it spans the view.
    return out[0] == 8 || out[1] == 8 || out[2] == 8 || out[3] == 8;
}

} // namespace

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("color", &MeshRenderer::color).field("texture", &MeshRenderer::texture).field("lit", &MeshRenderer::lit);
    t.field("sortingLayer", &MeshRenderer::sortingLayer).field("sortingOrder", &MeshRenderer::sortingOrder);
}

void MeshRenderer::onEnable() {
    if (auto* r = engine().service<SceneRenderer>()) r->addRenderable(this);
}
void MeshRenderer::onDisable() {
    if (auto* r = engine().service<SceneRenderer>()) r->removeRenderable(this);
}

bool MeshRenderer::prepare() {
    MeshFilter* filter = object().getComponent<MeshFilter>();
    const MeshPtr& mesh = filter ? filter->mesh() : mesh_;
    if (!filter || !mesh || !mesh->valid() || mesh->indices.empty()) {
        // Forgetting the mesh makes the cache test below fail when the same mesh returns, so the
        // emptied copy is rebuilt.
        mesh_.reset();
        world_.clear();
        return false;
    }
    const unsigned long long rev = transform().revision();
    if (mesh == mesh_ && mesh->version() == meshVersion_ && rev == revision_ && color == builtColor_) return true;
    mesh_ = mesh;
    meshVersion_ = mesh->version();
    revision_ = rev;
    builtColor_ = color;
    const Mat4& m = transform().localToWorld();
    // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const Rgba8 tint = Rgba8::from(color);
    const std::size_t n = mesh->positions.size();
    world_.vertices.resize(n);
    world_.indices.assign(mesh->indices.begin(), mesh->indices.end());
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = world_.vertices[i];
        v.position = Vec3(m * Vec4(mesh->positions[i], 1.f));
        const Vec3 nw = normalMatrix * mesh->normals[i];
        const float len = glm::length(nw);
        // A normal of zero length fails the test and becomes straight up, which avoids dividing by
        // zero.
        v.uv1 = Vec4(len > 0 ? nw / len : Vec3(0, 1, 0), 0);
        v.uv = mesh->uvs[i];
        v.color = tint;
        // The first vertex seeds the box, so bounds left from an earlier build cannot widen it.
        min_ = i ? glm::min(min_, v.position) : v.position;
        max_ = i ? glm::max(max_, v.position) : v.position;
    }
    return true;
}

bool MeshRenderer::recordWorld(const WorldDrawContext& ctx) {
    if (!alive() || !isActiveAndEnabled() || !ctx.camera.seesLayer(object().layer())) return false;
    if (!prepare() || boxOutside(ctx.view.viewProjection, min_, max_)) return false;
    Material mat;
    mat.texture = texture;
    mat.depthTest = true;
    mat.depthWrite = color.a >= 1.f;
    if (lit) {
        RenderSettings& settings = RenderSettings::of(engine());
        mat.shader = settings.litShader(ctx.renderer);
        mat.params = settings.litParams();
    }
    ctx.list.addMesh(mat, ctx.sortKey(sortingLayer, sortingOrder, (min_ + max_) * 0.5f), world_);
    return true;
}

} // namespace lt
