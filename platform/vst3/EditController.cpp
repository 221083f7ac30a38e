/*
 * Answers the host's parameter queries by looking each ID or index up in the parameter container
 * and passing the call to that parameter object. The component handler is held in an atomic with a
 * reference of its own. Setting it, terminate and the destructor all go through
 * setComponentHandler, which releases whatever it replaces. String conversions run inside
 * Vst3NoThrow.
 */
#include "platform/vst3/EditController.h"

#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3NoThrow.h"

namespace Steinberg::Vst {

EditController::~EditController()
{
  // Drops the handler's reference even when the host never called terminate.
  setComponentHandler(nullptr);
}

tresult EditController::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (Vst3QueryAs<IEditController>(_iid, obj, this) || Vst3QueryAs<IEditController2>(_iid, obj, this))
    return kResultOk;
  return ComponentBase::queryInterface(_iid, obj);
}

tresult EditController::terminate()
{
  // The handler is released before the base lets go of the host context and peer.
  setComponentHandler(nullptr);
  return ComponentBase::terminate();
}

tresult EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
  if (parameter == nullptr)
    return kInvalidArgument;
  info = parameter->getInfo();
  return kResultOk;
}

tresult EditController::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
  if (string == nullptr)
    return kInvalidArgument;
  const Parameter* parameter = parameters.getParameter(id);
  // An unknown ID gives kResultFalse, while a null buffer gives kInvalidArgument.
  if (parameter == nullptr)
    return kResultFalse;
  return Vst3NoThrow([&] {
    parameter->toString(valueNormalized, string);
    return kResultOk;
  });
}

tresult EditController::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
{
  if (string == nullptr)
    return kInvalidArgument;
  const Parameter* parameter = parameters.getParameter(id);
  if (parameter == nullptr)
    return kResultFalse;
  return Vst3NoThrow([&] { return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse; });
}

ParamValue EditController::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
  const Parameter* parameter = parameters.getParameter(id);
  return parameter != nullptr ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue EditController::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  const Parameter* parameter = parameters.getParameter(id);
  return parameter != nullptr ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue EditController::getParamNormalized(ParamID id)
{
  const Parameter* parameter = parameters.getParameter(id);
  // Reads 0 for an unknown ID.
  return parameter != nullptr ? parameter->getNormalized() : 0.0;
}

tresult EditController::setParamNormalized(ParamID id, ParamValue value)
{
  Parameter* parameter = parameters.getParameter(id);
  if (parameter == nullptr)
    return kResultFalse;
  parameter->setNormalized(value);
  return kResultOk;
}

tresult EditController::setComponentHandler(IComponentHandler* handler)
{
  // The new handler gains its reference before the swap. Passing the current handler again
  // therefore adds one and releases one, and its count never drops to zero in between.
  if (handler != nullptr)
    handler->addRef();
  if (IComponentHandler* previous = mComponentHandler.exchange(handler, std::memory_order_acq_rel))
    previous->release();
  return kResultOk;
}

IPlugView* EditController::createView(FIDString)
{
  return nullptr;
}

tresult EditController::setKnobMode(KnobMode mode)
{
  // Only the three modes the interface defines are kept; any other value leaves the mode as it
  // was.
  if (mode != kCircularMode && mode != kRelativCircularMode && mode != kLinearMode)
    return kInvalidArgument;
  mKnobMode = mode;
  return kResultOk;
}

tresult EditController::openHelp(TBool)
{
  return kResultFalse;
}

tresult EditController::openAboutBox(TBool)
{
  return kResultFalse;
}

} // namespace Steinberg::Vst
