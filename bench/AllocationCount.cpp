// Replaces the global allocation functions of the benchmark binary with ones
// that count before handing over to malloc.
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Starts at zero through constant initialisation, so allocations made while other statics are
// constructed are counted too. Relaxed order is enough, as the total orders no other memory.
std::atomic<uint64_t> allocations{0};

void* Counted(std::size_t bytes, std::size_t align = 0) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may answer a zero-byte request with null, which the check below would report as out of
  // memory.
  if (bytes == 0) bytes = 1;
  // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes at 64 become (100
  // + 63) / 64 * 64 = 128.
  void* p = align ? std::aligned_alloc(align, (bytes + align - 1) / align * align) : std::malloc(bytes);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

uint64_t bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void* operator new(std::size_t n, std::align_val_t a) { return Counted(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Counted(n, static_cast<std::size_t>(a)); }
// Blocks from malloc and aligned_alloc both go back through free, so the overloads ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
