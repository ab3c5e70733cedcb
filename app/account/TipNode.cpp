/*
 * Switches an indicator between its two looks with scale tweens. Selected and Unselected are
 * mirror images: each stops the running tweens of both looks, then grows one and shrinks the
 * other. Either look may be missing.
 */
#include "app/account/TipNode.h"

#include "app/account/ImageSwiper.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiTweens.h"

void TipNode::describe(lt::TypeBuilder<TipNode>& t) {
    t.field("selImg", &TipNode::selImg).field("unselImg", &TipNode::unselImg);
    t.field("refItem", &TipNode::refItem).field("imageSwiper", &TipNode::imageSwiper);
    t.method("Selected", &TipNode::Selected).method("Unselected", &TipNode::Unselected);
    t.method("Click", &TipNode::Click);
}

float TipNode::TweenSeconds() const {
    const ImageSwiper* s = imageSwiper.get();
    return s ? s->swipeTime : kDefaultTweenSeconds;
}

void TipNode::Grow(lt::Graphic& look) {
    // A look already at full scale needs no tween, but it is still activated, because an earlier
    // shrink may have hidden it.
    if (look.transform().localScale() != lt::Vec3(1)) tweenScale(lt::installTweens(engine()), look, 1.f, TweenSeconds());
    look.object().setActive(true);
}

void TipNode::ShrinkAndHide(lt::Graphic& look) {
    // The callback runs after the tween, when the look may already be destroyed, so it holds a
    // handle and not the reference.
    lt::Handle<lt::Graphic> h(&look);
    tweenScale(lt::installTweens(engine()), look, 0.f, TweenSeconds()).onComplete([h] {
        if (lt::Graphic* g = h.get()) g->object().setActive(false);
    });
}

void TipNode::Selected() {
    lt::TweenManager& tweens = lt::installTweens(engine());
    lt::Graphic* sel = selImg.get();
    lt::Graphic* unsel = unselImg.get();
    // Both looks are stopped before either starts anew; an older shrink left running would pull
    // against the grow.
    if (sel) tweens.kill(sel);
    if (unsel) tweens.kill(unsel);
    if (sel) Grow(*sel);
    if (unsel) ShrinkAndHide(*unsel);
}

void TipNode::Unselected() {
    lt::TweenManager& tweens = lt::installTweens(engine());
    lt::Graphic* sel = selImg.get();
    lt::Graphic* unsel = unselImg.get();
    if (sel) tweens.kill(sel);
    if (unsel) tweens.kill(unsel);
    if (sel) ShrinkAndHide(*sel);
    if (unsel) Grow(*unsel);
}

void TipNode::Click() {
    ImageSwiper* s = imageSwiper.get();
    if (s && refItem) s->ClickTips(refItem.get());
}
