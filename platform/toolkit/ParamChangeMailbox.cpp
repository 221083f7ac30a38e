/*
 * Sizes the change buffers and tells the posting side which values are still on their way. All
 * three buffers share one length, fixed at construction, which CopyFrom relies on. A post fills
 * the buffer that FreeBuffer picks. FindUnapplied compares each recent buffer's serial with the
 * last one the audio thread reported as applied.
 */
#include "platform/toolkit/ParamChangeMailbox.h"

#include <algorithm>

namespace iplug {

PendingParamChanges::PendingParamChanges(int nParams)
  : values(static_cast<size_t>(std::max(nParams, 0)), 0.0)
  , changed(values.size(), 0)
  , sources(values.size(), 0)
{
}

void PendingParamChanges::Clear()
{
  // Values and sources are left as they are; only the changed flags mark which entries count.
  std::fill(changed.begin(), changed.end(), uint8_t{0});
  resetAll = false;
}

void PendingParamChanges::CopyFrom(const PendingParamChanges& other)
{
  std::copy(other.values.begin(), other.values.end(), values.begin());
  std::copy(other.changed.begin(), other.changed.end(), changed.begin());
  std::copy(other.sources.begin(), other.sources.end(), sources.begin());
  resetAll = other.resetAll;
}

ParamChangeMailbox::ParamChangeMailbox(int nParams)
  : mBuffers(3, PendingParamChanges(nParams))
{
}

PendingParamChanges* ParamChangeMailbox::FreeBuffer()
{
  for (PendingParamChanges& buffer : mBuffers)
  {
    // At most two buffers are excluded, so one of the three is always free.
    if (&buffer != mLast && &buffer != mBeforeLast)
      return &buffer;
  }
  return &mBuffers.front();
}

// The audio thread finishes one buffer before it takes the next, so only the last two posted
// can be waiting or half applied.
bool ParamChangeMailbox::Unapplied(const PendingParamChanges* changes) const
{
  // Serials rise with each post, so a buffer newer than the last applied one is still waiting or
  // in progress.
  return changes && changes->serial > mAppliedSerial.load(std::memory_order_acquire);
}

bool ParamChangeMailbox::FindUnapplied(int paramIdx, double& value) const
{
  if (paramIdx < 0 || static_cast<size_t>(paramIdx) >= mBuffers.front().values.size())
    return false;
  const size_t i = static_cast<size_t>(paramIdx);
  // mLast is checked first, so the newest posted value wins over an older one.
  for (const PendingParamChanges* changes : {mLast, mBeforeLast})
  {
    if (Unapplied(changes) && changes->changed[i])
    {
      value = changes->values[i];
      return true;
    }
  }
  return false;
}

} // namespace iplug
