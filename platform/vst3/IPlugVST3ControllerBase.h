#pragma once

#include "platform/toolkit/IEditorDelegate.h"
#include "platform/vst3/Vst3Parameters.h"

namespace iplug {

// What the VST3 wrapper's controller adds to the toolkit's parameters: one parameter object
// per parameter for the host, with the parameter's index as its ID, and a bypass parameter
// of its own that the host's bypass switch drives.
class IPlugVST3ControllerBase
{
public:
  static constexpr Steinberg::Vst::ParamID kBypassParamId = 65536;

  IPlugVST3ControllerBase();

protected:
  void AddParameterObjects(const IEditorDelegate& plugin, Steinberg::Vst::ParameterContainer& parameters) const;
  // Gives every parameter object its parameter's newest normalised value, and the bypass parameter
  // the stored bypass flag as a number.
  void UpdateParameterObjects(const IEditorDelegate& plugin, Steinberg::Vst::ParameterContainer& parameters,
                              double bypassFlag) const;

private:
  // Describes the bypass parameter to the host; its value lives in the parameter object.
  IParam mBypassParam;
};

} // namespace iplug
