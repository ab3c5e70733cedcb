#pragma once
// One indicator of an ImageSwiper: the selected and unselected looks of the item it stands for. Switching
// grows one look to full size and shrinks the other away (hiding it once it is gone), over the carousel's
// swipeTime. Its button calls Click() to jump to its item.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

class ImageSwiper;

class TipNode : public lt::Component {
public:
    lt::Handle<lt::Graphic> selImg;
    lt::Handle<lt::Graphic> unselImg;
    /// The content child this indicator stands for.
    lt::Handle<lt::SceneObject> refItem;
    lt::Handle<ImageSwiper> imageSwiper;

    /// Indicator switch time without a carousel.
    static constexpr float kDefaultTweenSeconds = 0.4f;

    static void describe(lt::TypeBuilder<TipNode>& t);

    /// Shows the selected look (growing it to scale 1) and shrinks the unselected one away.
    void Selected();
    /// Shrinks the selected look away and shows the unselected one at scale 1.
    void Unselected();
    /// Moves the carousel to this indicator's item.
    void Click();

private:
    float TweenSeconds() const;
    void Grow(lt::Graphic& look);
    void ShrinkAndHide(lt::Graphic& look);
};
