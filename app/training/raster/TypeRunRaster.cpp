#include "app/training/raster/TypeRunRaster.h"

#include "app/training/raster/RasterAllManager.h"
#include "app/training/raster/RasterManager.h"
#include "app/training/raster/RasterNameGrammar.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace {

constexpr float kPulseMin = 20;
constexpr float kPulseRange = 150;  // half a pulse: the scale rises by this much, then falls back
constexpr float kOffsetLimit = 3;   // canvas sizes an edge may travel before the layer is put back
// Side of the rotating square in canvas widths. A 16:9 canvas has a diagonal of about 1.15 widths,
// so a centred square of 1.2 still covers the corners at every angle.
constexpr float kRotatingSideMin = 1.2f;
constexpr float kRotatingSideMax = 1.5f;

// These tests take the raw integer because data may hold values outside the enum; such a value is
// neither sliding nor rotating.
bool isSliding(std::int32_t kind) { return kind >= 0 && kind <= 3; }
bool isRotating(std::int32_t kind) {
    return kind == static_cast<std::int32_t>(SportsType::Clockwise) ||
           kind == static_cast<std::int32_t>(SportsType::InverseTime);
}

} // namespace

void TypeRunRaster::describe(lt::TypeBuilder<TypeRunRaster>& t) {
    t.field("Manager", &TypeRunRaster::Manager)
        .field("ImagePosteriors", &TypeRunRaster::ImagePosteriors)
        .field("RasterCanvas", &TypeRunRaster::RasterCanvas)
        .field("RasterRectTransform", &TypeRunRaster::RasterRectTransform)
        .field("TypeTransform", &TypeRunRaster::TypeTransform)
        .field("_textureName", &TypeRunRaster::_textureName)
        .field("_bGTypeId", &TypeRunRaster::_bGTypeId)
        .field("_bGSpeed", &TypeRunRaster::_bGSpeed)
        .field("_canvasScalerSpeed", &TypeRunRaster::_canvasScalerSpeed);
    t.method("SetColorA", &TypeRunRaster::SetColorA);
}

// Maps the grating speed to a clip speed: values up to 5 are used directly, 250 gives 1, 400 gives
// 2, and any other value, such as 30, gives 0.1.
float TypeRunRaster::AnimationSpeed(float bGSpeed) {
    if (bGSpeed <= 5) return bGSpeed;
    if (bGSpeed == 250) return 1;
    if (bGSpeed == 400) return 2;
    return 0.1f;
}

// A triangle wave between 20 and 170 that repeats every 300 / s seconds. With t = 3 and s = 10, m
// is 30, its distance from 150 is 120, and the scale is 170 - 120 = 50; the peak of 170 comes at t
// = 15.
float TypeRunRaster::PulseScale(double t, float s) {
    const double cycle = 2 * kPulseRange;
    double m = std::fmod(t * double(s), cycle);
    if (m < 0) m += cycle; // floor-division remainder: always in [0, 300)
    return float(double(kPulseMin + kPulseRange) - std::abs(m - kPulseRange));
}

// A bad index and an empty handle both give null, so callers need a single check.
lt::RectTransform* TypeRunRaster::layer(int index) const {
    if (index < 0 || std::size_t(index) >= TypeTransform.size()) return nullptr;
    return TypeTransform[std::size_t(index)].get();
}

// A negative child selects the image on the layer itself, as the sliding layer uses; otherwise the
// image is looked up on that child.
lt::UiImage* TypeRunRaster::layerImage(int index, int child) const {
    lt::RectTransform* l = layer(index);
    if (!l) return nullptr;
    if (child < 0) return l->object().getComponent<lt::UiImage>();
    if (std::size_t(child) >= l->object().childCount()) return nullptr;
    return l->object().child(std::size_t(child))->getComponent<lt::UiImage>();
}

lt::Vec2 TypeRunRaster::CanvasSize() const {
    if (lt::RectTransform* r = RasterRectTransform.get()) {
        const lt::Rect rect = r->rect();
        if (rect.width > 0 && rect.height > 0) return {rect.width, rect.height};
    }
    // Before the first layout the canvas has not been placed yet: derive its size as the layout will.
    const lt::Vec2 screen(float(engine().screen().width), float(engine().screen().height));
    const lt::Resolution ref = engine().screen().reference;
    const float scale = RasterCanvas ? RasterCanvas->computeScale(screen, lt::Vec2(float(ref.width), float(ref.height))) : 1.f;
    return screen / scale;
}

void TypeRunRaster::setTileScale(float scale) {
    if (RasterCanvas) RasterCanvas->referencePixelsPerUnit = scale;
}

void TypeRunRaster::fetch(lt::UiImage* image, const std::string& name) {
    if (!image) {
        lt::logger().warning("光栅图层缺少图片:" + name);
        return;
    }
    if (RasterManager* m = Manager.get()) m->RasterAssetBundleRequest(image, name);
}

// A null argument restarts the grating from the values already stored.
void TypeRunRaster::InitSet(const OldRaster* oldRaster) {
    if (oldRaster) {
        _bGTypeId = static_cast<std::int32_t>(oldRaster->Type);
        _textureName = oldRaster->RasterName;
        _bGSpeed = oldRaster->Speed;
    }
    StartInit();
}

void TypeRunRaster::SetColorA(float a) {
    for (auto& image : ImagePosteriors)
        if (image) image->color.a = a;
}

void TypeRunRaster::StartInit() {
    // The flags of the previous run must go first: a leftover _isPictureswitch would keep update()
    // pulsing the scale and never let the new grating move.
    _isPictureswitch = false;
    _isBGTypeId = false;
    _trageRect = {};
    _switchAnimator = {};
    // Every layer is hidden here and only the claiming step shows its own again, so a name that
    // selects nothing leaves them all hidden.
    object().setActive(true);
    for (auto& l : TypeTransform)
        if (l) l->object().setActive(false);

    OldRaster raster;
    raster.RasterName = _textureName;
    raster.Type = static_cast<SportsType>(_bGTypeId);
    raster.Speed = _bGSpeed;
    parsed_ = RasterAllManager::GetInstance()->ParsePictureName(raster);

    // The order matters: a picture switch can come with a sliding or rotating kind and must be
    // caught first. IsUDLR also applies the tile scale before it tests the kind, so rotating
    // gratings depend on it having run.
    if (!IsSwitch() && !IsUDLR()) IsForwardReverse();
}

bool TypeRunRaster::IsSwitch() {
    if (parsed_.Switch == PictureSwitchGrade::None) return false;
    _trageRect = TypeTransform.size() > kPictureSwitchLayer ? TypeTransform[kPictureSwitchLayer] : lt::Handle<lt::RectTransform>{};
    // An easy switch has a fixed tile scale and no pulse. The other two grades carry no tile
    // scale, and update() pulses it at speed 10 or 20 instead.
    _isPictureswitch = parsed_.IsPictureswitch;
    _canvasScalerSpeed = parsed_.CanvasScalerSpeed;
    if (parsed_.TileScale) setTileScale(*parsed_.TileScale);
    // An outer-glow-ball switch without its overlay entry shows nothing rather than half a switch.
    if (!parsed_.MissingOverlay) PlayPictureSwitch(parsed_.PictureName);
    // The name counts as handled even when nothing is shown, so no motion kind picks it up
    // afterwards.
    return true;
}

void TypeRunRaster::IsGrade() {
    if (parsed_.TileScale) setTileScale(*parsed_.TileScale);
}

bool TypeRunRaster::IsUDLR() {
    IsGrade();
    if (!isSliding(_bGTypeId)) return false;
    lt::RectTransform* l = layer(kSlidingLayer);
    // Without the layer the kind is still claimed, and nothing plays.
    if (!l) return true;
    _isBGTypeId = true;
    _trageRect = lt::Handle<lt::RectTransform>(l);
    l->object().setActive(true);
    fetch(layerImage(kSlidingLayer, -1), parsed_.PictureName);
    // An earlier run may have left an edge displaced by slide(), so both offsets return to zero
    // before the motion starts.
    l->setOffsetMin({0, 0});
    l->setOffsetMax({0, 0});
    // Tiles start at the layer's lower-left corner; mirroring puts that corner on the edge the stripes
    // move toward, so the pattern travels with the moving edge.
    lt::Vec3 mirror{1, 1, 1};
    if (_bGTypeId == static_cast<std::int32_t>(SportsType::Up)) mirror = {1, -1, 1};
    if (_bGTypeId == static_cast<std::int32_t>(SportsType::Right)) mirror = {-1, 1, 1};
    l->transform().setLocalScale(mirror);
    return true;
}

bool TypeRunRaster::IsForwardReverse() {
    if (!isRotating(_bGTypeId)) return false;
    lt::RectTransform* l = layer(kRotatingLayer);
    if (!l) return true;
    // A rotation switch whose overlays are missing shows nothing, rotation included.
    _isBGTypeId = !parsed_.MissingOverlay;
    _trageRect = lt::Handle<lt::RectTransform>(l);
    std::uniform_real_distribution<float> side(kRotatingSideMin, kRotatingSideMax);
    // The layers' parent spans the grating canvas. Sized from the canvas rather than the parent's laid-out
    // rectangle, which is still empty when the first grating starts with the scene.
    // A square layer turning about the canvas centre covers the canvas at every angle only when its side is
    // at least the canvas diagonal (the width alone left a portrait screen's corners bare): the random
    // factor scales the diagonal, from exactly covering up to a quarter more.
    const lt::Vec2 canvas = CanvasSize();
    const float diagonal = std::sqrt(canvas.x * canvas.x + canvas.y * canvas.y);
    const float size = diagonal * side(random_) / kRotatingSideMin;
    l->sizeDelta = lt::Vec2(size) - (l->anchorMax - l->anchorMin) * canvas;
    if (parsed_.RotationSwitch) {
        if (!parsed_.MissingOverlay) PlayPictureSwitch(parsed_.PictureName);
        return true;
    }
    fetch(layerImage(kRotatingLayer, 0), parsed_.PictureName);
    PlayAnimation(parsed_.AnimationClip);
    return true;
}

// Expects _trageRect to be set already, as it decides whether the rotating or the picture-switch
// layer is filled. Child 0 takes the base picture and the following children take the overlays in
// order.
void TypeRunRaster::PlayPictureSwitch(const std::string& textName) {
    lt::RectTransform* l = _trageRect.get();
    if (!l) return;
    const int index = l == layer(kRotatingLayer) ? kRotatingLayer : kPictureSwitchLayer;
    fetch(layerImage(index, 0), textName);
    for (std::size_t i = 0; i < parsed_.OverlayNames.size(); ++i)
        fetch(layerImage(index, int(i) + 1), parsed_.OverlayNames[i]);
    PlayAnimation(parsed_.AnimationClip);
}

void TypeRunRaster::PlayAnimation(const std::string& name) {
    lt::RectTransform* l = _trageRect.get();
    if (!l) return;
    // Picture switches and rotating gratings become visible only here. This comes before the
    // animator check, so a layer without an animator still shows its picture.
    l->object().setActive(true);
    auto* animator = l->object().getComponent<lt::Animator>();
    _switchAnimator = lt::Handle<lt::Animator>(animator);
    if (!animator) {
        lt::logger().warning("光栅图层缺少动画控制器:" + l->object().path());
        return;
    }
    animator->setSpeed(AnimationSpeed(_bGSpeed));
    animator->play(name, 0);
}

void TypeRunRaster::update() {
    if (_isPictureswitch) {
        // The phase follows the engine's running time, not the start of the grating, so a new
        // switch may begin anywhere in the pulse.
        setTileScale(PulseScale(engine().time().time(), _canvasScalerSpeed));
        return;
    }
    if (!_isBGTypeId || _bGTypeId < 0 || _bGTypeId > 5) return;
    const float d = engine().time().deltaTime;
    if (isSliding(_bGTypeId)) {
        slide(d);
        return;
    }
    lt::RectTransform* l = _trageRect.get();
    if (!l) return;
    // Clockwise on screen is a negative turn about the viewing axis (y points up).
    const float degrees = _bGSpeed * d;
    const float sign = _bGTypeId == static_cast<std::int32_t>(SportsType::Clockwise) ? -1.f : 1.f;
    l->transform().rotate(lt::Vec3(0, 0, sign * degrees));
}

// Moves only the leading edge, so the layer grows in the direction of motion while its opposite
// edge stays put. A speed of 50 over 0.02 s moves the edge by 2 * 50 * 0.02 = 2 canvas units.
void TypeRunRaster::slide(float d) {
    lt::RectTransform* l = _trageRect.get();
    if (!l) return;
    const float step = 2 * _bGSpeed * d;
    lt::Vec2 lo = l->offsetMin(), hi = l->offsetMax();
    switch (static_cast<SportsType>(_bGTypeId)) {
    case SportsType::Up: hi.y += step; break;
    case SportsType::Down: lo.y -= step; break;
    case SportsType::Left: lo.x -= step; break;
    case SportsType::Right: hi.x += step; break;
    default: return;
    }
    const lt::Vec2 size = CanvasSize();
    const float limitX = kOffsetLimit * size.x, limitY = kOffsetLimit * size.y;
    // Down and Left move their edge to negative offsets, hence the absolute values. On a canvas
    // 1000 wide, a horizontal edge reaching 3000 sends the layer back to its starting size, which
    // keeps it from growing without end.
    if (std::abs(lo.x) >= limitX || std::abs(hi.x) >= limitX || std::abs(lo.y) >= limitY ||
        std::abs(hi.y) >= limitY) {
        lo = {0, 0};
        hi = {0, 0};
    }
    l->setOffsetMin(lo);
    l->setOffsetMax(hi);
}
