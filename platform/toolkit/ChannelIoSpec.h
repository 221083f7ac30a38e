#pragma once

#include <vector>

namespace iplug {

// One channel configuration: the channel count of every input and output bus.
struct IOConfig
{
  std::vector<int> inputBuses;
  std::vector<int> outputBuses;

  int NInputChannels() const;
  int NOutputChannels() const;
};

// Parses a text such as "1-1 2-2": configurations separated by spaces, inputs
// and outputs by '-', buses of one side by '.'. A side of 0 channels lists no
// bus. Returns the number of configurations and fills the four largest counts.
int ParseChannelIoSpec(const char* text, std::vector<IOConfig>& configs, int& maxNInputChannels,
                       int& maxNOutputChannels, int& maxNInputBuses, int& maxNOutputBuses);

} // namespace iplug
