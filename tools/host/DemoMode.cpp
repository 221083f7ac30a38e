#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <thread>

#include "tools/host/HostModes.h"
#include "tools/host/SignalLevels.h"
#include "tools/host/Vst3ParameterChanges.h"
#include "tools/host/Vst3Render.h"

// Renders one second of a built-in stereo test signal through fresh instances of the bundle,
// each with a few settings changed by text as a user would type them, and prints what came
// out: the latency the plug-in reported, and the level of each channel.

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3host;

namespace {

// The plug-in tells a latency that automation changed from a thread of its own, shortly after
// the block; the row waits for it so that it shows what the host heard, not how fast it heard.
void AwaitRestart(const Vst3ComponentHandler& handler)
{
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (handler.Restarts().empty() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

constexpr double kSampleRate = 48000.0;
constexpr int kFrames = 48000;
constexpr Vst3RenderOptions kOptions{512, kSample64};

struct Scenario
{
  const char* title;
  std::vector<std::pair<const char*, const char*>> settings;
};

const Scenario kScenarios[] = {
  {"defaults", {}},
  {"low boost 6 at 100Hz, linked", {{"L/M Low Boost", "6"}, {"L/M Low Frequency", "100Hz"}}},
  {"high boost 8 at 5kHz, bandwidth 3", {{"L/M High Boost", "8"}, {"L/M High Freqency", "5kHz"}, {"L/M High Bandwidth", "3"}}},
  {"high atten 10 at 5kHz", {{"L/M High Atten", "10"}, {"L/M High Atten Freqency", "5kHz"}}},
  {"oversampling on, output -6 dB", {{"Oversampling", "Oversampling On"}, {"L/M Output", "-6"}}},
  {"mid/side, unlinked, side -12 dB", {{"Mid/Side", "0"}, {"LM/RS Link", "1"}, {"R/S Output", "-12"}}},
  {"both channels switched out", {{"L/M Bypass", "0"}, {"R/S Bypass", "0"}}},
};

// Left: 100 Hz and 6 kHz; right: 1 kHz and a little noise. Deterministic, so every run
// prints the same.
Vst3Channels<double> TestSignal()
{
  Vst3Channels<double> signal(2, std::vector<double>(kFrames));
  std::uint32_t noise = 12345;
  for (int i = 0; i < kFrames; ++i)
  {
    const double t = i / kSampleRate;
    noise = noise * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise) / 4294967296.0 * 2.0 - 1.0;
    signal[0][i] = 0.25 * std::sin(2.0 * std::numbers::pi * 100.0 * t) + 0.25 * std::sin(2.0 * std::numbers::pi * 6000.0 * t);
    signal[1][i] = 0.25 * std::sin(2.0 * std::numbers::pi * 1000.0 * t) + 0.05 * white;
  }
  return signal;
}

void PrintRow(const char* title, const char* latency, const char* restarts, const Vst3Channels<double>& audio,
              const char* note)
{
  const SignalLevel left = MeasureLevel(audio[0]);
  const SignalLevel right = MeasureLevel(audio[1]);
  std::printf("  %-36s %7s %8s  %7.2f %7.2f  %7.2f %7.2f%s\n", title, latency, restarts, left.rmsDb, left.peakDb,
              right.rmsDb, right.peakDb, note);
}

} // namespace

int RunDemoMode(const std::vector<std::string>& arguments)
{
  if (arguments.size() != 1)
    throw std::invalid_argument("demo takes one bundle");
  Vst3Module module(arguments[0]);
  const Vst3ClassDescription effect = module.AudioEffectClass();
  std::printf("tavrel-host demo: \"%s\" %s (%s) from %s\n", effect.name.c_str(), effect.version.c_str(),
              effect.subCategories.c_str(), module.Library().Path().c_str());
  std::printf("  1 s of stereo test signal at %.0f Hz, blocks of %d, 64-bit; levels in dBFS\n", kSampleRate,
              kOptions.blockSize);
  std::printf("  %-36s %7s %8s  %7s %7s  %7s %7s\n", "settings", "latency", "restarts", "L rms", "L peak", "R rms",
              "R peak");

  const Vst3Channels<double> input = TestSignal();
  PrintRow("(input)", "", "", input, "");
  Vst3HostApplication host;
  for (const Scenario& scenario : kScenarios)
  {
    Vst3ComponentHandler handler;
    Vst3PluginInstance instance(module.Factory(), effect.cid, host, &handler);
    instance.SetArrangement(SpeakerArr::kStereo);
    if (instance.Setup(kSampleRate, kOptions.blockSize, kOptions.sampleSize) != kResultOk)
      throw std::runtime_error("the plug-in refused the processing set-up");
    instance.Start();
    const uint32 startLatency = instance.processor->getLatencySamples();
    Vst3ParameterChanges changes;
    for (const auto& [name, text] : scenario.settings)
    {
      const ParamID id = instance.ParameterId(name);
      changes.Add(id, 0, instance.ValueOfText(id, text));
    }
    const Vst3Channels<double> output = RenderBlocks(instance, input, kOptions, &changes);
    const uint32 endLatency = instance.processor->getLatencySamples();
    if (endLatency != startLatency)
      AwaitRestart(handler);
    const std::string latency = std::to_string(endLatency);
    const std::string restarts = std::to_string(handler.Restarts().size());
    PrintRow(scenario.title, latency.c_str(), restarts.c_str(), output, output == input ? "  output = input" : "");
  }
  return 0;
}
