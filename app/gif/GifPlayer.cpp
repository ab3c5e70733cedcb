#include "app/gif/GifPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

#include <cmath>

namespace {
constexpr float kPausedSpeed = 0.001f;
}

void GifPlayer::describe(lt::TypeBuilder<GifPlayer>& t) { t.field("SpeedMultiplier", &GifPlayer::SpeedMultiplier); }

double GifPlayer::Now() const { return engine().time().time(); }

void GifPlayer::Apply(std::size_t index) {
    auto* renderer = getComponent<lt::SpriteRenderer>();
    auto* image = renderer ? nullptr : getComponent<lt::UiImage>();
    if (!renderer && !image) return;
    _lastTime = Now();
    _delay = Gif->Frames[index].DelayInMs * 0.001;
    lt::SpritePtr sprite = Gif->SpriteAt(index);
    if (renderer) renderer->sprite = std::move(sprite);
    else image->sprite = std::move(sprite);
    _setGif = Gif;
}

void GifPlayer::onEnable() {
    // Resume where the animation stood when it was disabled.
    if (!Gif || Gif->Frames.empty()) return;
    const int count = static_cast<int>(Gif->Frames.size());
    if (_index > count - 1) _index %= count;
    Apply(static_cast<std::size_t>(_index));
}

void GifPlayer::update() {
    if (!Gif || Gif->Frames.empty() || std::fabs(SpeedMultiplier) < kPausedSpeed) return;
    const int count = static_cast<int>(Gif->Frames.size());
    const bool replaced = _setGif != Gif;
    int i = _index;
    // A newly assigned Gif first shows its frame at the current index; only a Gif already on show steps,
    // by one frame at most per displayed frame, once its delay (scaled by the speed) has passed.
    if (!replaced && Now() > _lastTime + _delay / std::fabs(SpeedMultiplier)) i += SpeedMultiplier >= 0 ? 1 : -1;
    if (i > count - 1) i %= count;
    if (i < 0) i = count - 1;
    if (i != _index || replaced) {
        _index = i;
        Apply(static_cast<std::size_t>(i));
    }
}
