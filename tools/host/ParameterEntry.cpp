/*
 * Checks text typed for a parameter against its ParameterChoices, and splits NAME=VALUE settings.
 * An exact match with one of the value texts passes first. After that, an empty entry, text that
 * is not a number, a number too large for a double and a number out of range each throw. Each
 * message starts from WhatItTakes, which restates the setting and gives the range, the units and
 * the texts.
 */
#include "tools/host/ParameterEntry.h"

#include <algorithm>
#include <stdexcept>

#include "tools/host/ArgumentNumbers.h"

namespace vst3host {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// With name "Gain", entry "x", units "dB" and two texts "A" and "B", this builds --set "Gain=x":
// the parameter takes a number from <smallest> to <largest> (dB) or one of "A", "B".
std::string WhatItTakes(const ParameterChoices& choices, const std::string& entry)
{
  std::string takes = "--set " + Quoted(choices.name + "=" + entry) + ": the parameter takes a number from " +
                      ShortNumber(choices.smallest) + " to " + ShortNumber(choices.largest);
  if (!choices.units.empty())
    takes += " (" + choices.units + ")";
  for (size_t i = 0; i < choices.texts.size(); ++i)
    takes += (i == 0 ? " or one of " : ", ") + Quoted(choices.texts[i]);
  return takes;
}

} // namespace

void CheckParameterEntry(const ParameterChoices& choices, const std::string& entry)
{
  // Texts are compared exactly, case and spaces included, before any number is read, so "20Hz"
  // passes even though it is not a plain number.
  if (std::find(choices.texts.begin(), choices.texts.end(), entry) != choices.texts.end())
    return;
  if (entry.empty())
    throw std::invalid_argument(WhatItTakes(choices, entry) + ", not an empty value");
  const DecimalText number = ReadDecimal(entry);
  if (number.kind == DecimalText::Kind::kNoNumber)
    throw std::invalid_argument(WhatItTakes(choices, entry) + ", not " + Quoted(entry));
  if (number.kind == DecimalText::Kind::kBeyondDouble)
    throw std::invalid_argument(WhatItTakes(choices, entry) + "; " + entry + " is beyond what a double holds");
  // Both bounds are inclusive: an entry equal to smallest or largest passes.
  if (number.value < choices.smallest || number.value > choices.largest)
    throw std::invalid_argument(WhatItTakes(choices, entry) + "; " + entry + " is outside it");
}

std::pair<std::string, std::string> SplitSetting(const std::string& option, const std::string& setting)
{
  // Only the first '=' splits: "Mix=a=b" gives the name "Mix" and the value "a=b". An empty name
  // or value is not refused here.
  const size_t equals = setting.find('=');
  if (equals == std::string::npos)
    throw std::invalid_argument(option + " takes NAME=VALUE, not " + Quoted(setting));
  return {setting.substr(0, equals), setting.substr(equals + 1)};
}

} // namespace vst3host
