#pragma once
// One fruit on the conveyor: it glides left until the knife's blade cuts it in two (the halves fall apart
// and it is gone 1 s later), it reaches the finish line uncut (a life lost) or it leaves the screen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/physics2d/Contact2DListener.h"

#include <vector>

namespace lt {
class AudioSource;
class SceneObject;
class SpriteRenderer;
} // namespace lt

namespace AllCutFruitFruit {

class CFFManager;

/// What one fruit is made with.
struct Config {
    lt::SpritePtr ZhengSprites; ///< the whole fruit
    lt::SpritePtr PianSprites;  ///< its half
    float Speed = 0;
    float Size = 1;
};

class CFFFruitItem final : public lt::Component, public lt::Contact2DListener {
public:
    lt::Handle<lt::SpriteRenderer> SpriteM, SpriteR, SpriteL;
    lt::Handle<CFFManager> Manager;
    lt::Handle<lt::AudioSource> SoundSource;
    std::vector<lt::AudioClipPtr> SoundClips;
    float CutSpread = 1.2f; ///< world units per second the halves part at after a cut

    static void describe(lt::TypeBuilder<CFFFruitItem>& t);
    void update() override;
    void onTriggerEnter2D(lt::Collider2D& other) override;

    void InitItem(const Config& config);
    void PlaySound();
    bool Cut() const { return cut_; }
    bool Moving() const { return _isMove; }
    const Config& config() const { return _config; }

private:
    Config _config;
    bool _isMove = false;
    float _speed = 0;
    bool cut_ = false;
    float cutTime_ = 0;
};

} // namespace AllCutFruitFruit
