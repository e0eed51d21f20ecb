// Memory for the engine's run-long pools (blocks, transforms, tweens), taken
// from large regions that the kernel is asked to back with huge pages. A frame
// that walks a hundred thousand objects' blocks then needs a few dozen
// page-table entries instead of tens of thousands, and stops waiting on the
// page walks once the blocks no longer fit the translation cache.
#pragma once
#include <cstddef>

namespace engine::page_arena {

// `bytes` at an alignment of `align` (a power of two, at most 2 MB).
void* Allocate(size_t bytes, size_t align = 64);
// Gives back what Allocate gave with the same alignment. Region memory stays
// mapped for the run; only the heap's (under the sanitizers) is freed.
void Release(void* p, size_t align = 64);

}  // namespace engine::page_arena
