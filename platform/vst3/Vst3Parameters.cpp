/*
 * Keeps each parameter's normalised value within 0..1 and finds parameters by position or by ID.
 * The constructor and setNormalized both pass through ClampNormalized: a NaN becomes 0 at
 * construction and the stored default afterwards, and the result is then clamped. The container
 * owns its parameters, so pointers it returns stay valid until removeAll or its destruction.
 */
#include "platform/vst3/Vst3Parameters.h"

#include <algorithm>
#include <cmath>

namespace Steinberg::Vst {

namespace {

ParamValue ClampNormalized(ParamValue value, ParamValue fallback)
{
  if (std::isnan(value))
    value = fallback;
  return std::clamp(value, 0.0, 1.0);
}

} // namespace

Parameter::Parameter(const ParameterInfo& info)
  : mInfo(info)
  , mNormalized(ClampNormalized(info.defaultNormalizedValue, 0.0))
{
}

void Parameter::setNormalized(ParamValue value)
{
  mNormalized.store(ClampNormalized(value, mInfo.defaultNormalizedValue), std::memory_order_relaxed);
}

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter)
{
  mParameters.push_back(std::move(parameter));
  return mParameters.back().get();
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
  if (index < 0 || index >= getParameterCount())
    return nullptr;
  return mParameters[static_cast<size_t>(index)].get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const
{
  // A linear search; with duplicate IDs the first one added is returned.
  const auto found = std::find_if(mParameters.begin(), mParameters.end(),
                                  [id](const std::unique_ptr<Parameter>& parameter) { return parameter->getId() == id; });
  return found == mParameters.end() ? nullptr : found->get();
}

} // namespace Steinberg::Vst
