/*
 * Keeps one module-wide count of live objects, raised in the constructor and lowered in the
 * destructor, and one reference count in each object.
 */
#include "platform/aax/CACFUnknown.h"

namespace {
std::atomic<int32_t> gLiveObjects{0};
} // namespace

CACFUnknown::CACFUnknown() { gLiveObjects.fetch_add(1, std::memory_order_relaxed); }

CACFUnknown::~CACFUnknown() { gLiveObjects.fetch_sub(1, std::memory_order_relaxed); }

uint32_t CACFUnknown::AddRef() { return mReferences.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t CACFUnknown::Release()
{
  // fetch_sub returns the old value, so the last holder's call turns 1 into 0 and deletes the
  // object.
  const uint32_t remaining = mReferences.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (remaining == 0)
    delete this;
  // Only the local copy is used after the delete.
  return remaining;
}

int32_t CACFUnknown::LiveObjectCount() { return gLiveObjects.load(std::memory_order_relaxed); }
