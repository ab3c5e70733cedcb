#pragma once
// On every cuttable fruit: its scale and points follow the running game's difficulty (5, 4 or 3 and
// +1, +2 or +3); OnKill, once per fruit, scores it, plays a cut sound and bursts it into its pieces.
#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace lt {
class SceneObject;
}

namespace CutFruit {

class CutFruitUIManager;

class CutFruitObjectKill final : public lt::Component {
public:
    bool _killed = false;
    float _scale = 1;  ///< the fruit's and its pieces' scale on every axis
    int _score = 1;    ///< points for cutting it
    lt::Handle<CutFruitUIManager> _cutFruitUIManager;
    std::vector<lt::Handle<lt::SceneObject>> pieceTemplates;
    std::vector<lt::AudioClipPtr> audioClips;

    static void describe(lt::TypeBuilder<CutFruitObjectKill>& t);
    void start() override;

    void OnKill();

private:
    CutFruitUIManager* manager() const;
};

} // namespace CutFruit
