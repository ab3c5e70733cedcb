#pragma once
// A timeline of tweens and callbacks placed at times. Each child is driven to its own local position, so
// a child that ends mid-frame hands the rest of the frame to the one after it. A child captures its start
// value when the sequence first reaches it, so tweens of one target placed one after another chain up.
// Callbacks run when the sequence passes their time playing forwards.
#include "engine/anim/Tweener.h"

#include <functional>
#include <memory>
#include <vector>

namespace lt {

class SequenceTweener final : public Tweener {
public:
    SequenceTweener() : Tweener(0) {}

    void append(std::shared_ptr<Tweener> child) { insert(end_, std::move(child)); }
    /// Starts `child` together with the last item appended, joined or inserted.
    void join(std::shared_ptr<Tweener> child) { insert(lastAt_, std::move(child)); }
    void insert(Nanos at, std::shared_ptr<Tweener> child);
    void appendInterval(Nanos length);
    void appendCallback(std::function<void()> fn) { insertCallback(end_, std::move(fn)); }
    void insertCallback(Nanos at, std::function<void()> fn);

    std::size_t itemCount() const { return items_.size(); }
    void releaseCallbacks() override;

protected:
    void render(Nanos from, Nanos to, bool entry) override;
    void restartTurn() override;

private:
    struct Item {
        Nanos at = 0;
        Nanos length = 0;
        std::shared_ptr<Tweener> tween; ///< null for a callback
        std::function<void()> callback;
    };
    void place(Item item);

    std::vector<Item> items_; // ordered by start time, then by the order added
    Nanos end_ = 0;
    Nanos lastAt_ = 0;
};

} // namespace lt
