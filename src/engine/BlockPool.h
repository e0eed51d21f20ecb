// Memory for the engine's many small, long-lived pieces (objects, components,
// routines, their frames, transforms): blocks of one size carved from large
// chunks, so that what a frame walks lies together in memory, and a freed
// block goes back to its pool for the next of its size instead of the heap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

class BlockPool {
 public:
  explicit BlockPool(size_t blockSize, size_t blocksPerChunk = 256);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Allocate();
  void Free(void* block);
  size_t blockSize() const { return blockSize_; }

  // A block of at least `bytes` from the pool of its size class; larger
  // requests go to the heap. Free with the same size.
  static void* AllocateSized(size_t bytes);
  static void FreeSized(void* block, size_t bytes);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  // Fresh blocks come in address order, so what is made in a row stays in a row.
  void* Carve();

  const size_t blockSize_;
  const size_t blocksPerChunk_;
  // Freed blocks can be released from other threads (a last shared pointer
  // dropped by a worker), so the lists are guarded.
  std::mutex mutex_;
  FreeBlock* free_ = nullptr;
  std::byte* cursor_ = nullptr;
  std::byte* chunkEnd_ = nullptr;
  // The shared pools live for the whole run: a block may be freed as late as
  // the static destructors.
  std::vector<std::byte*> chunks_;
};

// An allocator for std::allocate_shared and for small containers, drawing on
// the pool of the request's size class (a large one goes to the heap).
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}

  T* allocate(size_t n) { return static_cast<T*>(BlockPool::AllocateSized(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { BlockPool::FreeSized(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
