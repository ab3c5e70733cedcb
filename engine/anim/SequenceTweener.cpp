#include "engine/anim/SequenceTweener.h"

#include <algorithm>
#include <cassert>

namespace lt {

void SequenceTweener::place(Item item) {
    assert(!started() && "lt::Sequence: items must be added before the sequence starts");
    auto it = std::upper_bound(items_.begin(), items_.end(), item.at,
                               [](Nanos at, const Item& i) { return at < i.at; });
    lastAt_ = item.at;
    end_ = std::max(end_, item.at + item.length);
    items_.insert(it, std::move(item));
    setDuration(end_);
}

void SequenceTweener::insert(Nanos at, std::shared_ptr<Tweener> child) {
    assert(child && "lt::Sequence::insert(): null tween");
    assert(!child->inSequence && "lt::Sequence::insert(): the tween already belongs to a sequence");
    assert(!child->started() && "lt::Sequence::insert(): the tween has already started");
    // Endless children would make the sequence endless from within; they play one turn.
    if (child->loops < 0) child->loops = 1;
    child->inSequence = true;
    const Nanos length = child->totalLength();
    place(Item{std::max<Nanos>(at, 0), length, std::move(child), {}});
}

void SequenceTweener::appendInterval(Nanos length) {
    end_ += std::max<Nanos>(length, 0);
    setDuration(end_);
}

void SequenceTweener::insertCallback(Nanos at, std::function<void()> fn) {
    place(Item{std::max<Nanos>(at, 0), 0, nullptr, std::move(fn)});
}

void SequenceTweener::render(Nanos from, Nanos to, bool entry) {
    // Items can run code that kills this sequence; stop touching children once it is over.
    if (to >= from) {
        // Later items win where children overlap on one value.
        for (std::size_t i = 0; i < items_.size() && !killed(); ++i) {
            Item& it = items_[i];
            if (it.at > to) break;
            if (it.callback) {
                if (it.at > from || (entry && it.at == from)) it.callback();
            } else if (it.at + it.length >= from) {
                it.tween->goTo(std::clamp<Nanos>(to - it.at, 0, it.length));
            }
        }
    } else {
        // Playing backwards the earlier items are shown last, so they win.
        for (std::size_t i = items_.size(); i-- > 0 && !killed();) {
            Item& it = items_[i];
            if (!it.tween || it.at > from || it.at + it.length < to) continue;
            it.tween->goTo(std::clamp<Nanos>(to - it.at, 0, it.length));
        }
    }
}

void SequenceTweener::releaseCallbacks() {
    Tweener::releaseCallbacks();
    for (auto& it : items_) {
        it.callback = nullptr;
        if (it.tween) it.tween->releaseCallbacks();
    }
}

void SequenceTweener::restartTurn() {
    for (std::size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->rewind();
}

} // namespace lt
