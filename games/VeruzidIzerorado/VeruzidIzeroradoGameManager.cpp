/*
 * Runs the rounds as a state machine whose state lives in the interface manager's gameState, with
 * routines for the timed parts and update for movement and input. CreateScene builds a row and
 * sets MOVINGSMASHERS; moveSmashers raises the blocks, places the character and starts the
 * SlideDown countdown unless the menu is active. When the countdown ends, the same movement code
 * lowers the blocks, and NewScene scores and replaces the row. GameOver can interrupt play or
 * movement. The block handles, start heights and target heights share one index and must be filled
 * and cleared together.
 */
#include "games/VeruzidIzerorado/VeruzidIzeroradoGameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoRules.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoScoreManager.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoUIManager.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace VeruzidIzerorado {

using State = VeruzidIzeroradoGameState;

namespace {
lt::Handle<VeruzidIzeroradoGameManager>& instance() {
    static lt::Handle<VeruzidIzeroradoGameManager> h;
    return h;
}
} // namespace

VeruzidIzeroradoGameManager* VeruzidIzeroradoGameManager::Instance() { return instance().get(); }

void VeruzidIzeroradoGameManager::describe(lt::TypeBuilder<VeruzidIzeroradoGameManager>& t) {
    t.field("uIManager", &VeruzidIzeroradoGameManager::uIManager)
        .field("scoreManager", &VeruzidIzeroradoGameManager::scoreManager)
        .field("player", &VeruzidIzeroradoGameManager::player)
        .field("Obstacle", &VeruzidIzeroradoGameManager::Obstacle)
        .field("gameOverlay", &VeruzidIzeroradoGameManager::gameOverlay)
        .field("smasherTemplate", &VeruzidIzeroradoGameManager::smasherTemplate)
        .field("Shell", &VeruzidIzeroradoGameManager::Shell)
        .field("moveDistance", &VeruzidIzeroradoGameManager::moveDistance)
        .field("smasherMoveSpeed", &VeruzidIzeroradoGameManager::smasherMoveSpeed)
        .field("efxSource", &VeruzidIzeroradoGameManager::efxSource)
        .field("buttonClick", &VeruzidIzeroradoGameManager::buttonClick)
        .field("gameOver", &VeruzidIzeroradoGameManager::gameOver)
        .field("slide", &VeruzidIzeroradoGameManager::slide)
        .field("counter", &VeruzidIzeroradoGameManager::counter)
        .field("smash", &VeruzidIzeroradoGameManager::smash)
        .field("minNumberOfSmashers", &VeruzidIzeroradoGameManager::minNumberOfSmashers)
        .field("maxNumberOfSmashers", &VeruzidIzeroradoGameManager::maxNumberOfSmashers);
    t.method("RestartGame", &VeruzidIzeroradoGameManager::RestartGame)
        .method("Slide", &VeruzidIzeroradoGameManager::Slide)
        .method("Pause", &VeruzidIzeroradoGameManager::Pause)
        .method("Continue", &VeruzidIzeroradoGameManager::Continue);
}

void VeruzidIzeroradoGameManager::awake() {
    // A second instance removes its own object and returns before registering, so the first keeps
    // the slot.
    if (Instance() && Instance() != this) {
        engine().destroy(&object());
        return;
    }
    instance() = lt::Handle<VeruzidIzeroradoGameManager>(this);
}

void VeruzidIzeroradoGameManager::onDestroy() {
    // A duplicate also passes through here when it is destroyed, and it must not empty the slot
    // held by the first instance.
    if (Instance() == this) instance() = {};
}

void VeruzidIzeroradoGameManager::start() {
    isPaused = false;
    // The field spans -x..x and -y..y: the world point of the screen's top-right corner.
    if (lt::SceneCamera* cam = lt::SceneCamera::main(engine())) {
        const lt::Resolution r = engine().screen().layoutSpace();
        // Each dimension falls back to the layout size while the real one is still 0.
        const int w = engine().screen().width > 0 ? engine().screen().width : r.width;
        const int h = engine().screen().height > 0 ? engine().screen().height : r.height;
        screenSize = cam->screenToWorldPoint({float(w), float(h), 0});
        screenSize.z = 0;
    }
    // The menu state is set in the interface manager's awake, before this first row is built, so the
    // backdrop row's rise ends in the menu.
    run(CreateScene());
}

// Routines are started with this component as owner, which lets GameOver stop them together
// through stopRoutines(this).
void VeruzidIzeroradoGameManager::run(lt::Task<> task) { engine().scheduler().start(std::move(task), &object(), this); }

bool VeruzidIzeroradoGameManager::Halted() const { return isPaused || (Shell.get() && Shell.get()->Paused()); }

void VeruzidIzeroradoGameManager::PlayEffects(const std::shared_ptr<lt::AudioClip>& clip) {
    if (lt::AudioSource* s = efxSource.get(); s && clip) s->playOneShot(clip);
}

// Only the target alpha is set here; fadeOverlay moves the image towards it frame by frame.
void VeruzidIzeroradoGameManager::playOverlay(const char* state) {
    // The curtain's two states: "GameOverlayShow" fades it in, "GameOverlayHide" out, in 0.5 s.
    overlayTarget_ = std::string_view(state) == "GameOverlayShow" ? 1.f : 0.f;
}

void VeruzidIzeroradoGameManager::fadeOverlay() {
    lt::SceneObject* o = gameOverlay.get();
    lt::UiImage* image = o ? o->getComponent<lt::UiImage>() : nullptr;
    if (!image || image->color.a == overlayTarget_) return;
    // A rate of 2 per second crosses the full range in 0.5 s; a frame of 0.02 s changes alpha by
    // 0.04. The min and max land exactly on the target, so the equality test above ends the fade.
    const float step = 2.f * engine().time().deltaTime;
    image->color.a = overlayTarget_ > image->color.a ? std::min(overlayTarget_, image->color.a + step)
                                                     : std::max(overlayTarget_, image->color.a - step);
}

void VeruzidIzeroradoGameManager::showTime(int seconds) {
    secondsShown_ = seconds;
    if (VeruzidIzeroradoUIManager* ui = uIManager.get())
        if (lt::Text* t = ui->TextTime.get()) t->text = std::to_string(seconds);
}

void VeruzidIzeroradoGameManager::ShowPlayer() {
    if (lt::SceneObject* p = player.get()) {
        if (auto* r = p->getComponent<lt::SpriteRenderer>()) r->setEnabled(true);
        if (auto* c = p->getComponent<lt::Collider2D>()) c->setEnabled(true);
    }
}

// The collider goes off together with the sprite, so the unseen character cannot be hit while a
// row is built and raised.
void VeruzidIzeroradoGameManager::HidePlayer() {
    if (lt::SceneObject* p = player.get()) {
        if (auto* r = p->getComponent<lt::SpriteRenderer>()) r->setEnabled(false);
        if (auto* c = p->getComponent<lt::Collider2D>()) c->setEnabled(false);
    }
}

lt::SceneObject* VeruzidIzeroradoGameManager::makeSmasher(lt::Vec3 scale, lt::Vec3 at) {
    lt::SceneObject* tmpl = smasherTemplate.get();
    lt::SceneObject* parent = Obstacle.get();
    if (!tmpl || !parent) return nullptr;
    // The colour call is made on the template, so it has to come before the copy is taken.
    if (VeruzidIzeroradoUIManager* ui = uIManager.get()) ui->RandomColor(*tmpl);
    lt::SceneObject* o = engine().instantiate(*tmpl, parent);
    // Activating the copy lets the template itself stay inactive in the scene.
    o->setActive(true);
    o->transform().setLocalScale(scale);
    o->transform().setPosition(at);
    return o;
}

lt::Task<> VeruzidIzeroradoGameManager::CreateScene() {
    HidePlayer();
    // false means the blocks are down, so moveSmashers treats the coming movement as the rise.
    position = false;
    VeruzidIzeroradoUIManager* ui = uIManager.get();
    if (ui) ui->gameState = State::CREATINGSCENE;

    // The upper end is passed as exclusive, hence the + 1; the same convention keeps the safe
    // column's index below numOfSmashers.
    numOfSmashers = GameRandom::Range(minNumberOfSmashers, maxNumberOfSmashers + 1);
    indexShorterSmasher = GameRandom::Range(0, numOfSmashers);
    const float sx = screenSize.x, sy = screenSize.y;
    const float w = Rules::ColumnWidth(sx, numOfSmashers);
    for (int i = 0; i < numOfSmashers; ++i) {
        const float h = GameRandom::Range(0.4f * sy, 0.8f * sy);
        // The centre is chosen so that the pillar's foot sits on the bottom edge, taking the
        // template as one unit high. With sy = 5 and h = 3 the centre is -3.5 and the pillar spans
        // -5 to -2.
        lt::SceneObject* pillar = makeSmasher({w, h, 1}, {Rules::ColumnX(sx, numOfSmashers, i), 0.5f * h - sy, 0});
        bottomSmashers.emplace_back(pillar);
    }
    for (int i = 0; i < numOfSmashers; ++i) {
        lt::SceneObject* pillar = bottomSmashers[std::size_t(i)].get();
        if (!pillar) continue;
        const float ph = pillar->transform().localScale().y;
        // Pillar and block together fill the screen's height. Continuing with sy = 5 and ph = 3,
        // bh is 7: a crushing block rests at y = 1.5 and spans -2 to 5, while the safe one rests
        // at 3 and leaves -2 to -0.5 free.
        const float bh = 2.f * sy - ph;
        const float y = Rules::BlockRestY(pillar->transform().position().y, ph, bh, i == indexShorterSmasher);
        lt::SceneObject* block = makeSmasher({w, bh, 1}, {Rules::ColumnX(sx, numOfSmashers, i), y, 0});
        // The start height is the lowered position. The block is created there and first travels
        // up by moveDistance; SlideDown later makes the start height the target again.
        smashersStartPositions.push_back(y);
        smashersTargetPositions.push_back(y + moveDistance);
        upSmashers.emplace_back(block);
    }
    PlayEffects(slide);
    // Movement is released before the wait, so the blocks are already rising when the curtain
    // begins to open.
    if (ui) ui->gameState = State::MOVINGSMASHERS;
    co_await lt::waitSeconds(0.1);
    playOverlay("GameOverlayHide");
}

lt::Task<> VeruzidIzeroradoGameManager::NewScene() {
    // The state changes ahead of the wait: during those 0.6 s the blocks stay where they landed
    // and GameOver ignores contacts, so a survived row cannot still be lost.
    if (VeruzidIzeroradoUIManager* ui = uIManager.get()) ui->gameState = State::CREATINGSCENE;
    if (VeruzidIzeroradoScoreManager* score = scoreManager.get()) score->UpdateScore(1);
    co_await lt::waitSeconds(0.6);
    ClearScene();
    co_await CreateScene();
}

lt::Task<> VeruzidIzeroradoGameManager::SlideDown() {
    PlayEffects(counter);
    smashersTargetPositions = smashersStartPositions; // the next movement is the descent
    VeruzidIzeroradoUIManager* ui = uIManager.get();
    const int level = ui ? ui->DifficultyLevel : 0;
    totalWaitTime = Rules::WaitTime(level);
    showTime(int(std::floor(totalWaitTime)));
    float elapsed = 0;
    // Time is added up per frame instead of waited for in one piece, so that a halt freezes the
    // countdown. The label shows whole seconds rounded down: 10.8 starts at 10, and after 0.9 s it
    // shows 9. The max keeps the last frame's overshoot from showing -1.
    while (elapsed < totalWaitTime) {
        co_await lt::waitFrames(1);
        if (Halted()) continue;
        elapsed += engine().time().deltaTime;
        showTime(std::max(0, int(std::floor(totalWaitTime - elapsed))));
    }
    showTime(0);
    PlayEffects(slide);
    // The handle is read again because the interface manager may have gone during the waits.
    // Leaving PLAYING also ends the taps, since handleInput accepts them in that state only.
    if ((ui = uIManager.get())) ui->gameState = State::MOVINGSMASHERS;
}

// The handle is kept so that Restart can stop the countdown and CountingDown can report it.
void VeruzidIzeroradoGameManager::Slide() { slideDownRoutine = engine().scheduler().start(SlideDown(), &object(), this); }

void VeruzidIzeroradoGameManager::placePlayer() {
    lt::SceneObject* p = player.get();
    if (!p || currentPosition < 0 || std::size_t(currentPosition) >= bottomSmashers.size()) return;
    lt::SceneObject* pillar = bottomSmashers[std::size_t(currentPosition)].get();
    if (!pillar) return;
    float spriteHalf = 0.5f;
    if (auto* r = p->getComponent<lt::SpriteRenderer>()) spriteHalf = 0.5f * r->bounds().height;
    const lt::Vec3 at = pillar->transform().position();
    // The character's centre is put 1.3 half-heights above the pillar's top, leaving a small gap
    // below the sprite. For a pillar centred at -3.5 with height 3 and a sprite 1 high, y is -2 +
    // 0.65 = -1.35.
    p->transform().setPosition({at.x, at.y + 0.5f * pillar->transform().localScale().y + 1.3f * spriteHalf, 0});
}

void VeruzidIzeroradoGameManager::moveSmashers() {
    if (upSmashers.empty()) return;
    const float dt = engine().time().deltaTime;
    for (std::size_t i = 0; i < upSmashers.size(); ++i) {
        lt::SceneObject* b = upSmashers[i].get();
        if (!b) continue;
        const lt::Vec3 p = b->transform().position();
        b->transform().setPosition({p.x, Rules::Approach(p.y, smashersTargetPositions[i], smasherMoveSpeed, dt), 0});
    }
    lt::SceneObject* first = upSmashers[0].get();
    // The first block speaks for the row: all blocks cover the same distance with the same
    // fraction. The approach slows down as it nears its target, so 0.001 counts as arrived and the
    // loop below sets the exact heights.
    if (!first || std::abs(first->transform().position().y - smashersTargetPositions[0]) > 0.001f) return;
    for (std::size_t i = 0; i < upSmashers.size(); ++i)
        if (lt::SceneObject* b = upSmashers[i].get())
            b->transform().setPosition({b->transform().position().x, smashersTargetPositions[i], 0});
    // The old value tells which movement has just ended: true means the blocks were up and have
    // now come down, so the row was survived.
    const bool descended = position;
    position = !position;
    VeruzidIzeroradoUIManager* ui = uIManager.get();
    if (descended) {
        run(NewScene());
        return;
    }
    currentPosition = GameRandom::Range(0, numOfSmashers);
    placePlayer();
    ShowPlayer();
    // Behind the menu the raised row serves as a backdrop: the character is shown, but no
    // countdown starts.
    const bool menu = ui && ui->mainMenuGui.get() && ui->mainMenuGui.get()->activeInHierarchy();
    if (!menu) {
        Slide();
        if (ui) ui->gameState = State::PLAYING;
    } else if (ui) {
        ui->gameState = State::MENU;
    }
}

bool VeruzidIzeroradoGameManager::IsButton() const {
    auto* uiSystem = engine().service<lt::UiSystem>();
    if (!uiSystem) return false;
    // The ray may hit a child of a button, such as its label, so each hit is followed up through
    // its parents.
    for (const lt::RaycastResult& r : uiSystem->events().raycastAll(engine().input().mousePosition()))
        for (lt::SceneObject* o = r.object; o; o = o->parent())
            if (o->getComponent<lt::Button>()) return true;
    return false;
}

void VeruzidIzeroradoGameManager::handleInput() {
    VeruzidIzeroradoUIManager* ui = uIManager.get();
    if (!ui || ui->gameState != State::PLAYING) return;
    const lt::Input& in = engine().input();
    // canMove allows one step per press: it is cleared by a tap on the field and set again on
    // release. It is set again whatever the pause state, as long as the game is still in PLAYING.
    if (in.getMouseButtonDown(0) && canMove && !Halted()) {
        if (lt::SceneObject* tip = ui->TextTip.get()) tip->setActive(false);
        if (!IsButton()) {
            const float half = 0.5f * float(engine().screen().width);
            const int next = Rules::Step(currentPosition, numOfSmashers, in.mousePosition().x > half);
            if (next != currentPosition) {
                currentPosition = next;
                PlayEffects(buttonClick);
            }
            canMove = false;
            placePlayer();
        }
    }
    if (in.getMouseButtonUp(0)) canMove = true;
}

void VeruzidIzeroradoGameManager::update() {
    // The settings panel pauses the game like the pause button does.
    const bool sp = Shell.get() && Shell.get()->Paused();
    // Only a change of the panel is passed on. Calling Continue in each frame without the panel
    // would undo a pause made with the button.
    if (sp != shellPaused_) {
        shellPaused_ = sp;
        if (sp) Pause();
        else Continue();
    }
    // The curtain keeps fading while the game is halted; only the block movement below checks for
    // that.
    fadeOverlay();
    handleInput();
    VeruzidIzeroradoUIManager* ui = uIManager.get();
    if (ui && ui->gameState == State::MOVINGSMASHERS && !Halted()) {
        // The blocks are moved by their transforms: a resting character's body would fall asleep and
        // miss the block that comes down on it.
        if (lt::SceneObject* p = player.get())
            if (auto* body = p->getComponent<lt::Rigidbody2D>()) body->wakeUp();
        moveSmashers();
    }
}

void VeruzidIzeroradoGameManager::Pause() {
    isPaused = true;
    if (lt::AudioSource* s = efxSource.get()) s->pause();
}

void VeruzidIzeroradoGameManager::Continue() {
    isPaused = false;
    if (lt::AudioSource* s = efxSource.get()) s->resume();
}

void VeruzidIzeroradoGameManager::ClearScene() {
    upSmashers.clear();
    bottomSmashers.clear();
    smashersStartPositions.clear();
    smashersTargetPositions.clear();
    // Children are removed from the last to the first, so the remaining indices stay valid as the
    // list shrinks. Removal is immediate because CreateScene fills the same parent right
    // afterwards.
    if (lt::SceneObject* parent = Obstacle.get())
        for (std::size_t i = parent->childCount(); i-- > 0;) engine().destroyImmediate(parent->child(i));
}

void VeruzidIzeroradoGameManager::GameOver() {
    VeruzidIzeroradoUIManager* ui = uIManager.get();
    // Contacts in other states, for example in the menu or while a row is being built, have no
    // effect.
    if (!ui || (ui->gameState != State::PLAYING && ui->gameState != State::MOVINGSMASHERS)) return;
    // Stopping the routines comes first, so that neither a running countdown nor a pending
    // NewScene can carry the round on behind the game-over screen.
    engine().scheduler().stopRoutines(this);
    slideDownRoutine = {};
    PlayEffects(gameOver);
    PlayEffects(smash);
    ui->ShowGameOver();
    if (lt::SceneObject* p = player.get())
        if (auto* r = p->getComponent<lt::SpriteRenderer>()) r->setEnabled(false);
    if (VeruzidIzeroradoScoreManager* score = scoreManager.get()) score->UpdateScoreGameover();
}

void VeruzidIzeroradoGameManager::RestartGame() {
    if (VeruzidIzeroradoUIManager* ui = uIManager.get())
        if (lt::Button* b = ui->ButtonStart.get()) b->interactable = false;
    run(Restart(true));
}

lt::Task<> VeruzidIzeroradoGameManager::Restart(bool startGame) {
    isPaused = false;
    // A countdown left running would later set MOVINGSMASHERS on the new row.
    if (slideDownRoutine.running()) slideDownRoutine.stop();
    slideDownRoutine = {};
    playOverlay("GameOverlayShow");
    // The wait is slightly longer than the 0.5 s fade, so the old row is replaced behind a closed
    // curtain.
    co_await lt::waitSeconds(0.6);
    VeruzidIzeroradoUIManager* ui = uIManager.get();
    if (ui) {
        ui->RandomSprite();
        if (startGame) ui->ShowGameplay();
    }
    ClearScene();
    if (VeruzidIzeroradoScoreManager* score = scoreManager.get()) score->ResetCurrentScore();
    // CreateScene runs as a routine of its own, so the button is enabled again without waiting for
    // it to finish.
    run(CreateScene());
    if (ui)
        if (lt::Button* b = ui->ButtonStart.get()) b->interactable = true;
}

} // namespace VeruzidIzerorado
