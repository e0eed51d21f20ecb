#include "engine/BlockPool.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "engine/PageArena.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TV_POISON(p, n) ((void)(p), (void)(n))
#define TV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
// Sizes are rounded up to 16 bytes; past the largest class a block is rare
// enough for the heap.
constexpr size_t kGrain = 16;
constexpr size_t kLargest = 1024;
constexpr size_t kClasses = kLargest / kGrain;

// Made on first use and never destroyed, so blocks freed by static
// destructors still find their pool.
std::array<BlockPool*, kClasses>& Classes() {
  static auto* classes = [] {
    auto* c = new std::array<BlockPool*, kClasses>();
    for (size_t i = 0; i < kClasses; ++i) (*c)[i] = new BlockPool((i + 1) * kGrain);
    return c;
  }();
  return *classes;
}
// Which pool each chunk belongs to. A block goes back to the pool its address
// lies in, whatever size its releaser names: the compiler's size for a
// coroutine frame on release need not be the one it asked for (it differs
// under the sanitizers).
struct ChunkIndex {
  std::mutex mutex;
  std::map<const std::byte*, std::pair<BlockPool*, size_t>> byStart;  // start: pool, bytes

  BlockPool* PoolOf(const void* p) {
    const auto* b = static_cast<const std::byte*>(p);
    std::lock_guard lock(mutex);
    auto it = byStart.upper_bound(b);
    if (it == byStart.begin()) return nullptr;
    --it;
    return b < it->first + it->second.second ? it->second.first : nullptr;
  }
};

ChunkIndex& Chunks() {
  static auto* index = new ChunkIndex();
  return *index;
}
}  // namespace

BlockPool::BlockPool(size_t blockSize, size_t blocksPerChunk)
    : blockSize_((std::max(blockSize, sizeof(FreeBlock)) + kGrain - 1) / kGrain * kGrain),
      blocksPerChunk_(blocksPerChunk) {}

BlockPool::~BlockPool() {
  for (std::byte* c : chunks_) {
    {
      ChunkIndex& index = Chunks();
      std::lock_guard lock(index.mutex);
      index.byStart.erase(c);
    }
    TV_UNPOISON(c, blockSize_ * blocksPerChunk_);
    page_arena::Release(c, 64);
  }
}

void* BlockPool::Carve() {
  if (cursor_ == chunkEnd_) {
    const size_t bytes = blockSize_ * blocksPerChunk_;
    // Chunks start on a cache line, so a block of a multiple of 64 bytes never straddles two more than it must.
    cursor_ = static_cast<std::byte*>(page_arena::Allocate(bytes, 64));
    chunks_.push_back(cursor_);
    {
      ChunkIndex& index = Chunks();
      std::lock_guard lock(index.mutex);
      index.byStart[cursor_] = {this, bytes};
    }
    chunkEnd_ = cursor_ + bytes;
    TV_POISON(cursor_, bytes);
  }
  void* p = cursor_;
  cursor_ += blockSize_;
  return p;
}

void* BlockPool::Allocate() {
  std::lock_guard lock(mutex_);
  void* p;
  if (free_) {
    FreeBlock* b = free_;
    TV_UNPOISON(b, sizeof(FreeBlock));
    free_ = b->next;
    p = b;
  } else {
    p = Carve();
  }
  TV_UNPOISON(p, blockSize_);
  return p;
}

void BlockPool::Free(void* block) {
  if (!block) return;
  std::lock_guard lock(mutex_);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = free_;
  free_ = b;
  // A freed block reads as poison to the sanitizer until it is handed out again.
  TV_POISON(block, blockSize_);
}

void* BlockPool::AllocateSized(size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  return Classes()[(bytes - 1) / kGrain]->Allocate();
}

void BlockPool::FreeSized(void* block, size_t /*bytes*/) {
  if (!block) return;
  // The block's chunk names its pool; a block in no chunk came from the heap.
  if (BlockPool* pool = Chunks().PoolOf(block)) pool->Free(block);
  else ::operator delete(block);
}

}  // namespace engine
