#include "engine/core/ComponentAllocator.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace lt::detail {

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;        // larger components use the heap directly
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    SizeClass classes[kMaxPooled / kGranule + 1];
    std::vector<void*> slabs; // kept for the process: freed blocks are reused, slabs are never returned
};

Pools& pools() {
    static Pools* p = new Pools(); // outlives every static destructor that may still free components
    return *p;
}
} // namespace

void* allocateComponent(std::size_t size) {
    if (size > kMaxPooled) return ::operator new(size);
    const std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    SizeClass& c = pools().classes[rounded / kGranule];
    if (c.free) {
        FreeNode* n = c.free;
        c.free = n->next;
        return n;
    }
    // Compared as a remaining size: before the first slab both pointers are null, and null + n is undefined.
    if (static_cast<std::size_t>(c.end - c.cursor) < rounded) {
        char* slab = static_cast<char*>(::operator new(kSlabBytes));
        pools().slabs.push_back(slab);
        c.cursor = slab;
        c.end = slab + kSlabBytes;
    }
    void* p = c.cursor;
    c.cursor += rounded;
    return p;
}

void freeComponent(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    const std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    SizeClass& c = pools().classes[rounded / kGranule];
    auto* n = static_cast<FreeNode*>(p);
    // The link lives in the freed block's own first bytes; the 16-byte granule leaves room for it.
    n->next = c.free;
    c.free = n;
}

} // namespace lt::detail
