#pragma once
// Plain polymorphic objects for the frame-loop baseline. They are made in another translation unit so the
// loop that calls them cannot see their dynamic type and has to make real virtual calls.
#include <cstddef>
#include <memory>

namespace bench {

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update(float dt) = 0;
};

struct PlainDeleter {
    void operator()(PlainBase* p) const;
};
using PlainPtr = std::unique_ptr<PlainBase, PlainDeleter>;

/// A spinner in a block of at least `blockSize` bytes (0: its own size), so it can be as large as a component.
PlainPtr makePlainSpinner(std::size_t blockSize = 0);

} // namespace bench
