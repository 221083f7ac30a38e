/*
 * Replaces the global allocation operators with malloc/free-backed ones that a live
 * RefusedAllocations can make throw std::bad_alloc for large requests. The constructor sets the
 * shared atomics for threshold, allowance and refusal count, and the destructor zeroes the
 * threshold, which turns refusing off.
 */
#include "tests/aax/RefusedAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// 0 while nothing is refused.
std::atomic<std::size_t> gMinBytes{0};
// Large allocations still allowed; each large request decrements it. With 2 allowed, the old
// values 2 and 1 pass and 0 is refused, and every later large request is refused as the count
// keeps falling.
std::atomic<int> gAllowed{0};
std::atomic<int> gRefused{0};

void* Allocate(std::size_t size)
{
  const std::size_t minBytes = gMinBytes.load(std::memory_order_relaxed);
  if (minBytes != 0 && size >= minBytes && gAllowed.fetch_sub(1, std::memory_order_relaxed) <= 0)
  {
    gRefused.fetch_add(1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  // malloc(0) may return null, so a size of 0 asks for 1 byte to keep the result non-null.
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

// The nothrow forms turn every bad_alloc, refusals included, into a null return.
void* AllocateOrNull(std::size_t size) noexcept
{
  try
  {
    return Allocate(size);
  }
  catch (const std::bad_alloc&)
  {
    return nullptr;
  }
}

} // namespace

RefusedAllocations::RefusedAllocations(std::size_t minBytes, int allowed)
{
  gAllowed = allowed;
  gRefused = 0;
  gMinBytes = minBytes;
}

RefusedAllocations::~RefusedAllocations() { gMinBytes = 0; }

int RefusedAllocations::Refused() const { return gRefused.load(); }

// Every form that pairs with the plain delete is replaced, so no block of ours
// is freed by another allocator's delete or the other way round.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
