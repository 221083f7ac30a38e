#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/toolkit/IParam.h"
#include "platform/toolkit/ParamChangeMailbox.h"

namespace iplug {

// Where a parameter change came from. The plug-in's change handler treats all alike.
enum EParamSource { kReset, kHost, kPresetRecall, kUI, kDelegate, kUnknown };

// Owns the parameter list and routes every value change to the plug-in.
class IEditorDelegate
{
public:
  explicit IEditorDelegate(int nParams);
  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;
  virtual ~IEditorDelegate();

  int NParams() const { return static_cast<int>(mParams.size()); }
  // Null for an index outside the list.
  IParam* GetParam(int paramIdx);
  const IParam* GetParam(int paramIdx) const;

  // Plain values by index; an index outside the list reads 0 and writes nothing.
  double ReadParamValue(int paramIdx) const;
  void WriteParamValue(int paramIdx, double value);

  // The plug-in's handler for a value that has already been stored.
  virtual void ApplyParamChange(int paramIdx);
  virtual void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1);
  // Runs the change handler for every parameter in index order.
  void OnParamReset(EParamSource source);

  // The handler and the block belong to the audio thread. A change from any other thread (an
  // editor edit, a host's update) stores the value at once and hands the change to the audio
  // thread, whose next block applies it before anything else; while no audio can run it applies
  // at once. The host then hears of a new latency from this thread. Returns the plain value
  // stored.
  double ChangeParamFromOutside(int paramIdx, double normalizedValue, EParamSource source);
  // A restore from any thread but the audio thread, one step for the audio thread: the first
  // values.size() parameters take the values (already constrained to their parameters) and every
  // parameter's handler runs, all at the start of one block, or at once while no audio can run.
  // The host then hears of a new latency from this thread.
  void RestoreParamValues(const std::vector<double>& values);
  // After a change from outside the audio thread: a format base tells its host when the latest
  // values imply another latency, from the thread that made the change.
  virtual void TellHostOfLatencyChange() {}
  // While a change from outside is on its way and not yet told, polls for what the audio thread
  // changed leave the telling to that change's thread.
  bool OutsideChangeInFlight() const { return mOutsideChangesInFlight.load(std::memory_order_acquire) > 0; }
  // The audio thread's part, at the start of each block.
  void ApplyWaitingParamChanges();
  // Whether the audio thread may be running. A format base sets it as its host starts and stops
  // audio, on a thread that no block runs on; waiting changes apply then.
  void SetAudioMayRun(bool audioMayRun);
  // A parameter's newest value: one still on its way to the audio thread, else its own. For
  // every thread but the audio thread.
  double LatestParamValue(int paramIdx) const;
  std::vector<double> LatestParamValues() const;

  // The plug-in itself changed a parameter on the audio thread (the link step); a format base
  // takes these to tell its host. Safe on the audio thread: it only raises a flag.
  void ParamChangedInProcess(int paramIdx);
  // Calls `take(paramIdx)` for every parameter changed in process since the last call.
  template <typename Take>
  void TakeParamsChangedInProcess(Take&& take);

  // A user's edit from an editor control, as a begin, any number of values and
  // an end. The value is stored and handled here; a plug-in base that talks to
  // a host also passes each step on to it.
  virtual void BeginInformHostOfParamChangeFromUI(int paramIdx);
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue);
  virtual void EndInformHostOfParamChangeFromUI(int paramIdx);

  // Asks an open editor to show every parameter's current value. Safe from any
  // thread, the audio thread included: it only raises a flag that the editor's
  // own thread takes on its next frame.
  void PushParamValuesToEditor() { mEditorPushPending.store(true, std::memory_order_release); }
  bool TakeEditorPushRequest() { return mEditorPushPending.exchange(false, std::memory_order_acq_rel); }

private:
  double HandOverParamChange(int paramIdx, double normalizedValue, EParamSource source);
  void HandOverRestore(const std::vector<double>& values);

  std::vector<std::unique_ptr<IParam>> mParams;
  std::atomic<bool> mEditorPushPending{false};

  // Serialises the changes from outside the audio thread; never taken on the audio thread.
  mutable std::mutex mOutsideChangeMutex;
  std::atomic<int> mOutsideChangesInFlight{0};
  bool mAudioMayRun = false;
  ParamChangeMailbox mWaitingChanges;
  std::unique_ptr<std::atomic<bool>[]> mChangedInProcess;
};

template <typename Take>
void IEditorDelegate::TakeParamsChangedInProcess(Take&& take)
{
  for (int i = 0; i < NParams(); ++i)
  {
    std::atomic<bool>& changed = mChangedInProcess[static_cast<size_t>(i)];
    if (changed.load(std::memory_order_relaxed) && changed.exchange(false, std::memory_order_acquire))
      take(i);
  }
}

} // namespace iplug
