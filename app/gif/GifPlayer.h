#pragma once
// Plays a Gif by swapping sprites on the object's sprite renderer, or on its interface image when it has
// no renderer. Frames follow the scaled game clock; SpeedMultiplier divides each frame's delay, a negative
// value plays backwards and a magnitude below 0.001 holds the current frame.
#include "app/gif/Gif.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class GifPlayer : public lt::Component {
public:
    GifPtr Gif;
    float SpeedMultiplier = 1;

    /// Shows frame `index` of the Gif now and counts its delay from this moment; nothing without a renderer
    /// or image.
    void Apply(std::size_t index);

    /// The frame shown last (or about to be shown, before the first update).
    int CurrentIndex() const { return _index; }

    void onEnable() override;
    void update() override;

    static void describe(lt::TypeBuilder<GifPlayer>& t);

private:
    double Now() const;

    int _index = 0;
    GifPtr _setGif;       // the Gif whose frame was shown last
    double _lastTime = 0; // game seconds of the last frame change
    double _delay = 0;    // the shown frame's delay in seconds
};
