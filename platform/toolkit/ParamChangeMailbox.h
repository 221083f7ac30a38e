#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace iplug {

// Parameter changes on their way to the audio thread: the new plain value of each parameter
// marked changed, where the change came from, and whether every parameter's handler is to run,
// as after a restore.
struct PendingParamChanges
{
  explicit PendingParamChanges(int nParams);

  void Clear();
  void CopyFrom(const PendingParamChanges& other);

  std::vector<double> values;
  std::vector<uint8_t> changed;
  std::vector<uint8_t> sources;
  bool resetAll = false;
  uint64_t serial = 0;
};

// A single-slot hand-over of parameter changes from the threads that make them to the audio
// thread, which takes the slot whole at the start of a block. A change posted while earlier ones
// still wait joins them, so the audio thread meets them in one step and the later value wins.
// Three buffers: the one waiting, the one the audio thread may still be reading, and the one the
// next post fills. Nothing allocates after construction, and the audio thread never waits.
class ParamChangeMailbox
{
public:
  explicit ParamChangeMailbox(int nParams);
  ParamChangeMailbox(const ParamChangeMailbox&) = delete;
  ParamChangeMailbox& operator=(const ParamChangeMailbox&) = delete;

  // Posting side, one thread at a time (the caller serialises them). `addChange` writes the
  // new change into a buffer that already holds every change still waiting.
  template <typename AddChange>
  void Post(AddChange&& addChange);
  // The newest value of a parameter among changes posted but not yet applied in full; false
  // when there is none. Posting side only.
  bool FindUnapplied(int paramIdx, double& value) const;

  // Audio side: the waiting changes, or null. `Applied` follows once they have taken effect.
  const PendingParamChanges* Take() { return mWaiting.exchange(nullptr, std::memory_order_acq_rel); }
  void Applied(const PendingParamChanges& changes) { mAppliedSerial.store(changes.serial, std::memory_order_release); }

private:
  PendingParamChanges* FreeBuffer();
  bool Unapplied(const PendingParamChanges* changes) const;

  std::vector<PendingParamChanges> mBuffers;
  std::atomic<PendingParamChanges*> mWaiting{nullptr};
  std::atomic<uint64_t> mAppliedSerial{0};
  // The posting side's own record: the last buffer posted and the one before it.
  PendingParamChanges* mLast = nullptr;
  PendingParamChanges* mBeforeLast = nullptr;
  uint64_t mSerial = 0;
};

template <typename AddChange>
void ParamChangeMailbox::Post(AddChange&& addChange)
{
  PendingParamChanges* next = FreeBuffer();
  PendingParamChanges* waiting = mWaiting.load(std::memory_order_acquire);
  for (;;)
  {
    if (waiting)
      next->CopyFrom(*waiting);
    else
      next->Clear();
    addChange(*next);
    next->serial = ++mSerial;
    if (mWaiting.compare_exchange_strong(waiting, next, std::memory_order_acq_rel, std::memory_order_acquire))
      break;
    // The audio thread took the waiting changes meanwhile; this post goes alone.
  }
  // A waiting buffer that was replaced is free again; a taken one may still be in use.
  if (!waiting)
    mBeforeLast = mLast;
  mLast = next;
}

} // namespace iplug
