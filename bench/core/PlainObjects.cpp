/*
 * Builds the baseline's spinners by placement new in raw blocks, which the deleter takes apart in
 * the matching two steps.
 */
#include "PlainObjects.h"

#include <algorithm>
#include <new>

namespace bench {
namespace {
struct PlainSpinner final : PlainBase {
    float angle = 0;
    void update(float dt) override { angle += dt; }
};
} // namespace

void PlainDeleter::operator()(PlainBase* p) const {
    p->~PlainBase();
    ::operator delete(static_cast<void*>(p));
}

PlainPtr makePlainSpinner(std::size_t blockSize) {
    // max keeps a blockSize of 0 from giving a block too small.
    void* block = ::operator new(std::max(blockSize, sizeof(PlainSpinner)));
    return PlainPtr(new (block) PlainSpinner());
}

} // namespace bench
