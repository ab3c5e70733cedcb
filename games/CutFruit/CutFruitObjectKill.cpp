#include "games/CutFruit/CutFruitObjectKill.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/SceneCamera.h"
#include "games/CutFruit/CutFruitRandom.h"
#include "games/CutFruit/CutFruitRules.h"
#include "games/CutFruit/CutFruitUIManager.h"
#include "games/common/GameRandom.h"

namespace CutFruit {

void CutFruitObjectKill::describe(lt::TypeBuilder<CutFruitObjectKill>& t) {
    t.field("_scale", &CutFruitObjectKill::_scale)
        .field("_score", &CutFruitObjectKill::_score)
        .field("_cutFruitUIManager", &CutFruitObjectKill::_cutFruitUIManager)
        .field("pieceTemplates", &CutFruitObjectKill::pieceTemplates)
        .field("audioClips", &CutFruitObjectKill::audioClips);
    t.method("OnKill", &CutFruitObjectKill::OnKill);
}

CutFruitUIManager* CutFruitObjectKill::manager() const {
    if (CutFruitUIManager* m = _cutFruitUIManager.get()) return m;
    return CutFruitUIManager::Instance();
}

void CutFruitObjectKill::start() {
    if (CutFruitUIManager* m = manager()) {
        const int d = m->CutFruitDiffent;
        if (d >= 0 && d <= 2) {
            const Rules::Wave w = Rules::WaveFor(d);
            _score = w.CutPoints;
            _scale = w.Scale;
        }
    }
    transform().setLocalScale({_scale, _scale, _scale});
}

void CutFruitObjectKill::OnKill() {
    if (_killed) return;
    _killed = true;
    // SetScore itself refuses points while the game is paused or over.
    if (CutFruitUIManager* m = manager()) m->SetScore(_score);
    if (!audioClips.empty()) {
        const lt::AudioClipPtr& clip = audioClips[std::size_t(GameRandom::Range(0, int(audioClips.size())))];
        const lt::SceneCamera* cam = lt::SceneCamera::main(engine());
        if (clip) lt::AudioSource::playClipAtPoint(engine(), clip, cam ? cam->transform().position() : lt::Vec3(0));
    }
    const lt::Vec3 at = transform().position();
    for (const auto& h : pieceTemplates) {
        const lt::SceneObject* tmpl = h.get();
        if (!tmpl) continue;
        lt::SceneObject* piece = engine().instantiate(*tmpl);
        piece->transform().setPosition(at);
        piece->transform().setRotation(RandomRotation());
        piece->transform().setLocalScale({_scale, _scale, _scale});
        piece->setActive(true);
        if (auto* body = piece->getComponent<lt::Rigidbody>()) {
            body->setVelocity(RandomUnitVector() + lt::Vec3(0, 1, 0));
            body->addTorque(RandomUnitVector() * 0.1f, lt::ForceMode::Impulse);
        }
    }
}

} // namespace CutFruit
