/*
 * Describes one toolkit parameter to the host and converts values in both directions. It converts
 * between host normalised values, plain values and display texts through the IParam it refers to.
 * The IParam is held by reference, so it must outlive the parameter object.
 */
#include "platform/vst3/IPlugVST3Parameter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Strings.h"

namespace iplug {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

ParameterInfo DescribeParam(const IParam& param, ParamID id, int32 flags)
{
  ParameterInfo info;
  // Fields not set below, such as the short title, start at zero.
  std::memset(&info, 0, sizeof info);
  info.id = id;
  Vst3Utf8ToUtf16(param.GetName(), info.title);
  Vst3Utf8ToUtf16(param.GetLabel(), info.units);
  // Example: range 10 with step 0.5 gives 20 steps, and lround turns 19.9999 into 20. A parameter
  // without steps gets 0, which the host treats as continuous.
  info.stepCount = param.GetStepped() ? static_cast<int32>(std::lround(param.GetRange() / param.GetStep())) : 0;
  info.defaultNormalizedValue = param.GetDefault(true);
  info.unitId = kRootUnitId;
  info.flags = flags;
  return info;
}

} // namespace

double ClampHostNormalized(double normalized)
{
  // std::clamp on NaN would also give NaN, but the explicit test makes the rule plain. Example:
  // 1.2 gives 1.0, and -0.1 gives 0.0.
  return std::isnan(normalized) ? normalized : std::clamp(normalized, 0.0, 1.0);
}

IPlugVST3Parameter::IPlugVST3Parameter(const IParam& param, ParamID id, int32 flags)
  : Parameter(DescribeParam(param, id, flags))
  , mParam(param)
{
  setPrecision(param.GetDisplayPrecision());
}

void IPlugVST3Parameter::toString(ParamValue normalized, String128 string) const
{
  // Goes through toPlain, so an out-of-range host value is clamped before it is displayed. The
  // text is cut to the 128 units of a String128.
  const std::string display = mParam.GetDisplay(toPlain(normalized), true);
  Vst3Utf8ToUtf16(display.c_str(), string, 128);
}

bool IPlugVST3Parameter::fromString(const TChar* string, ParamValue& normalized) const
{
  // Room for every UTF-16 unit of a String128 as up to three bytes.
  char8 text[128 * 3 + 1];
  Vst3Utf16ToUtf8(string, text);
  // Always reports success, so every text the host sends becomes some value under the toolkit's
  // parse rule.
  normalized = mParam.ToNormalized(mParam.StringToValue(text));
  return true;
}

ParamValue IPlugVST3Parameter::toPlain(ParamValue normalized) const
{
  return mParam.FromNormalized(ClampHostNormalized(normalized));
}

ParamValue IPlugVST3Parameter::toNormalized(ParamValue plain) const
{
  // Plain values are not clamped here; only values coming in normalised are limited.
  return mParam.ToNormalized(plain);
}

} // namespace iplug
