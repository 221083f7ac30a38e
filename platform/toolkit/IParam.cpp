/*
 * Gives a parameter its definition, its value rule and its text forms. Each definition copies the
 * texts into fixed fields, derives a display precision from the step and clones a shape. After
 * that, Constrain governs every stored value and every conversion, while the shape maps plain
 * values to 0..1 and back for hosts. Text goes both ways: value texts are matched first, and
 * otherwise numbers are written and read without the locale.
 */
#include "platform/toolkit/IParam.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace iplug {

namespace {

// Zero-fills first, so the field is always terminated and a null text leaves it empty. Longer
// texts are cut to 31 bytes.
void CopyText(char (&field)[kParamTextSize], const char* text)
{
  std::memset(field, 0, sizeof field);
  if (text)
    std::strncpy(field, text, kParamTextSize - 1);
}

// "-0.0" and "-0" read as zero to a user.
void DropSignOfZero(std::string& text)
{
  if (text.empty() || text[0] != '-')
    return;
  // The minus sign is dropped only when no digit from 1 to 9 follows it. "-0.0" becomes "0.0",
  // while "-0.5" keeps its sign.
  if (text.find_first_of("123456789", 1) == std::string::npos)
    text.erase(0, 1);
}

// Reads the leading decimal number of a text, whatever the locale; 0 when there is none.
double ParseNumber(const char* text)
{
  while (*text == ' ' || *text == '\t')
    ++text;
  // std::from_chars takes no leading plus sign, so it is skipped here. " +2.5 dB" reads as 2.5,
  // and "dB" reads as 0.
  if (*text == '+')
    ++text;
  double value = 0.0;
  const char* end = text + std::strlen(text);
  if (std::from_chars(text, end, value).ec != std::errc())
    return 0.0;
  return value;
}

} // namespace

std::unique_ptr<IParamShape> ShapeLinear::Clone() const { return std::make_unique<ShapeLinear>(*this); }

double ShapeLinear::ToNormalized(double value, double min, double max) const
{
  return (value - min) / (max - min);
}

double ShapeLinear::FromNormalized(double normalized, double min, double max) const
{
  return min + normalized * (max - min);
}

std::unique_ptr<IParamShape> ShapePowCurve::Clone() const { return std::make_unique<ShapePowCurve>(*this); }

double ShapePowCurve::ToNormalized(double value, double min, double max) const
{
  // Inverse of FromNormalized: with exponent 2, a value halfway through the range gives sqrt(0.5),
  // about 0.707.
  return std::pow((value - min) / (max - min), 1.0 / mExponent);
}

double ShapePowCurve::FromNormalized(double normalized, double min, double max) const
{
  return min + (max - min) * std::pow(normalized, mExponent);
}

IParam::IParam() : mShape(std::make_unique<ShapeLinear>()) {}

void IParam::DefineDoubleParam(const char* name, double defaultValue, double min, double max, double step,
                               const char* label, int flags, const char* group, const IParamShape& shape,
                               EParamUnit unit, DisplayFunc displayFunc)
{
  // An existing type is kept, so the kTypeInt that DefineIntParam sets survives its call into this
  // method.
  if (mType == kTypeNone)
    mType = kTypeDouble;

  CopyText(mName, name);
  CopyText(mLabel, label);
  CopyText(mGroup, group);
  mMin = min;
  // The range spans at least one step: min 0, max 0 and step 1 give max 1.
  mMax = (min + step > max) ? min + step : max;
  mStep = step;
  mDefault = defaultValue;
  mFlags = flags;
  mUnit = unit;
  mDisplayFunc = displayFunc;

  mDisplayPrecision = 0;
  // Counts decimal places until the scaled step is whole, up to six. Step 0.5 gives 1, and step 1
  // gives 0.
  for (double x = step; x != std::floor(x) && mDisplayPrecision < 6; x *= 10.0)
    ++mDisplayPrecision;

  // The parameter keeps its own copy, so the caller's shape may be a temporary, as in
  // DefineIntParam.
  mShape = shape.Clone();
  // The value starts at the default, brought within the rule.
  mValue.store(Constrain(defaultValue));
}

void IParam::DefineIntParam(const char* name, int defaultValue, int min, int max, const char* label,
                            int flags, const char* group)
{
  if (mType == kTypeNone)
    mType = kTypeInt;

  // Integers are stepped by 1 with a linear shape, so Constrain rounds every value to a whole
  // number.
  DefineDoubleParam(name, defaultValue, min, max, 1.0, label, flags | kFlagStepped, group, ShapeLinear(),
                    kUnitCustom, nullptr);
}

void IParam::AddValueText(double value, const char* text)
{
  ValueText entry{value, {}};
  CopyText(entry.text, text);
  mValueTexts.push_back(entry);
}

double IParam::Constrain(double value) const
{
  if (std::isnan(value))
    value = mDefault;
  // Rounds to a multiple of the step counted from zero, not from min: step 0.5 and value 1.3 give
  // 1.5. The clamp after it keeps the result in range.
  if (GetStepped())
    value = std::round(value / mStep) * mStep;
  return std::clamp(value, mMin, mMax);
}

double IParam::ToNormalized(double value) const
{
  // Constrains first so the shape only sees in-range values, and clamps afterwards in case a shape
  // lands outside 0..1.
  const double normalized = mShape->ToNormalized(Constrain(value), mMin, mMax);
  return std::clamp(normalized, 0.0, 1.0);
}

double IParam::FromNormalized(double normalized) const
{
  // Applying Constrain after the shape gives values from the host the same stepping and clamping.
  return Constrain(mShape->FromNormalized(normalized, mMin, mMax));
}

double IParam::GetDefault(bool normalized) const
{
  return normalized ? ToNormalized(mDefault) : mDefault;
}

const char* IParam::GetDisplayText(double value) const
{
  for (const ValueText& entry : mValueTexts)
  {
    // Exact equality: a value text shows only for the very value it was added with.
    if (entry.value == value)
      return entry.text;
  }
  return nullptr;
}

std::string IParam::GetDisplay(double value, bool withDisplayText) const
{
  if (withDisplayText)
  {
    if (const char* text = GetDisplayText(value))
      return text;
  }

  // Locale-independent: a host that sets a comma locale still gets "3.1".
  char buffer[400];
  // With no decimals the value is rounded here, halves away from zero, so 2.5 shows as 3.
  const double shown = mDisplayPrecision > 0 ? value : std::round(value);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, mDisplayPrecision);
  std::string text(buffer, result.ptr);
  // Rounding can leave "-0"; see DropSignOfZero.
  DropSignOfZero(text);
  return text;
}

void IParam::GetDisplayWithLabel(std::string& display, bool withDisplayText) const
{
  // The value is read once, so the number and the value-text check refer to the same value.
  const double value = Value();
  // Appends to whatever the caller's string already holds.
  display += GetDisplay(value, withDisplayText);
  const bool usedValueText = withDisplayText && GetDisplayText(value) != nullptr;
  if (!usedValueText && mLabel[0] != '\0')
  {
    display += ' ';
    display += mLabel;
  }
}

double IParam::StringToValue(const char* text) const
{
  // Null text reads like the number 0.
  if (!text)
    return Constrain(0.0);
  for (const ValueText& entry : mValueTexts)
  {
    // A matched value text returns its stored value as it is, without going through Constrain.
    if (std::strcmp(entry.text, text) == 0)
      return entry.value;
  }
  // Unmatched text has its leading number parsed and then constrained, so " 7 dB" on a 0..5 range
  // gives 5.
  return Constrain(ParseNumber(text));
}

void FormatDisplayWithLabel(const IParam& param, std::string& text)
{
  param.GetDisplayWithLabel(text, true);
}

} // namespace iplug
