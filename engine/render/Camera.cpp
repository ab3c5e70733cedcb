/*
 * Maps points between the world, the camera's viewport and target pixels. The forward path
 * multiplies by view() and projection(), divides by w and spreads the result over pixelRect();
 * screenToWorld() undoes those steps by hand, from pixels to eye space to world. Both directions
 * share pixelRect() and aspect(), which keeps them inverse to each other.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace lt {

PixelRect Camera::pixelRect(IVec2 t) const {
    const float x0 = std::clamp(viewportRect.x, 0.f, 1.f), y0 = std::clamp(viewportRect.y, 0.f, 1.f);
    const float x1 = std::clamp(viewportRect.x + viewportRect.width, 0.f, 1.f);
    const float y1 = std::clamp(viewportRect.y + viewportRect.height, 0.f, 1.f);
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: halves of a 101
    // pixel target become 51 and 50 wide.
    const int px0 = int(std::lround(x0 * t.x)), py0 = int(std::lround(y0 * t.y));
    return {px0, py0, int(std::lround(x1 * t.x)) - px0, int(std::lround(y1 * t.y)) - py0};
}

float Camera::aspect(IVec2 t) const {
    const PixelRect r = pixelRect(t);
    return r.empty() ? 1.f : float(r.width) / float(r.height);
}

Mat4 Camera::view() const {
    // Inverse of the camera's placement, then z mirrored: our forward is +z, GL's eye looks down -z.
    const Mat4 world = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projection(float aspectRatio) const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspectRatio;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClip, farClip);
}

RenderView Camera::renderView(IVec2 t) const {
    RenderView v;
    v.viewProjection = viewProjection(t);
    v.viewport = pixelRect(t);
    return v;
}

Vec3 Camera::worldToViewport(const Vec3& world, IVec2 t) const {
    const Vec4 eye = view() * Vec4(world, 1.f);
    const Vec4 clip = projection(aspect(t)) * eye;
    // In perspective w is the distance in front of the camera, so it reaches zero on the camera's
    // own plane.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

Vec3 Camera::worldToScreen(const Vec3& world, IVec2 t) const {
    const Vec3 v = worldToViewport(world, t);
    const PixelRect r = pixelRect(t);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToWorld(const Vec3& screen, IVec2 t) const {
    const PixelRect r = pixelRect(t);
    if (r.empty()) return position;
    const float nx = (screen.x - r.x) / r.width * 2 - 1, ny = (screen.y - r.y) / r.height * 2 - 1;
    Vec3 eye;
    if (orthographic) {
        eye = {nx * orthographicSize * aspect(t), ny * orthographicSize, -screen.z};
    } else {
        // Half the view's height grows with distance: at 90 degrees and z = 10 it is 10, so ny =
        // 0.5 lies 5 units up.
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        eye = {nx * tanHalf * aspect(t) * screen.z, ny * tanHalf * screen.z, -screen.z};
    }
    return Vec3(glm::inverse(view()) * Vec4(eye, 1.f));
}

Ray Camera::screenPointToRay(Vec2 screen, IVec2 t) const {
    if (orthographic) {
        const Vec3 o = screenToWorld({screen, 0.f}, t);
        return {o, glm::normalize(forward())};
    }
    // Needs a nearClip above zero, because the direction runs from position to this point.
    const Vec3 nearPoint = screenToWorld({screen, nearClip}, t);
    return {nearPoint, glm::normalize(nearPoint - position)};
}

} // namespace lt
