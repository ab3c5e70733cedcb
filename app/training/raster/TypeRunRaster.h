#pragma once
// The per-frame animation of one grating. Three layers stretched over the grating canvas carry it: layer 0
// slides a tiled picture, layer 1 rotates a picture (or plays a rotation switch), layer 2 plays picture
// switches. The tile scale is the grating canvas's reference pixels per unit, so tiled pictures get coarser
// as it grows. Every InitSet restarts from scratch: flags cleared, layers hidden, pictures fetched again.
#include "app/training/raster/OldRaster.h"
#include "app/training/raster/RasterPictureName.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class RasterManager;

class TypeRunRaster : public lt::Component {
public:
    static constexpr int kSlidingLayer = 0;
    static constexpr int kRotatingLayer = 1;
    static constexpr int kPictureSwitchLayer = 2;

    // Set in the scene.
    lt::Handle<RasterManager> Manager;
    std::vector<lt::Handle<lt::UiImage>> ImagePosteriors;
    lt::Handle<lt::CanvasScaler> RasterCanvas;
    lt::Handle<lt::RectTransform> RasterRectTransform;
    std::vector<lt::Handle<lt::RectTransform>> TypeTransform;

    // State.
    lt::Handle<lt::Animator> _switchAnimator;
    std::string _textureName = "oblique_blackandwhite";
    std::int32_t _bGTypeId = 0;
    float _bGSpeed = 100;
    float _canvasScalerSpeed = -1;
    lt::Handle<lt::RectTransform> _trageRect;
    bool _isPictureswitch = false;
    bool _isBGTypeId = false;

    static void describe(lt::TypeBuilder<TypeRunRaster>& t);

    void update() override;

    /// Takes kind, picture name and speed from `oldRaster` (when given) and restarts the animation.
    void InitSet(const OldRaster* oldRaster);
    /// Sets the opacity of every image of ImagePosteriors to `a`, keeping their colour.
    void SetColorA(float a);

    void StartInit();
    bool IsSwitch();
    bool IsUDLR();
    void IsGrade();
    bool IsForwardReverse();
    /// Fetches the base picture and the overlays of the switch into children 0..2 of the layer in play and
    /// starts its clip.
    void PlayPictureSwitch(const std::string& textName);
    /// Shows the layer in play and plays `name` on its animator from the start, at the speed of _bGSpeed.
    void PlayAnimation(const std::string& name);

    /// The animator speed for a grating speed: itself up to 5; 250 gives 1, 400 gives 2, anything else 0.1.
    static float AnimationSpeed(float bGSpeed);
    /// Tile scale of a pulsing picture switch at game time `t` and pulse speed `s`: 20..170..20 every 300/s s.
    static float PulseScale(double t, float s);

    /// Makes the rotating layer's size draws repeatable.
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }
    /// How the current picture name was read (valid after StartInit).
    const RasterPictureName& PictureName() const { return parsed_; }
    /// The grating canvas's size in canvas units, also before the first layout has placed it.
    lt::Vec2 CanvasSize() const;

private:
    lt::RectTransform* layer(int index) const;
    lt::UiImage* layerImage(int index, int child) const;
    void setTileScale(float scale);
    void fetch(lt::UiImage* image, const std::string& name);
    void slide(float d);

    RasterPictureName parsed_;
    std::mt19937 random_{std::random_device{}()};
};
