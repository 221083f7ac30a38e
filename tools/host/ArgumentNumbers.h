#pragma once

#include <string>

namespace vst3host {

// The whole text as an integer from `smallest` to `largest`; anything else (a sign of trouble
// such as "12abc", an empty text, a number past the range) throws std::invalid_argument
// naming the option and the text.
long long ParseWholeNumber(const std::string& option, const std::string& text, long long smallest,
                           long long largest);

// The whole text read as a decimal number ("-6", "+2.5", "1e-3"): a finite value, no number
// at all ("banana", "nan", "6 dB"), or one a double cannot hold ("1e400").
struct DecimalText
{
  enum class Kind { kNumber, kNoNumber, kBeyondDouble } kind;
  double value;
};
DecimalText ReadDecimal(const std::string& text);

// "1.5", "-12", "10": the shortest text that reads back as the number.
std::string ShortNumber(double value);

} // namespace vst3host
