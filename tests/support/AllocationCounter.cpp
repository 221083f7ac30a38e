/*
 * Replaces the global operator new and delete so tests can count heap allocations and see the last
 * freed address. Counting happens only while at least one AllocationCounter exists. Each
 * constructor resets the count to zero, and nested counters keep counting until the last one is
 * destroyed.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> gCounting{0};
std::atomic<std::size_t> gAllocations{0};
std::atomic<void*> gLastFreed{nullptr};

void* Allocate(std::size_t size)
{
  if (gCounting.load(std::memory_order_relaxed) > 0)
    gAllocations.fetch_add(1, std::memory_order_relaxed);
  // A zero size asks malloc for one byte, so a null result can only mean failure, which throws
  // std::bad_alloc.
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

void Free(void* p)
{
  // Stored before the memory is freed; a null delete records null.
  gLastFreed.store(p, std::memory_order_relaxed);
  std::free(p);
}
} // namespace

AllocationCounter::AllocationCounter()
{
  gAllocations = 0;
  ++gCounting;
}

AllocationCounter::~AllocationCounter() { --gCounting; }

std::size_t AllocationCounter::Count() const { return gAllocations.load(); }

void* LastFreedAddress() { return gLastFreed.load(); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
