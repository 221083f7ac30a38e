#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vst3host {

// What a parameter takes as typed text: a number within its range, or one of its value texts
// ("20Hz", "Oversampling On").
struct ParameterChoices
{
  std::string name;
  double smallest = 0.0;
  double largest = 0.0;
  std::string units;
  std::vector<std::string> texts;
};

// Throws std::invalid_argument naming the setting and what the parameter takes, range and
// texts, unless `entry` is one of them: nothing is clamped or guessed.
void CheckParameterEntry(const ParameterChoices& choices, const std::string& entry);

// "NAME=VALUE" split at the first '='; throws std::invalid_argument naming `option` when
// there is none.
std::pair<std::string, std::string> SplitSetting(const std::string& option, const std::string& setting);

} // namespace vst3host
