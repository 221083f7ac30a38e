/*
 * Startup is called first with the recording host's services, and then registration fills the
 * host's effect list, which must not be empty. Only the first registered effect is used, through
 * its component at index 1. Each scenario gets a new instance, initialised at 48 kHz and given its
 * updates, and then the precomputed signal is fed through it in blocks. The blocks' outputs are
 * joined before the levels are measured. Errors are thrown to the caller, and Shutdown is called
 * once after the last scenario.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/host/AaxBundle.h"
#include "tools/host/AaxEffect.h"
#include "tools/host/AaxRecordingHost.h"
#include "tools/host/HostModes.h"
#include "tools/host/SignalLevels.h"

// Registers an AAX bundle as an AAX host would, prints what it describes, then renders one
// second of a stereo test signal through fresh instances with a few parameters updated, and
// prints the latency each reported and the level of each channel.

using namespace aaxhost;

namespace {

// kFrames equals kSampleRate, so the render covers exactly one second. 48000 / 512 gives 93 full
// blocks and a last block of 384 frames.
constexpr double kSampleRate = 48000.0;
constexpr int kFrames = 48000;
constexpr int kBlockSize = 512;

// One row of the table: its printed title and the identifier and normalised-value pairs sent
// through Update, in order, before rendering.
struct Scenario
{
  const char* title;
  std::vector<std::pair<const char*, double>> updates;
};

// Parameters by identifier with normalised values: "5" L/M High Boost, "12" R/S Output,
// "21" LM/RS Link, "22" Mid/Side, "23" Oversampling.
const Scenario kScenarios[] = {
  {"defaults", {}},
  {"high boost 8, oversampling on", {{"5", 0.8}, {"23", 1.0}}},
  {"mid/side, unlinked, side -12 dB", {{"22", 0.0}, {"21", 1.0}, {"12", 0.0}}},
  {"master bypass", {{"Master Bypass", 1.0}}},
};

// Unpacks a 32-bit code into four characters, most significant byte first; 0x41424344 gives
// "ABCD".
std::string FourChars(uint32_t code)
{
  return {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
          static_cast<char>(code)};
}

// The left channel is 100 Hz plus 6000 Hz, each at amplitude 0.25, so it peaks at no more than
// 0.5. The right channel is 1000 Hz at 0.25. The signal is computed once and shared by every
// scenario.
std::vector<std::vector<float>> TestSignal()
{
  std::vector<std::vector<float>> signal(2, std::vector<float>(kFrames));
  for (int i = 0; i < kFrames; ++i)
  {
    const double t = i / kSampleRate;
    signal[0][static_cast<size_t>(i)] = static_cast<float>(0.25 * std::sin(2.0 * std::numbers::pi * 100.0 * t) +
                                                           0.25 * std::sin(2.0 * std::numbers::pi * 6000.0 * t));
    signal[1][static_cast<size_t>(i)] = static_cast<float>(0.25 * std::sin(2.0 * std::numbers::pi * 1000.0 * t));
  }
  return signal;
}

// For each effect it prints the names, the first category (or 0 when none was added), and for each
// component the first input and output stem formats and two plugin IDs. at() throws
// std::out_of_range when a component lacks either plugin-ID property.
void PrintDescription(const AaxRecordingHost& host)
{
  for (const auto& [effectId, descriptor] : host.effects)
  {
    std::printf("  effect %s, names:", effectId.c_str());
    for (const std::string& name : descriptor->names)
      std::printf(" \"%s\"", name.c_str());
    std::printf(", category %u\n", descriptor->categories.empty() ? 0u : descriptor->categories.front());
    for (const RecordedComponent* component : descriptor->components)
    {
      std::printf("  component: in %s, out %s, native '%s', AudioSuite '%s'%s\n",
                  Hex(component->audioInputs.front()).c_str(), Hex(component->audioOutputs.front()).c_str(),
                  FourChars(component->properties.at(AAX_eProperty_PlugInID_Native)).c_str(),
                  FourChars(component->properties.at(AAX_eProperty_PlugInID_AudioSuite)).c_str(),
                  component->transportNodes.empty() ? "" : ", transport");
    }
  }
}

} // namespace

int RunAaxDemoMode(const std::vector<std::string>& arguments)
{
  if (arguments.size() != 1)
    throw std::invalid_argument("aax-demo takes one bundle");
  const AaxBundle bundle(arguments[0]);
  AaxRecordingHost host;
  // Startup runs before RegisterPlugin, so asserts and traces the bundle sends during registration
  // can already reach the host's records.
  bundle.Startup(&host.Services());
  const AAX_Result registered = bundle.RegisterPlugin(&host.Collection());
  // A success code with no effects added still counts as a failure, and the message then shows the
  // success code.
  if (registered != AAX_SUCCESS || host.effects.empty())
    throw std::runtime_error("registration failed with " + std::to_string(registered));
  // A missing manufacturer prints as "?" and a missing version prints as 0x0.
  std::printf("tavrel-host aax-demo: %s %s from %s\n", host.manufacturerName.value_or("?").c_str(),
              Hex(host.packageVersion.value_or(0)).c_str(), AaxBundle::LibraryPath(arguments[0]).c_str());
  PrintDescription(host);
  std::printf("  1 s of stereo test signal at %.0f Hz, blocks of %d, 32-bit; levels in dBFS\n", kSampleRate,
              kBlockSize);
  std::printf("  %-36s %7s %7s  %7s %7s  %7s %7s\n", "updates", "latency", "reports", "L rms", "L peak", "R rms",
              "R peak");

  const std::vector<std::vector<float>> input = TestSignal();
  for (const Scenario& scenario : kScenarios)
  {
    // A new instance per scenario keeps updates from one row out of the next. Configuration 1
    // selects the descriptor's second component, and the constructor throws if there is none.
    AaxEffect effect(*host.effects.front().second, 1);
    if (effect.Initialize(kSampleRate) != AAX_SUCCESS)
      throw std::runtime_error("the effect refused its initialisation");
    for (const auto& [identifier, normalized] : scenario.updates)
      effect.Update(identifier, normalized);
    std::vector<std::vector<double>> output(2);
    for (int start = 0; start < kFrames; start += kBlockSize)
    {
      // Only the last block is shorter: at start 47616, n is 384.
      const int n = std::min(kBlockSize, kFrames - start);
      // Copies are made per block because Render takes non-const buffers, and the shared input has
      // to reach later scenarios as it was.
      std::vector<std::vector<float>> in(2), out(2, std::vector<float>(static_cast<size_t>(n)));
      for (size_t c = 0; c < 2; ++c)
        in[c].assign(input[c].begin() + start, input[c].begin() + start + n);
      effect.Render(in, out);
      for (size_t c = 0; c < 2; ++c)
        output[c].insert(output[c].end(), out[c].begin(), out[c].end());
    }
    const vst3host::SignalLevel left = vst3host::MeasureLevel(output[0]);
    const vst3host::SignalLevel right = vst3host::MeasureLevel(output[1]);
    // Latency is read after the whole render. The reports column counts the setSignalLatency calls
    // this instance made on its controller.
    std::printf("  %-36s %7d %7zu  %7.2f %7.2f  %7.2f %7.2f\n", scenario.title, effect.Latency(),
                effect.Controller().latencyReports.size(), left.rmsDb, left.peakDb, right.rmsDb, right.peakDb);
  }
  bundle.Shutdown();
  return 0;
}
