// The game screen and the skin carousel.
#include "app/core/GlobalConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/common/GameShell.h"

#include <algorithm>
#include <cmath>

// Static, so the value OnbtnRestartClick() stores before LoadScene() outlives this view. start()
// puts it back to true, which makes each skip of the main panel a one-off.
bool BallRescueGameView::isMain = true;
// Index of the skin last chosen: start() takes it from the current car, and update() overwrites it
// when a run is started from the carousel.
int BallRescueSkinView::Id = 0;

namespace {
// A label that is unset or already destroyed is skipped without error, so callers need not check
// their handles.
void setText(lt::Handle<lt::Text>& h, const std::string& s) {
    if (lt::Text* t = h.get()) t->text = s;
}
std::string best() { return "历史最佳: " + std::to_string(BallRescuePlayer::Instance().HighScore()); }
} // namespace

void BallRescueGameView::describe(lt::TypeBuilder<BallRescueGameView>& t) {
    t.field("txtCurrentLevel", &BallRescueGameView::txtCurrentLevel)
        .field("txtNextLevel", &BallRescueGameView::txtNextLevel)
        .field("txtCoins", &BallRescueGameView::txtCoins)
        .field("txtCoins2", &BallRescueGameView::txtCoins2)
        .field("txtScore", &BallRescueGameView::txtScore)
        .field("txtBestScore", &BallRescueGameView::txtBestScore)
        .field("txtBestScore2", &BallRescueGameView::txtBestScore2)
        .field("TextCoin", &BallRescueGameView::TextCoin)
        .field("imgProgress", &BallRescueGameView::imgProgress)
        .field("MessageParent", &BallRescueGameView::MessageParent)
        .field("Shell", &BallRescueGameView::Shell);
    t.method("OnbtnRestartClick", &BallRescueGameView::OnbtnRestartClick).method("AudioMute", &BallRescueGameView::AudioMute);
}

void BallRescueGameView::start() {
    // isMain false (a restart or the next level) skips the main panel: the shell's direct start does it.
    isMain = true;
    UpdateCoins();
    setText(txtBestScore, best());
    setText(txtBestScore2, best());
}

// Level numbers arrive zero-based and are shown one-based: currentLevel 0 reads "1". The same coin
// count goes to three labels, and the bar starts empty.
void BallRescueGameView::Init(int coins, int score, int currentLevel, int nextLevel) {
    BallRescueGlobal::score = 0;
    setText(txtCoins, std::to_string(coins));
    setText(txtCoins2, std::to_string(coins));
    setText(TextCoin, std::to_string(coins));
    setText(txtScore, std::to_string(score));
    if (lt::UiImage* img = imgProgress.get()) img->fillAmount = 0;
    setText(txtCurrentLevel, std::to_string(currentLevel + 1));
    setText(txtNextLevel, std::to_string(nextLevel + 1));
}

void BallRescueGameView::UpdateCoins() {
    const std::string c = std::to_string(BallRescuePlayer::Instance().Coins());
    setText(txtCoins, c);
    setText(txtCoins2, c);
    setText(TextCoin, c);
}

// Takes the share still to go, not the share done: 0.25 fills the bar to 0.75. Values outside 0 to
// 1 are held at the ends, so 1.2 gives an empty bar.
void BallRescueGameView::SetProgress(float f) {
    if (lt::UiImage* img = imgProgress.get()) img->fillAmount = std::clamp(1.f - f, 0.f, 1.f);
}

void BallRescueGameView::UpdateScore(int score) {
    setText(txtScore, std::to_string(score));
    // Starts the pulse that update() plays on the score label. A new score in mid-pulse restarts
    // it from normal size.
    pulse_ = 0;
}

// The object comes from a pool and may still carry the state of its last use, so scale, text and
// position are all set again before it is shown. When the pool has none to give, the message is
// dropped.
void BallRescueGameView::ShowMessage(const std::string& text) {
    lt::SceneObject* o = BallRescuePoolManager::Instance().GetObject("Message", MessageParent.get());
    if (!o) return;
    o->transform().setLocalScale({1, 1, 1});
    if (auto* t = o->getComponentInChildren<lt::Text>(true)) t->text = text;
    if (auto* rt = o->getComponent<lt::RectTransform>()) rt->anchoredPosition = {0, 0};
    o->setActive(true);
    // update() counts the one second down. Keeping a handle rather than a pointer lets it notice
    // that the object has gone in the meantime.
    msgs_.push_back({lt::Handle<lt::SceneObject>(o), 1.f});
}

void BallRescueGameView::update() {
    const float dt = engine().time().deltaTime;
    for (auto it = msgs_.begin(); it != msgs_.end();) {
        it->left -= dt;
        lt::SceneObject* o = it->obj.get();
        if (o)
            if (auto* rt = o->getComponent<lt::RectTransform>()) rt->anchoredPosition.y += 160.f * dt; // drifts up
        // An expired message is only switched off, not destroyed, because the object came from the
        // pool. One that no longer exists just loses its entry; erase() returns the next element,
        // so the iterator must not be advanced as well.
        if (!o || it->left <= 0) {
            if (o) o->setActive(false);
            it = msgs_.erase(it);
        } else {
            ++it;
        }
    }
    // A negative pulse_ means no pulse is running.
    if (pulse_ >= 0) {
        pulse_ += dt;
        // Up to 1.2 in the first 0.2 s, then back: 0.1 s gives 1.1, 0.3 s gives 1.1 again, and
        // from 0.4 s on it is exactly 1. The scale is applied before the pulse is ended below, so
        // the label is left at normal size even after a long frame.
        const float k = pulse_ < 0.2f ? 1 + 0.2f * pulse_ / 0.2f : pulse_ < 0.4f ? 1.2f - 0.2f * (pulse_ - 0.2f) / 0.2f : 1.f;
        if (lt::Text* t = txtScore.get()) t->object().transform().setLocalScale({k, k, 1});
        if (pulse_ >= 0.4f) pulse_ = -1;
    }
}

void BallRescueGameView::ShowOver() {
    // Read again here because the high score may have changed since start() filled the label.
    setText(txtBestScore2, best());
    if (GameShell* s = Shell.get()) s->ShowOver(BallRescueGlobal::score);
}

void BallRescueGameView::OnbtnRestartClick(bool main) {
    BallRescueGlobal::score = 0;
    // Must be set before LoadScene(), since the choice has to be in place when the next view comes
    // up.
    isMain = main;
    if (GameShell* s = Shell.get()) s->LoadScene(main);
}

// True means audible: it sets the listener volume to 1, and false sets it to 0.
void BallRescueGameView::AudioMute(bool on) { GlobalConfig::SetListenerVolume(engine(), on ? 1.f : 0.f); }

// ---- Skin carousel ----------------------------------------------------------------------------------------

void BallRescueSkinView::describe(lt::TypeBuilder<BallRescueSkinView>& t) {
    t.field("Message", &BallRescueSkinView::Message)
        .field("Items", &BallRescueSkinView::Items)
        .field("ButtonStart", &BallRescueSkinView::ButtonStart)
        .field("ButtonBuy", &BallRescueSkinView::ButtonBuy)
        .field("ButtonNBuy", &BallRescueSkinView::ButtonNBuy)
        .field("TextCoin", &BallRescueSkinView::TextCoin)
        .field("SkinPanel", &BallRescueSkinView::SkinPanel)
        .field("Shell", &BallRescueSkinView::Shell)
        .field("minScale", &BallRescueSkinView::minScale)
        .field("maxScale", &BallRescueSkinView::maxScale)
        .field("characterSpace", &BallRescueSkinView::characterSpace)
        .field("swipeThresholdX", &BallRescueSkinView::swipeThresholdX)
        .field("swipeThresholdY", &BallRescueSkinView::swipeThresholdY)
        .field("snapTime", &BallRescueSkinView::snapTime)
        .field("scrollSpeedFactor", &BallRescueSkinView::scrollSpeedFactor);
    t.method("BtnOpen", &BallRescueSkinView::BtnOpen)
        .method("BtnClose", &BallRescueSkinView::BtnClose)
        .method("BtnBuy", &BallRescueSkinView::BtnBuy)
        .method("BtnStart", &BallRescueSkinView::BtnStart)
        .method("Centre", &BallRescueSkinView::Centre);
}

// Child order under Items is the skin index used throughout, so item i belongs to Car(i). The list
// is rebuilt on each call and holds plain pointers, good for immediate use only. It is empty when
// Items is not set.
std::vector<lt::SceneObject*> BallRescueSkinView::items() const {
    std::vector<lt::SceneObject*> out;
    if (lt::SceneObject* p = Items.get())
        for (std::size_t i = 0; i < p->childCount(); ++i) out.push_back(p->child(i));
    return out;
}

void BallRescueSkinView::start() {
    Id = BallRescueCarManager::Instance().currentCar ? BallRescueCarManager::Instance().currentCar->id : 0;
    d = 0;
    auto list = items();
    BallRescueCarManager& cars = BallRescueCarManager::Instance();
    // The lock picture stays on for a locked skin and also for an item that has no car entry.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (lt::SceneObject* lock = list[i]->find("Image"))
            lock->setActive(!cars.Car(int(i)) || cars.Car(int(i))->Locked());
    if (ButtonBuy.get()) ButtonBuy.get()->setActive(false);
    if (ButtonNBuy.get()) ButtonNBuy.get()->setActive(false);
    if (Message.get()) Message.get()->setActive(false);
    // Has to come last: it ends in RefreshButtons(), which decides again which of the buttons
    // hidden above are shown.
    Centre(Id);
}

// Lays out the whole row from one number, the x of item 0. An offset of -2 * characterSpace
// therefore brings item 2 to the centre.
void BallRescueSkinView::place(float offset) {
    offset_ = offset;
    auto list = items();
    const float half = characterSpace * 0.5f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float x = offset_ + float(i) * characterSpace;
        auto* rt = list[i]->getComponent<lt::RectTransform>();
        if (rt) rt->anchoredPosition = {x, 0};
        const float a = std::fabs(x);
        // Size falls off linearly and reaches minScale half a spacing from the centre. With
        // spacing 200, minScale 0.5 and maxScale 1, an item at x = 50 gets s = 0.5 and scale 0.75,
        // while a resting neighbour at x = 200 stays at 0.5.
        const float s = a < half ? std::clamp(1 - a / half, 0.f, 1.f) : 0.f;
        const float k = minScale + s * (maxScale - minScale);
        list[i]->transform().setLocalScale({k, k, 1});
    }
}

// Jumps straight to an item and cancels a running slide. An index out of range goes to the nearest
// end; with no items, nothing changes.
void BallRescueSkinView::Centre(int i) {
    const int n = int(items().size());
    if (n == 0) return;
    d = std::clamp(i, 0, n - 1);
    snapT_ = -1;
    place(-float(d) * characterSpace);
    RefreshButtons();
}

// Must follow each change of d, the coins or a lock. An unlocked skin shows only the start button,
// a locked one shows ButtonBuy if the coins cover the price (an exact match is enough) and
// ButtonNBuy if not.
void BallRescueSkinView::RefreshButtons() {
    BallRescueCarManager& cars = BallRescueCarManager::Instance();
    BallRescueCarData* c = cars.Car(d);
    const bool locked = c && c->Locked();
    const bool affordable = BallRescuePlayer::Instance().Coins() >= BallRescueRules::kSkinPrice;
    if (!locked || affordable) {
        if (ButtonBuy.get()) ButtonBuy.get()->setActive(locked);
        if (ButtonNBuy.get()) ButtonNBuy.get()->setActive(false);
    } else {
        if (ButtonBuy.get()) ButtonBuy.get()->setActive(false);
        if (ButtonNBuy.get()) ButtonNBuy.get()->setActive(true);
    }
    // A locked skin cannot be started: only an unlocked one is offered to play.
    if (ButtonStart.get()) ButtonStart.get()->setActive(!locked);
    if (lt::Text* t = TextCoin.get()) t->text = std::to_string(BallRescuePlayer::Instance().Coins());
}

void BallRescueSkinView::BtnOpen() {
    if (SkinPanel.get()) SkinPanel.get()->setActive(true);
    // Opens on the skin in use, not on the one where browsing last stopped.
    Centre(BallRescueCarManager::Instance().currentCar ? BallRescueCarManager::Instance().currentCar->id : 0);
}
void BallRescueSkinView::BtnClose() {
    if (SkinPanel.get()) SkinPanel.get()->setActive(false);
}
// The click only raises a flag; update() does the work on its next run, as for BtnStart().
void BallRescueSkinView::BtnBuy() { buyNext_ = true; }
void BallRescueSkinView::BtnStart() { startNext_ = true; }

void BallRescueSkinView::update() {
    const float dt = engine().time().deltaTime;
    if (buyNext_) {
        buyNext_ = false;
        BallRescueCarManager& cars = BallRescueCarManager::Instance();
        if (cars.Buy(d)) {
            // Every coin label follows the purchase: the menu's and the game panel's too.
            if (BallRescueGamePlay* play = BallRescueGamePlay::Instance)
                if (auto* view = play->object().getComponent<BallRescueGameView>()) view->UpdateCoins();
            auto list = items();
            if (d < int(list.size()))
                if (lt::SceneObject* lock = list[std::size_t(d)]->find("Image")) lock->setActive(false);
        } else if (Message.get() && cars.Car(d) && cars.Car(d)->Locked()) {
            Message.get()->setActive(true);
            // Restarts the message animation from the bottom, even if an earlier one is still
            // showing.
            msgT_ = 0;
        }
        RefreshButtons();
    }
    // A purchase queued in the same frame has been handled by now, so the lock test below sees its
    // result.
    if (startNext_) {
        startNext_ = false;
        BallRescueCarManager& cars = BallRescueCarManager::Instance();
        BallRescueCarData* c = cars.Car(d);
        if (c && !c->Locked()) { // a locked skin is never given away by the start button
            cars.SelectCar(d);
            Id = d;
            if (SkinPanel.get()) SkinPanel.get()->setActive(false);
            if (GameShell* s = Shell.get()) s->StartGame(s->Difficulty);
        }
    }
    if (msgT_ >= 0 && Message.get()) {
        msgT_ += dt;
        // Slides up from -362 to 0 in half a second (y is -181 at 0.25 s), then rests until it is
        // hidden at 1.3 s.
        if (auto* rt = Message.get()->getComponent<lt::RectTransform>())
            rt->anchoredPosition = {0, -362.f + 362.f * std::clamp(msgT_ / 0.5f, 0.f, 1.f)};
        if (msgT_ >= 1.3f) {
            Message.get()->setActive(false);
            msgT_ = -1;
        }
    }
    // Purchases, starts and the message are handled above even while the panel is hidden; slides
    // and swipes need it visible.
    if (!SkinPanel.get() || !SkinPanel.get()->activeInHierarchy()) return;
    if (snapT_ >= 0) {
        snapT_ += dt;
        // The floor of 0.01 s keeps a snapTime of zero from dividing by zero.
        const float k = std::clamp(snapT_ / std::max(0.01f, snapTime), 0.f, 1.f);
        place(snapFrom_ + (snapTo_ - snapFrom_) * k);
        if (k >= 1) snapT_ = -1;
    }
    // Swipes, in canvas-scaled screen pixels.
    const lt::Input& in = engine().input();
    const lt::Vec2 p = in.mousePosition();
    if (in.getMouseButtonDown(0)) {
        held_ = true;
        hasMoved = false;
        last_ = p;
        return;
    }
    if (held_ && in.getMouseButton(0)) {
        const float dx = p.x - last_.x, dy = p.y - last_.y;
        // last_ moves only when a step is accepted, so slow drags add up: with a threshold of 10,
        // three moves of 4 pixels become one step of 12. Too much vertical travel since last_
        // holds the row still.
        if (std::fabs(dx) >= swipeThresholdX && std::fabs(dy) <= swipeThresholdY) {
            hasMoved = true;
            snapT_ = -1;
            place(offset_ + dx);
            last_ = p;
        }
        return;
    }
    if (held_) {
        held_ = false;
        // A press without an accepted step is a tap and leaves the selection alone.
        if (!hasMoved) return;
        const int n = int(items().size());
        int nearest = 0;
        float bestA = 1e9f;
        for (int i = 0; i < n; ++i) {
            // Distance of item i from the centre. With spacing 200 and offset -250 the first three
            // are 250, 50 and 150 away, so item 1 wins; on a tie the lower index is kept.
            const float a = std::fabs(offset_ + float(i) * characterSpace);
            if (a < bestA) {
                bestA = a;
                nearest = i;
            }
        }
        d = nearest;
        snapFrom_ = offset_;
        snapTo_ = -float(d) * characterSpace;
        // Starts the slide. d already names the target, so the buttons refreshed next, and a buy
        // or start made during the slide, apply to the item being moved to.
        snapT_ = 0;
        RefreshButtons();
    }
}
