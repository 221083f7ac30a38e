#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/toolkit/IParam.h"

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
  std::vector<std::unique_ptr<IParam>> mParams;
  std::atomic<bool> mEditorPushPending{false};
};

} // namespace iplug
