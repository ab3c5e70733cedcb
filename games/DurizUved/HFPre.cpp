/*
 * Runs one picture button from setup to tap. On awake it finds its two images; on start it colours
 * them, reads the stored difficulty and sets up the tweens and the click listener. From then on
 * the movement sustains itself, as a finished follow step starts the next. Taps go to the manager
 * together with IsImage, so that flag has to be current when a tap arrives.
 */
#include "games/DurizUved/HFPre.h"

#include "app/core/App.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "games/DurizUved/HFManager.h"
#include "games/DurizUved/HFRules.h"
#include "games/common/GameColors.h"

void HFPre::describe(lt::TypeBuilder<HFPre>& t) {
    t.field("Tr", &HFPre::Tr).field("b", &HFPre::b).field("r", &HFPre::r).field("timer", &HFPre::timer);
    t.method("OnClickT", &HFPre::OnClickT);
}

void HFPre::awake() {
    auto image = [this](const char* name) {
        lt::SceneObject* o = object().find(name);
        return lt::Handle<lt::UiImage>(o ? o->getComponent<lt::UiImage>() : nullptr);
    };
    // An image that is already assigned is kept. The lookup by name is a fallback, and a miss
    // leaves an empty handle that later code checks for.
    if (!b.get()) b = image("Bule");
    if (!r.get()) r = image("Red");
}

void HFPre::start() {
    const auto [first, second] = GameColors::RandomPair(true);
    BColor = first;
    RColor = second;
    if (lt::UiImage* img = b.get()) img->color = BColor;
    if (lt::UiImage* img = r.get()) img->color = RColor;
    const int difficulty = App().prefs ? App().prefs->getInt(HFManager::kDifficultyKey, 0) : 0;
    timer = HFRules::FollowSeconds(difficulty);
    if (HFRules::Fades(difficulty)) {
        lt::TweenManager& tweens = lt::installTweens(engine());
        for (lt::UiImage* img : {b.get(), r.get()}) {
            if (!img) continue;
            lt::Handle<lt::UiImage> h(img);
            // The fade loops until it is killed, so its lambdas hold a handle and look the image
            // up on each call instead of keeping a raw pointer.
            tweens.to<float>([h] { return h.get() ? h.get()->color.a : 0.f; },
                             [h](const float& a) {
                                 if (lt::UiImage* i = h.get()) i->color.a = a;
                             },
                             0.f, HFRules::kFadeSeconds, img)
                .setLoops(-1, lt::LoopType::Restart);
        }
    }
    if (lt::Button* button = object().getComponent<lt::Button>()) {
        lt::Handle<HFPre> self(this);
        button->onClick.addListener([self] {
            if (HFPre* p = self.get()) p->OnClickT();
        });
    }
    // Must come after timer is set, because the first step takes it as its duration.
    DOMoveEnable();
}

void HFPre::SetPre(const lt::SpritePtr& bRSprite) {
    for (lt::UiImage* img : {b.get(), r.get()})
        if (img) img->sprite = bRSprite;
    // A button without a picture (fewer pictures than buttons) is not shown.
    object().setActive(bRSprite != nullptr);
}

void HFPre::OnClickT() {
    if (HFManager* m = Manager.get()) m->Reshing(IsImage);
}

void HFPre::DOMoveEnable() {
    auto* self = object().getComponent<lt::RectTransform>();
    lt::SceneObject* anchor = Tr.get();
    auto* target = anchor ? anchor->getComponent<lt::RectTransform>() : nullptr;
    if (!self || !target) return;
    lt::Handle<HFPre> me(this);
    lt::Handle<lt::RectTransform> rt(self);
    // The target position is copied when the step starts, so an anchor that moves meanwhile is
    // caught up with only in the next step.
    lt::installTweens(engine())
        .to<lt::Vec2>([rt] { return rt.get() ? rt.get()->anchoredPosition : lt::Vec2(0); },
                      [rt](const lt::Vec2& p) {
                          if (lt::RectTransform* t = rt.get()) t->anchoredPosition = p;
                      },
                      target->anchoredPosition, timer, this)
        .onComplete([me] {
            if (HFPre* p = me.get()) p->DOMoveEnable();
        });
}

// The follow tween is tied to this component and the fades to their images, hence the three kills.
void HFPre::KillTweens() {
    lt::TweenManager& tweens = lt::installTweens(engine());
    tweens.kill(this);
    if (lt::UiImage* img = b.get()) tweens.kill(img);
    if (lt::UiImage* img = r.get()) tweens.kill(img);
}
