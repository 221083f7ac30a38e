#pragma once

#include "platform/toolkit/IParam.h"
#include "platform/vst3/Vst3Parameters.h"

namespace iplug {

// A host's normalised value limited to 0..1. A NaN stays NaN, so that the toolkit's write
// rule turns it into the parameter's default.
double ClampHostNormalized(double normalized);

// The host's view of one toolkit parameter: title, units, steps and default from its
// definition; display texts, text entry and conversions by the toolkit's rules.
class IPlugVST3Parameter final : public Steinberg::Vst::Parameter
{
public:
  IPlugVST3Parameter(const IParam& param, Steinberg::Vst::ParamID id, Steinberg::int32 flags);

  void toString(Steinberg::Vst::ParamValue normalized, Steinberg::Vst::String128 string) const override;
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& normalized) const override;
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue normalized) const override;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plain) const override;

private:
  const IParam& mParam;
};

} // namespace iplug
