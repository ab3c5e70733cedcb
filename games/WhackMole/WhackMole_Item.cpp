/*
 * Drives one hole as a small cycle: wait, fade in, stay up, fade out, wait again. IsRandStart and
 * IsClickWait mark the two timed stages and share timer, while fade_ carries the transitions
 * between them. update advances all of it, and the end of a fade starts the next stage. A tap does
 * not leave the cycle; it reports to the manager, restarts the stay and lets the usual closing
 * follow. The stages stand still unless the manager is in play, but fades and the hammer finish
 * regardless.
 */
#include "games/WhackMole/WhackMole_Item.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "games/WhackMole/WhackMoleRules.h"
#include "games/WhackMole/WhackMole_GameManager.h"
#include "games/common/GameRandom.h"

#include <algorithm>

void WhackMole_Item::awake() {
    // When the hole is first shown (its level map opens): the manager, the chosen skin, the children.
    for (lt::SceneObject* o : engine().findWithTag("GameController"))
        if (auto* m = o->getComponent<WhackMole_GameManager>()) _GameManager = lt::Handle<WhackMole_GameManager>(m);
    if (WhackMole_GameManager* m = _GameManager.get())
        if (const WhackMole_GameManager::SpriteSet* skin = m->ChosenSkin()) {
            Asprites = skin->A;
            Bsprites = skin->B;
        }
    image_ = lt::Handle<lt::UiImage>(object().getComponent<lt::UiImage>());
    GoList.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        GoList.emplace_back(object().child(i));
        object().child(i)->setActive(false);
    }
    // The hammer's placed position is the start of its swing and is restored at each tap, so it
    // has to be read before any swing moves it.
    if (GoList.size() > 1)
        if (auto* rt = GoList[1].get()->getComponent<lt::RectTransform>()) hammerInitPos = rt->anchoredPosition;
    setAlpha(0);
    setTappable(false);
    Init();
}

void WhackMole_Item::setAlpha(float a) {
    if (lt::UiImage* img = image_.get()) img->color = lt::Color(1, 1, 1, a);
}

// The raycast flag doubles as the state that Tappable reports, so there is no separate flag to
// keep in step.
void WhackMole_Item::setTappable(bool on) {
    if (lt::UiImage* img = image_.get()) img->raycastTarget = on;
}

bool WhackMole_Item::Tappable() const { return image_.get() && image_.get()->raycastTarget; }

// Draws the next wait, from 0.5 seconds up to the manager's range. A range of 0.2 is raised to
// 0.5, which keeps the bounds in order. timer is not reset here; the step that closed the picture
// has already done it.
void WhackMole_Item::Init() {
    const float range = _GameManager.get() ? _GameManager.get()->RandTimeRange : 3.f;
    randTime = GameRandom::Range(0.5f, std::max(0.5f, range));
    IsRandStart = true;
}

void WhackMole_Item::update() {
    const float dt = engine().time().deltaTime;
    // The fades and the hammer's swing run on their own, like tweens.
    if (fade_ != 0) {
        fadeTime_ += dt;
        // The fraction stops at 1, so a long frame cannot push the alpha out of range; 0.25 of the
        // 0.5 seconds gives 0.5 in either direction.
        const float k = std::min(1.f, fadeTime_ / kFadeSeconds);
        setAlpha(fade_ > 0 ? k : 1 - k);
        if (k >= 1) {
            const int done = fade_;
            // Cleared before the next stage begins, since a tap is refused while fade_ is not 0.
            fade_ = 0;
            if (done > 0) {
                IsClickWait = true;
                timer = 0;
                setTappable(true);
            } else {
                Init();
            }
        }
    }
    // The swing takes the hammer's y from its start to 0 and keeps x; at half of the 0.15 seconds
    // y is half its start value. Then the hammer is hidden and the hit mark takes its place.
    if (hammerTime_ >= 0 && GoList.size() > 1) {
        hammerTime_ += dt;
        const float k = std::min(1.f, hammerTime_ / kHammerSeconds);
        if (auto* rt = GoList[1].get() ? GoList[1].get()->getComponent<lt::RectTransform>() : nullptr)
            rt->anchoredPosition = {hammerInitPos.x, hammerInitPos.y * (1 - k)};
        if (k >= 1) {
            hammerTime_ = -1;
            if (GoList[1].get()) GoList[1].get()->setActive(false);
            if (GoList[0].get()) GoList[0].get()->setActive(true);
        }
    }
    const WhackMole_GameManager* m = _GameManager.get();
    // Below this point only the two waits remain, and they hold while the game is stopped or time
    // is frozen.
    if (!m || !m->IsStartGame || engine().time().timeScale == 0) return;
    if (IsRandStart) {
        timer += dt;
        if (timer > randTime) {
            SetOpenColorImage();
            timer = 0;
            IsRandStart = false;
        }
    }
    if (IsClickWait) {
        timer += dt;
        if (timer > m->ClickWaitTime) {
            SetCloseColorImage();
            timer = 0;
            IsClickWait = false;
            // The hit mark goes as the fade-out begins, so it is not left over an empty hole.
            if (!GoList.empty() && GoList[0].get()) GoList[0].get()->setActive(false);
        }
    }
}

void WhackMole_Item::SetOpenColorImage() {
    // Without pictures no fade starts, and since the caller ends the wait, the hole stays empty.
    if (Asprites.empty()) return;
    Id = GameRandom::Range(0, int(Asprites.size()));
    hit_ = false;
    if (lt::UiImage* img = image_.get()) img->sprite = Asprites[std::size_t(Id)];
    fade_ = +1;
    fadeTime_ = 0;
}

void WhackMole_Item::SetCloseColorImage() {
    setTappable(false);
    fade_ = -1;
    fadeTime_ = 0;
}

// The picture's index decides: 0 to 2 count as good in every skin.
void WhackMole_Item::IsJudgment(int id) {
    if (WhackMole_GameManager* m = _GameManager.get()) m->UpdateScore(WhackMoleRules::IsGood(id));
}

void WhackMole_Item::onPointerDown(lt::PointerEventData&) {
    const WhackMole_GameManager* m = _GameManager.get();
    if (!m || !m->IsStartGame || engine().time().timeScale == 0) return;
    if (!IsClickWait || hit_ || fade_ != 0) return; // only a fully shown picture, once
    hit_ = true;
    // Judged first, which may end the round. The hit picture and the hammer still follow, because
    // the swing in update runs ahead of the playing check.
    IsJudgment(Id);
    // A skin with fewer hit pictures than normal ones keeps the normal picture.
    if (std::size_t(Id) < Bsprites.size())
        if (lt::UiImage* img = image_.get()) img->sprite = Bsprites[std::size_t(Id)];
    // Restarting the stay gives the hit picture the full ClickWaitTime, even if the tap came at
    // the last moment.
    timer = 0;
    setTappable(false);
    if (GoList.size() > 1 && GoList[1].get()) {
        GoList[1].get()->setActive(true);
        if (auto* rt = GoList[1].get()->getComponent<lt::RectTransform>()) rt->anchoredPosition = hammerInitPos;
        hammerTime_ = 0;
    }
}
