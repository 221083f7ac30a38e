/*
 * Keeps the parameter list and hands over changes made off the audio thread. A change or restore
 * takes mOutsideChangeMutex. While audio may run, it posts into the mailbox for the next block's
 * ApplyWaitingParamChanges; otherwise it first applies whatever is still waiting and then handles
 * the change at once. LatestParamValue(s) prefer a posted but unapplied value.
 */
#include "platform/toolkit/IEditorDelegate.h"

#include <algorithm>

namespace iplug {

// One false-initialised flag per parameter; a negative count gives an empty list and an empty
// array.
IEditorDelegate::IEditorDelegate(int nParams)
  : mWaitingChanges(nParams)
  , mChangedInProcess(new std::atomic<bool>[static_cast<size_t>(std::max(nParams, 0))]())
{
  for (int i = 0; i < nParams; ++i)
    mParams.push_back(std::make_unique<IParam>());
}

IEditorDelegate::~IEditorDelegate() = default;

IParam* IEditorDelegate::GetParam(int paramIdx)
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return nullptr;
  return mParams[static_cast<size_t>(paramIdx)].get();
}

const IParam* IEditorDelegate::GetParam(int paramIdx) const
{
  return const_cast<IEditorDelegate*>(this)->GetParam(paramIdx);
}

double IEditorDelegate::ReadParamValue(int paramIdx) const
{
  const IParam* param = GetParam(paramIdx);
  return param ? param->Value() : 0.0;
}

void IEditorDelegate::WriteParamValue(int paramIdx, double value)
{
  if (IParam* param = GetParam(paramIdx))
    param->Set(value);
}

void IEditorDelegate::ApplyParamChange(int) {}

void IEditorDelegate::OnParamChange(int paramIdx, EParamSource, int)
{
  ApplyParamChange(paramIdx);
}

void IEditorDelegate::BeginInformHostOfParamChangeFromUI(int) {}

void IEditorDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  // An editor edit takes the same path as a host change, tagged kUI, so no editor push follows
  // while audio may run.
  ChangeParamFromOutside(paramIdx, normalizedValue, kUI);
}

void IEditorDelegate::EndInformHostOfParamChangeFromUI(int) {}

void IEditorDelegate::OnParamReset(EParamSource source)
{
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i, source, -1);
}

namespace {

// Counts a change from outside from before it is handed over until the host has been told.
class InFlight
{
public:
  explicit InFlight(std::atomic<int>& count) : mCount(count) { mCount.fetch_add(1, std::memory_order_acq_rel); }
  ~InFlight() { mCount.fetch_sub(1, std::memory_order_acq_rel); }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;

private:
  std::atomic<int>& mCount;
};

} // namespace

double IEditorDelegate::ChangeParamFromOutside(int paramIdx, double normalizedValue, EParamSource source)
{
  // An index outside the list returns 0 before the counter moves, and the host is not told.
  if (!GetParam(paramIdx))
    return 0.0;
  // The count rises before the hand-over and falls only after TellHostOfLatencyChange returns.
  InFlight inFlight(mOutsideChangesInFlight);
  const double value = HandOverParamChange(paramIdx, normalizedValue, source);
  TellHostOfLatencyChange();
  return value;
}

double IEditorDelegate::HandOverParamChange(int paramIdx, double normalizedValue, EParamSource source)
{
  IParam* param = GetParam(paramIdx);
  // Converted and constrained before the lock, so the stored and the posted value are the same
  // plain value.
  const double value = param->Constrain(param->FromNormalized(normalizedValue));
  std::lock_guard<std::mutex> lock(mOutsideChangeMutex);
  if (mAudioMayRun)
  {
    // Posted first: a block that takes it then stores the same value.
    mWaitingChanges.Post([&](PendingParamChanges& changes) {
      const size_t i = static_cast<size_t>(paramIdx);
      changes.values[i] = value;
      changes.changed[i] = 1;
      changes.sources[i] = static_cast<uint8_t>(source);
    });
    // Stored now, so reads on this thread already see it; the handler runs only when a block
    // applies the post.
    param->Set(value);
    if (source != kUI)
      PushParamValuesToEditor();
    return value;
  }
  // Anything posted earlier applies first, so an older change cannot overwrite this one
  // afterwards.
  ApplyWaitingParamChanges();
  param->Set(value);
  OnParamChange(paramIdx, source, -1);
  return value;
}

void IEditorDelegate::RestoreParamValues(const std::vector<double>& values)
{
  InFlight inFlight(mOutsideChangesInFlight);
  HandOverRestore(values);
  TellHostOfLatencyChange();
}

void IEditorDelegate::HandOverRestore(const std::vector<double>& values)
{
  // Values beyond the parameter count are ignored; with a shorter list, the rest keep their
  // values, yet every handler still runs.
  const size_t nValues = std::min(values.size(), static_cast<size_t>(NParams()));
  std::lock_guard<std::mutex> lock(mOutsideChangeMutex);
  if (mAudioMayRun)
  {
    // Nothing is stored here: a block between the stores and its own hand-over would still run
    // the previous settings' link step over the restored values.
    mWaitingChanges.Post([&](PendingParamChanges& changes) {
      for (size_t i = 0; i < nValues; ++i)
      {
        changes.values[i] = values[i];
        changes.changed[i] = 1;
        changes.sources[i] = static_cast<uint8_t>(kPresetRecall);
      }
      // Makes the block run every handler once in index order, not only those of the changed
      // parameters.
      changes.resetAll = true;
    });
    return;
  }
  ApplyWaitingParamChanges();
  for (size_t i = 0; i < nValues; ++i)
    WriteParamValue(static_cast<int>(i), values[i]);
  OnParamReset(kPresetRecall);
}

void IEditorDelegate::ApplyWaitingParamChanges()
{
  // Null means nothing is waiting, so a block with no change does no work here.
  const PendingParamChanges* changes = mWaitingChanges.Take();
  if (!changes)
    return;
  for (int i = 0; i < NParams(); ++i)
  {
    // All values are written before any handler runs, so each handler sees the whole set.
    if (changes->changed[static_cast<size_t>(i)])
      WriteParamValue(i, changes->values[static_cast<size_t>(i)]);
  }
  if (changes->resetAll)
    OnParamReset(kPresetRecall);
  else
  {
    for (int i = 0; i < NParams(); ++i)
    {
      if (changes->changed[static_cast<size_t>(i)])
        OnParamChange(i, static_cast<EParamSource>(changes->sources[static_cast<size_t>(i)]), -1);
    }
  }
  mWaitingChanges.Applied(*changes);
}

void IEditorDelegate::SetAudioMayRun(bool audioMayRun)
{
  std::lock_guard<std::mutex> lock(mOutsideChangeMutex);
  // Applies what no block has taken before the flag changes, because once audio stops no block
  // would take it.
  ApplyWaitingParamChanges();
  mAudioMayRun = audioMayRun;
}

double IEditorDelegate::LatestParamValue(int paramIdx) const
{
  std::lock_guard<std::mutex> lock(mOutsideChangeMutex);
  double value = 0.0;
  // value is used only when FindUnapplied reports a posted change for this index.
  return mWaitingChanges.FindUnapplied(paramIdx, value) ? value : ReadParamValue(paramIdx);
}

std::vector<double> IEditorDelegate::LatestParamValues() const
{
  std::vector<double> values(static_cast<size_t>(NParams()));
  std::lock_guard<std::mutex> lock(mOutsideChangeMutex);
  for (int i = 0; i < NParams(); ++i)
  {
    double& value = values[static_cast<size_t>(i)];
    if (!mWaitingChanges.FindUnapplied(i, value))
      value = ReadParamValue(i);
  }
  return values;
}

void IEditorDelegate::ParamChangedInProcess(int paramIdx)
{
  // Indexes out of range are ignored; the release store pairs with the acquire exchange in
  // TakeParamsChangedInProcess.
  if (paramIdx >= 0 && paramIdx < NParams())
    mChangedInProcess[static_cast<size_t>(paramIdx)].store(true, std::memory_order_release);
}

} // namespace iplug
