#pragma once

#include <atomic>

#include "platform/vst3/ComponentBase.h"
#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Controller.h"
#include "platform/vst3/Vst3Parameters.h"

namespace Steinberg::Vst {

// The host's view of the parameters: a list of parameter objects that answer by ID, and the
// host's component handler through which edits and restarts are reported. The state calls
// are left to the class that knows what the state holds.
class EditController : public ComponentBase, public IEditController, public IEditController2
{
public:
  EditController() = default;
  ~EditController() override;

  tresult queryInterface(const TUID _iid, void** obj) override;
  uint32 addRef() override { return ComponentBase::addRef(); }
  uint32 release() override { return ComponentBase::release(); }

  tresult initialize(FUnknown* context) override { return ComponentBase::initialize(context); }
  // Also lets go of the component handler.
  tresult terminate() override;

  int32 getParameterCount() override { return parameters.getParameterCount(); }
  tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
  tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
  // An unknown ID gives the value back unchanged.
  ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
  ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) override;
  // An unknown ID reads 0.
  ParamValue getParamNormalized(ParamID id) override;
  tresult setParamNormalized(ParamID id, ParamValue value) override;
  tresult setComponentHandler(IComponentHandler* handler) override;
  // No view until the editor provides one.
  IPlugView* createView(FIDString name) override;

  tresult setKnobMode(KnobMode mode) override;
  tresult openHelp(TBool onlyCheck) override;
  tresult openAboutBox(TBool onlyCheck) override;

  KnobMode getKnobMode() const { return mKnobMode; }

protected:
  // Borrowed: valid until the host replaces or clears it, which it does outside processing.
  IComponentHandler* getComponentHandler() const { return mComponentHandler.load(std::memory_order_acquire); }

  ParameterContainer parameters;

private:
  std::atomic<IComponentHandler*> mComponentHandler{nullptr};
  KnobMode mKnobMode = kCircularMode;
};

} // namespace Steinberg::Vst
