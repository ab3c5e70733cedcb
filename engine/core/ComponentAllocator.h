#pragma once
// Components of one size class live together in slabs, so the update passes walk memory that is close
// together instead of one scattered heap block per component. Main thread only, like all scene code.
#include <cstddef>

namespace lt::detail {

void* allocateComponent(std::size_t size);
void freeComponent(void* p, std::size_t size) noexcept;

} // namespace lt::detail
