/*
 * Copies a finished draw list into next_, compares it with last_ and grows damage_ into one
 * rectangle around what differs. update runs the steps: view clears first, then batches paired by
 * sameState, whose triangles compareBatches matches; triangleBounds turns a mismatch into pixels.
 * The comparison helpers look up their first record in last_ and their second in next_, so the
 * arguments cannot be swapped. At the end the two frames change places, which makes the list just
 * seen the reference for the next call.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lt {

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle must not lend its origin: an empty one at 0,0 joined by plain min and max
    // with {50, 50, 10, 10} would give {0, 0, 60, 60}.
    if (a.empty()) return b.empty() ? PixelRect{} : b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely touch share no pixel: {0, 0, 10, 10} and {10, 0, 5, 5} give x0 = x1 =
    // 10 and so an empty result.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

bool sameView(const RenderView& a, const RenderView& b) {
    return a.viewProjection == b.viewProjection && a.viewport == b.viewport && a.clearColor == b.clearColor &&
           a.clearDepth == b.clearDepth;
}

const RenderView& viewOf(const std::vector<RenderView>& views, std::uint32_t index) {
    static const RenderView identity;
    // A list without views is drawn under a default one. Otherwise the index has to be within the
    // vector; it is not checked here.
    return views.empty() ? identity : views[index];
}

PixelRect viewportOf(const RenderView& v, IVec2 size) {
    const PixelRect all{0, 0, size.x, size.y};
    return v.viewport.empty() ? all : intersect(v.viewport, all);
}

bool clears(const RenderView& v) { return v.clearColor || v.clearDepth; }

} // namespace

// Takes full copies, because the comparison happens one update later, when the list may hold
// something else. assign and resize reuse the storage of the frame recorded two updates ago.
void FrameDamage::record(const DrawList& list, const std::optional<Color>& clear, IVec2 size, Frame& out) const {
    out.size = size;
    out.clear = clear;
    out.views.assign(list.views().begin(), list.views().end());
    out.vertices.assign(list.vertices().begin(), list.vertices().end());
    out.indices.assign(list.indices().begin(), list.indices().end());
    out.batches.resize(list.batches().size());
    for (std::size_t i = 0; i < list.batches().size(); ++i) {
        const Batch& b = list.batches()[i];
        BatchRecord& r = out.batches[i];
        r.view = b.view;
        r.material = *b.material;
        // A strong reference here would keep the texture alive for as long as the frame is
        // remembered. It also leaves the texture out of the material comparison in sameState,
        // which checks it separately.
        r.material.texture.reset();
        const TexturePtr& t = b.material->texture;
        r.texture = t;
        // An expired weak pointer looks the same for a batch that had no texture and for one whose
        // texture has died; this flag keeps the two apart.
        r.textured = t != nullptr;
        r.generation = t ? t->generation() : 0;
        r.filter = t ? t->filter : FilterMode::Bilinear;
        r.wrap = t ? t->wrap : WrapMode::Clamp;
        r.clip = b.clip;
        r.firstIndex = b.firstIndex;
        r.indexCount = b.indexCount;
    }
}

bool FrameDamage::sameState(const BatchRecord& a, const BatchRecord& b) const {
    if (a.view != b.view || !(a.material == b.material) || a.clip != b.clip || a.textured != b.textured) return false;
    // Views are compared by content because a moved camera shifts triangles whose vertices are
    // unchanged, and the view loop in update does not look at the matrix.
    if (!sameView(viewOf(last_.views, a.view), viewOf(next_.views, b.view))) return false;
    if (!a.textured) return true;
    // The same texture object (a new one made where a freed one lived is another), showing the same pixels.
    const bool sameObject = !a.texture.owner_before(b.texture) && !b.texture.owner_before(a.texture) && !a.texture.expired();
    return sameObject && a.generation == b.generation && a.filter == b.filter && a.wrap == b.wrap;
}

bool FrameDamage::sameTriangle(const BatchRecord& a, std::uint32_t ta, const BatchRecord& b, std::uint32_t tb) const {
    for (std::uint32_t k = 0; k < 3; ++k) {
        // Vertices are reached through the indices, so triangles still match when earlier geometry
        // has shifted their numbering. The bytewise test is stricter than ==: 0.0 against -0.0
        // counts as a change, which costs some redrawing but misses nothing.
        const Vertex& va = last_.vertices[last_.indices[a.firstIndex + ta * 3 + k]];
        const Vertex& vb = next_.vertices[next_.indices[b.firstIndex + tb * 3 + k]];
        if (std::memcmp(&va, &vb, sizeof(Vertex)) != 0) return false;
    }
    return true;
}

PixelRect FrameDamage::triangleBounds(const Frame& f, const BatchRecord& b, std::uint32_t triangle) const {
    const RenderView& view = viewOf(f.views, b.view);
    PixelRect area = viewportOf(view, f.size);
    if (b.clip) area = intersect(area, *b.clip);
    if (area.empty()) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::uint32_t k = 0; k < 3; ++k) {
        const Vertex& v = f.vertices[f.indices[b.firstIndex + triangle * 3 + k]];
        const Vec4 c = view.viewProjection * Vec4(v.position, 1.f);
        // Reaching behind a perspective camera or not a number: anywhere in its part of the target.
        if (!(c.w > 1e-6f) || !std::isfinite(c.x) || !std::isfinite(c.y)) return area;
        const float x = c.x / c.w, y = c.y / c.w;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // The uncropped viewport is used here, unlike in area, because the projection spreads over all
    // of it even where it hangs outside the target.
    const PixelRect port = view.viewport.empty() ? PixelRect{0, 0, f.size.x, f.size.y} : view.viewport;
    // To whole pixels, a pixel wider on each side for filtering and rounding at the edges.
    const auto px = [&](float ndc, int origin, int extent) { return float(origin) + (ndc + 1.f) * 0.5f * float(extent); };
    // Converting a float beyond the range of int is undefined, so far-off corners are pulled in to
    // a million pixels first.
    const float fx0 = std::clamp(px(x0, port.x, port.width), -1e6f, 1e6f), fx1 = std::clamp(px(x1, port.x, port.width), -1e6f, 1e6f);
    const float fy0 = std::clamp(px(y0, port.y, port.height), -1e6f, 1e6f), fy1 = std::clamp(px(y1, port.y, port.height), -1e6f, 1e6f);
    // A span from 10.3 to 20.2 becomes 9 to 22: floor 10 less one, ceil 21 plus one.
    const int ix0 = int(std::floor(fx0)) - 1, iy0 = int(std::floor(fy0)) - 1;
    const int ix1 = int(std::ceil(fx1)) + 1, iy1 = int(std::ceil(fy1)) + 1;
    return intersect(area, {ix0, iy0, ix1 - ix0, iy1 - iy0});
}

void FrameDamage::addBatch(const Frame& f, const BatchRecord& b, std::uint32_t fromTriangle, std::uint32_t toTriangle) {
    for (std::uint32_t t = fromTriangle; t < toTriangle; ++t) damage_ = unite(damage_, triangleBounds(f, b, t));
}

void FrameDamage::compareBatches(const BatchRecord& a, const BatchRecord& b) {
    const std::uint32_t na = a.indexCount / 3, nb = b.indexCount / 3;
    // With equal counts triangles pair up by position. Both bounds of a changed one are added: the
    // old place has to show what lay beneath it, the new place the triangle itself.
    if (na == nb) {
        for (std::uint32_t t = 0; t < na; ++t)
            if (!sameTriangle(a, t, b, t)) {
                damage_ = unite(damage_, triangleBounds(last_, a, t));
                damage_ = unite(damage_, triangleBounds(next_, b, t));
            }
        return;
    }
    // Triangles came or went (a label got longer): the matching ends stay, what lies between changed.
    std::uint32_t head = 0;
    while (head < na && head < nb && sameTriangle(a, head, b, head)) ++head;
    // The tail stops where the head ended, so no triangle is matched twice. Going from ABCD to
    // ABXCD gives head 2 and tail 2: nothing is added from the old batch and just X from the new
    // one.
    std::uint32_t tail = 0;
    while (tail < na - head && tail < nb - head && sameTriangle(a, na - 1 - tail, b, nb - 1 - tail)) ++tail;
    addBatch(last_, a, head, na - tail);
    addBatch(next_, b, head, nb - tail);
}

PixelRect FrameDamage::update(const DrawList& list, const std::optional<Color>& clear, IVec2 size) {
    // Recorded even when the whole target turns out to be damaged, since this frame is what the
    // next one is compared with.
    record(list, clear, size, next_);
    const PixelRect all{0, 0, size.x, size.y};
    damage_ = {};
    if (!valid_ || last_.size != size || last_.clear != clear) {
        damage_ = all;
    } else {
        // View clears: one that changed (or came or went) touches its part of the target, before and after.
        const std::size_t views = std::max(last_.views.size(), next_.views.size());
        for (std::size_t i = 0; i < views; ++i) {
            const RenderView* a = i < last_.views.size() ? &last_.views[i] : nullptr;
            const RenderView* b = i < next_.views.size() ? &next_.views[i] : nullptr;
            const bool same = a && b && a->viewport == b->viewport && a->clearColor == b->clearColor && a->clearDepth == b->clearDepth;
            if (same) continue;
            // A view that clears nothing paints nothing by itself; its effect on batches is judged
            // in sameState.
            if (a && clears(*a)) damage_ = unite(damage_, viewportOf(*a, size));
            if (b && clears(*b)) damage_ = unite(damage_, viewportOf(*b, size));
        }
        // Batches: the same state at the same place pair up; with a different count, the matching ends do.
        const auto& A = last_.batches;
        const auto& B = next_.batches;
        std::size_t head = 0, tail = 0;
        // Equal counts pair by position, so one changed batch in the middle does not end the
        // matching of those after it.
        if (A.size() == B.size()) {
            for (std::size_t i = 0; i < A.size(); ++i) {
                if (sameState(A[i], B[i])) {
                    compareBatches(A[i], B[i]);
                } else {
                    addBatch(last_, A[i], 0, A[i].indexCount / 3);
                    addBatch(next_, B[i], 0, B[i].indexCount / 3);
                }
            }
        } else {
            while (head < A.size() && head < B.size() && sameState(A[head], B[head])) compareBatches(A[head], B[head]), ++head;
            while (tail < A.size() - head && tail < B.size() - head &&
                   sameState(A[A.size() - 1 - tail], B[B.size() - 1 - tail])) {
                compareBatches(A[A.size() - 1 - tail], B[B.size() - 1 - tail]);
                ++tail;
            }
            // Unpaired batches count with all their triangles, the dropped ones where they were
            // and the added ones where they are now.
            for (std::size_t i = head; i < A.size() - tail; ++i) addBatch(last_, A[i], 0, A[i].indexCount / 3);
            for (std::size_t i = head; i < B.size() - tail; ++i) addBatch(next_, B[i], 0, B[i].indexCount / 3);
        }
        damage_ = intersect(damage_, all);
    }
    // Filled before the swap, while next_ is still this frame, and also when everything is
    // damaged, so the indices match the current list.
    batchBounds_.resize(next_.batches.size());
    for (std::size_t i = 0; i < next_.batches.size(); ++i) {
        PixelRect r;
        for (std::uint32_t t = 0; t < next_.batches[i].indexCount / 3; ++t) r = unite(r, triangleBounds(next_, next_.batches[i], t));
        batchBounds_[i] = r;
    }
    std::swap(last_, next_);
    valid_ = true;
    return damage_;
}

} // namespace lt
