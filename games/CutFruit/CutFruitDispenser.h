#pragma once
// The dispenser below the view: every wave it throws LoadLevel + 2 fruits up into the view (2, 3 or 4 at
// difficulty 0, 1 or 2, every 2.5, 2.0 or 1.5 s), spread over ±withe across and 0..5.1 deep, drifting
// towards the middle. Its trigger volume (a trigger collider on its object) removes whatever falls into it;
// an uncut fruit ("Player") costs the miss penalty _score while the game runs.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics3d/ContactListener.h"

#include <vector>

namespace lt {
class SceneObject;
}

namespace CutFruit {

class CutFruitUIManager;

class CutFruitDispenser final : public lt::Component, public lt::ContactListener {
public:
    float timer = 0;          ///< seconds to the next wave
    int LoadLevel = 0;        ///< difficulty
    std::vector<lt::Handle<lt::SceneObject>> fruits; ///< fruit templates
    float powerScale = 1;     ///< launch strength
    bool pause = true;
    float withe = 3;          ///< half-width of the launch spread; the main camera's orthographic size at start
    int _score = -1;          ///< points a missed fruit adds
    bool started = false;
    lt::Handle<CutFruitUIManager> _cutFruitUIManager;

    static void describe(lt::TypeBuilder<CutFruitDispenser>& t);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter(lt::Collider& other) override;

    /// Throws one fruit; the copy, or nullptr without templates.
    lt::SceneObject* Spawn();
    /// Throws num + 1 fruits unless paused.
    void FireUp(int num);
    /// Fruits thrown so far.
    int Thrown() const { return thrown_; }

private:
    CutFruitUIManager* manager() const;
    void ensureLayerRules();
    int thrown_ = 0;
};

} // namespace CutFruit
