/*
 * Builds the host's parameter objects from the plug-in's parameters and later brings their values
 * up to date. Parameter object IDs are the parameter indices, and the bypass object has an ID of
 * its own. UpdateParameterObjects only changes objects it finds by ID, so AddParameterObjects must
 * run first.
 */
#include "platform/vst3/IPlugVST3ControllerBase.h"

#include <memory>

#include "platform/vst3/IPlugVST3Parameter.h"

namespace iplug {

using namespace Steinberg::Vst;

IPlugVST3ControllerBase::IPlugVST3ControllerBase()
{
  // An integer parameter from 0 to 1 with default 0, so the host sees a two-state switch that
  // starts off.
  mBypassParam.DefineIntParam("Bypass", 0, 0, 1, "", IParam::kFlagsNone, "");
}

void IPlugVST3ControllerBase::AddParameterObjects(const IEditorDelegate& plugin, ParameterContainer& parameters) const
{
  for (int i = 0; i < plugin.NParams(); ++i)
  {
    const IParam& param = *plugin.GetParam(i);
    // Only parameters the toolkit lets the host automate get kCanAutomate; the rest get no flags.
    const Steinberg::int32 flags = param.GetCanAutomate() ? ParameterInfo::kCanAutomate : ParameterInfo::kNoFlags;
    parameters.addParameter(std::make_unique<IPlugVST3Parameter>(param, static_cast<ParamID>(i), flags));
  }
  parameters.addParameter(std::make_unique<IPlugVST3Parameter>(mBypassParam, kBypassParamId,
                                                               ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass));
}

void IPlugVST3ControllerBase::UpdateParameterObjects(const IEditorDelegate& plugin, ParameterContainer& parameters,
                                                     double bypassFlag) const
{
  for (int i = 0; i < plugin.NParams(); ++i)
  {
    // An index with no object is skipped, not created, so a missing object is left out of the
    // update.
    if (Parameter* parameter = parameters.getParameter(static_cast<ParamID>(i)))
      parameter->setNormalized(plugin.GetParam(i)->ToNormalized(plugin.LatestParamValue(i)));
  }
  if (Parameter* bypass = parameters.getParameter(kBypassParamId))
    bypass->setNormalized(bypassFlag);
}

} // namespace iplug
