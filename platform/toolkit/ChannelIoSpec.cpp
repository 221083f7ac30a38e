/*
 * Turns a channel I/O text into a list of configurations and the largest channel and bus counts
 * across them. ParseChannelIoSpec splits the text at whitespace and splits each token at its first
 * dash. ParseBuses turns each side into per-bus channel counts, which IOConfig sums per side.
 */
#include "platform/toolkit/ChannelIoSpec.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <sstream>
#include <string>

namespace iplug {

namespace {

// Splits one side at each '.' and keeps only buses whose leading digits give a positive count. For
// example, "2.0.x.3" yields {2, 3}, and "0" yields no bus at all.
std::vector<int> ParseBuses(const std::string& side)
{
  std::vector<int> buses;
  std::stringstream stream(side);
  std::string bus;
  while (std::getline(stream, bus, '.'))
  {
    const int channels = std::atoi(bus.c_str());
    if (channels > 0)
      buses.push_back(channels);
  }
  return buses;
}

} // namespace

int IOConfig::NInputChannels() const { return std::accumulate(inputBuses.begin(), inputBuses.end(), 0); }

int IOConfig::NOutputChannels() const { return std::accumulate(outputBuses.begin(), outputBuses.end(), 0); }

int ParseChannelIoSpec(const char* text, std::vector<IOConfig>& configs, int& maxNInputChannels,
                       int& maxNOutputChannels, int& maxNInputBuses, int& maxNOutputBuses)
{
  configs.clear();
  // Reset first, so a null or empty text returns 0 with all four maxima 0.
  maxNInputChannels = maxNOutputChannels = maxNInputBuses = maxNOutputBuses = 0;
  std::stringstream stream(text ? text : "");
  std::string token;
  while (stream >> token)
  {
    const size_t dash = token.find('-');
    // A token with no dash is skipped and not counted.
    if (dash == std::string::npos)
      continue;
    IOConfig config{ParseBuses(token.substr(0, dash)), ParseBuses(token.substr(dash + 1))};
    maxNInputChannels = std::max(maxNInputChannels, config.NInputChannels());
    maxNOutputChannels = std::max(maxNOutputChannels, config.NOutputChannels());
    maxNInputBuses = std::max(maxNInputBuses, static_cast<int>(config.inputBuses.size()));
    maxNOutputBuses = std::max(maxNOutputBuses, static_cast<int>(config.outputBuses.size()));
    configs.push_back(std::move(config));
  }
  return static_cast<int>(configs.size());
}

} // namespace iplug
