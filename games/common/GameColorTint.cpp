/*
 * Turns the Stimulus name into a colour once, on waking, and writes its red, green and blue to
 * whichever of three drawing components the object carries.
 */
#include "games/common/GameColorTint.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/world3d/MeshRenderer.h"
#include "games/common/GameColors.h"

#include <optional>

void GameColorTint::describe(lt::TypeBuilder<GameColorTint>& t) { t.field("Stimulus", &GameColorTint::Stimulus); }

void GameColorTint::awake() {
    std::optional<lt::Color> c;
    if (Stimulus == "Red") c = GameColors::Red();
    else if (Stimulus == "Blue") c = GameColors::Blue();
    else if (Stimulus == "Green") c = GameColors::Green();
    // Names must match exactly, case included: "red" ends here with a warning and no colour
    // changed.
    if (!c) {
        lt::logger().warning("GameColorTint: unknown stimulus colour " + Stimulus);
        return;
    }
    if (auto* s = object().getComponent<lt::SpriteRenderer>()) s->color = {c->r, c->g, c->b, s->color.a};
    if (auto* g = object().getComponent<lt::Graphic>()) g->color = {c->r, c->g, c->b, g->color.a};
    if (auto* m = object().getComponent<lt::MeshRenderer>()) m->color = {c->r, c->g, c->b, m->color.a};
}
