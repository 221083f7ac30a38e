#include <cstdio>
#include <stdexcept>

#include "tools/host/AudioFile.h"
#include "tools/host/HostModes.h"
#include "tools/host/SignalLevels.h"
#include "tools/host/Vst3ParameterChanges.h"
#include "tools/host/Vst3Render.h"

// Renders an audio file through the plug-in with chosen parameter values. Each value is
// given as the text a user would type into the host's parameter field ("6", "10kHz",
// "Oversampling On") and reaches the plug-in as an automation point of the first block.
// The output is moved back by the plug-in's latency, as a host's delay compensation does.

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3host;

namespace {

struct RenderRequest
{
  std::string bundle;
  std::string input;
  std::string output;
  Vst3RenderOptions options;
  std::vector<std::pair<std::string, std::string>> settings;
};

RenderRequest ParseRequest(const std::vector<std::string>& arguments)
{
  if (arguments.size() < 3)
    throw std::invalid_argument("render takes a bundle, an input and an output");
  RenderRequest request{arguments[0], arguments[1], arguments[2], {}, {}};
  for (size_t i = 3; i < arguments.size(); ++i)
  {
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size())
      throw std::invalid_argument(option + " needs a value");
    const std::string& value = arguments[++i];
    if (option == "--block")
      request.options.blockSize = std::stoi(value);
    else if (option == "--sample-size" && (value == "32" || value == "64"))
      request.options.sampleSize = value == "32" ? kSample32 : kSample64;
    else if (option == "--set" && value.find('=') != std::string::npos)
      request.settings.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
    else
      throw std::invalid_argument("unknown option " + option + " " + value);
  }
  if (request.options.blockSize <= 0)
    throw std::invalid_argument("the block size must be above 0");
  return request;
}

} // namespace

int RunRenderMode(const std::vector<std::string>& arguments)
{
  const RenderRequest request = ParseRequest(arguments);
  AudioFile audio = ReadAudioFile(request.input);
  const size_t nChannels = audio.channels.size();
  if (nChannels != 1 && nChannels != 2)
    throw std::runtime_error(request.input + " has " + std::to_string(nChannels) + " channels; 1 or 2 are taken");
  const size_t nFrames = audio.channels[0].size();

  Vst3Module module(request.bundle);
  Vst3HostApplication host;
  Vst3PluginInstance instance(module.Factory(), module.AudioEffectClass().cid, host);
  if (instance.SetArrangement(nChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo) != kResultOk)
    throw std::runtime_error("the plug-in refused the channel layout");
  if (instance.Setup(audio.sampleRate, request.options.blockSize, request.options.sampleSize) != kResultOk)
    throw std::runtime_error("the plug-in refused the processing set-up");
  instance.Start();

  Vst3ParameterChanges changes;
  for (const auto& [name, text] : request.settings)
  {
    const ParamID id = instance.ParameterId(name);
    const ParamValue normalized = instance.ValueOfText(id, text);
    changes.Add(id, 0, normalized);
    std::printf("set %u \"%s\" = \"%s\" (normalised %.6f)\n", id, name.c_str(),
                instance.TextOfValue(id, normalized).c_str(), normalized);
  }

  Vst3Channels<double> output = RenderBlocks(instance, audio.channels, request.options, &changes);
  // The latency the settings give is known after the first block: render that many frames of
  // silence more and drop as many from the front.
  const size_t latency = instance.processor->getLatencySamples();
  Vst3Channels<double> tail = RenderBlocks(instance, Vst3Channels<double>(nChannels, std::vector<double>(latency)),
                                           request.options);
  for (size_t c = 0; c < nChannels; ++c)
  {
    output[c].insert(output[c].end(), tail[c].begin(), tail[c].end());
    output[c].erase(output[c].begin(), output[c].begin() + static_cast<std::ptrdiff_t>(latency));
  }
  audio.channels = std::move(output);
  WriteAudioFile(request.output, audio);

  std::printf("rendered %zu frames of %zu channel(s) at %d Hz in blocks of %d, %d-bit; latency %zu compensated\n",
              nFrames, nChannels, audio.sampleRate, request.options.blockSize,
              request.options.sampleSize == kSample32 ? 32 : 64, latency);
  for (size_t c = 0; c < nChannels; ++c)
  {
    const SignalLevel level = MeasureLevel(audio.channels[c]);
    std::printf("channel %zu: rms %.2f dBFS, peak %.2f dBFS\n", c, level.rmsDb, level.peakDb);
  }
  std::printf("wrote %s\n", request.output.c_str());
  return 0;
}
