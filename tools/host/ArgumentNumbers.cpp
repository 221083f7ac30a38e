/*
 * Turns command-line text into numbers and back with std::from_chars and std::to_chars, which
 * ignore the locale, and accepts a text only when the number covers all of it.
 */
#include "tools/host/ArgumentNumbers.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vst3host {

long long ParseWholeNumber(const std::string& option, const std::string& text, long long smallest,
                           long long largest)
{
  long long value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading '+' or spaces, so "+5" and " 5" are refused; stop != end catches
  // trailing text such as "12abc", and a value past long long sets error.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < smallest || value > largest)
    throw std::invalid_argument(option + " takes a whole number from " + std::to_string(smallest) + " to " +
                                std::to_string(largest) + ", not \"" + text + "\"");
  return value;
}

DecimalText ReadDecimal(const std::string& text)
{
  const char* begin = text.data();
  const char* end = begin + text.size();
  // Skipped by hand because from_chars for doubles takes only '-'; a lone "+" then leaves begin ==
  // end and reads as no number.
  if (begin != end && *begin == '+')
    ++begin;
  double value = 0.0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (begin == end || stop != end)
    return {DecimalText::Kind::kNoNumber, 0.0};
  // Tested before the general error so that "1e400" is told apart from text that is no number at
  // all.
  if (error == std::errc::result_out_of_range)
    return {DecimalText::Kind::kBeyondDouble, 0.0};
  // from_chars reads "nan" and "inf" as values; isfinite turns them away as no number.
  if (error != std::errc() || !std::isfinite(value))
    return {DecimalText::Kind::kNoNumber, 0.0};
  return {DecimalText::Kind::kNumber, value};
}

std::string ShortNumber(double value)
{
  char text[32];
  // Any shortest round-trip form of a double fits in 32 characters, so to_chars cannot run out of
  // room here.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

} // namespace vst3host
