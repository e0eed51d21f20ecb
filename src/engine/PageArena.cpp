#include "engine/PageArena.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>

namespace engine::page_arena {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kRegion = size_t{16} << 20;

// Under the sanitizers the pools' chunks stay on the heap, where the leak
// checker reads them for pointers and the address checker knows their bounds.
// GCC names them by macros, clang by features.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TV_SANITIZED 1
#endif
#endif
#ifdef TV_SANITIZED
constexpr bool kUseRegions = false;
#else
constexpr bool kUseRegions = true;
#endif

struct Arena {
  std::mutex mutex;
  std::byte* cursor = nullptr;
  std::byte* end = nullptr;
};

Arena& A() {
  static auto* arena = new Arena();
  return *arena;
}

// A region aligned to a huge page: mapped a huge page too large, then trimmed.
std::byte* MapRegion(size_t bytes) {
  void* raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const uintptr_t tail = aligned + bytes;  // short of the mapping's end by less than a huge page
  munmap(reinterpret_cast<void*>(tail), start + bytes + kHugePage - tail);
  // Only advice: without huge pages the region works the same, a little slower.
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<std::byte*>(aligned);
}
}  // namespace

void* Allocate(size_t bytes, size_t align) {
  if (align < alignof(std::max_align_t)) align = alignof(std::max_align_t);
  if (!kUseRegions || align > kHugePage) return ::operator new(bytes, std::align_val_t(align));
  Arena& a = A();
  std::lock_guard lock(a.mutex);
  auto at = [&] { return (reinterpret_cast<uintptr_t>(a.cursor) + align - 1) & ~(align - 1); };
  if (!a.cursor || at() + bytes > reinterpret_cast<uintptr_t>(a.end)) {
    const size_t size = bytes > kRegion ? (bytes + kHugePage - 1) / kHugePage * kHugePage : kRegion;
    std::byte* region = MapRegion(size);
    if (!region) throw std::bad_alloc();
    a.cursor = region;
    a.end = region + size;
  }
  auto* p = reinterpret_cast<std::byte*>(at());
  a.cursor = p + bytes;
  return p;
}

void Release(void* p, size_t align) {
  if (align < alignof(std::max_align_t)) align = alignof(std::max_align_t);
  if (p && (!kUseRegions || align > kHugePage)) ::operator delete(p, std::align_val_t(align));
}

}  // namespace engine::page_arena
