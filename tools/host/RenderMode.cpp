#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/vst3/Vst3Strings.h"
#include "tools/host/ArgumentNumbers.h"
#include "tools/host/HostModes.h"
#include "tools/host/ParameterEntry.h"
#include "tools/host/StreamedRender.h"
#include "tools/host/Vst3ParameterChanges.h"

// Renders an audio file through the plug-in with chosen parameter values. Each value is
// given as the text a user would type into the host's parameter field ("6", "10kHz",
// "Oversampling On") and reaches the plug-in as an automation point of the first block.
// The output is moved back by the plug-in's latency, as a host's delay compensation does.

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3host;

namespace {

// The largest block tavrel-host sets the plug-in up for: a block's buffers are all the audio
// a render holds at once, whatever the file's length.
constexpr long long kLargestRenderBlock = 65536;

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
    if (option != "--block" && option != "--sample-size" && option != "--set")
      throw std::invalid_argument("unknown option \"" + option + "\"");
    if (i + 1 >= arguments.size())
      throw std::invalid_argument(option + " needs a value");
    const std::string& value = arguments[++i];
    if (option == "--block")
      request.options.blockSize = static_cast<int32>(ParseWholeNumber(option, value, 1, kLargestRenderBlock));
    else if (option == "--sample-size" && (value == "32" || value == "64"))
      request.options.sampleSize = value == "32" ? kSample32 : kSample64;
    else if (option == "--sample-size")
      throw std::invalid_argument("--sample-size takes 32 or 64, not \"" + value + "\"");
    else
      request.settings.push_back(SplitSetting(option, value));
  }
  return request;
}

// Through the controller, as a host's parameter field sees it: the plain range, and the text
// of each step of a stepped parameter that is not simply its number.
ParameterChoices ChoicesOf(Vst3PluginInstance& instance, ParamID id, const std::string& name)
{
  ParameterInfo info{};
  for (int32 i = 0; i < instance.controller->getParameterCount(); ++i)
  {
    if (instance.controller->getParameterInfo(i, info) == kResultOk && info.id == id)
      break;
  }
  const double atZero = instance.controller->normalizedParamToPlain(id, 0.0);
  const double atOne = instance.controller->normalizedParamToPlain(id, 1.0);
  ParameterChoices choices{name, std::min(atZero, atOne), std::max(atZero, atOne), {}, {}};
  char8 units[128 * 3 + 1];
  Vst3Utf16ToUtf8(info.units, units);
  choices.units = units;
  for (int32 step = 0; info.stepCount > 0 && step <= info.stepCount; ++step)
  {
    const std::string text = instance.TextOfValue(id, static_cast<double>(step) / info.stepCount);
    if (ReadDecimal(text).kind == DecimalText::Kind::kNoNumber)
      choices.texts.push_back(text);
  }
  return choices;
}

} // namespace

int RunRenderMode(const std::vector<std::string>& arguments)
{
  const RenderRequest request = ParseRequest(arguments);
  AudioFileReader input(request.input);
  const int nChannels = input.Channels();
  if (nChannels != 1 && nChannels != 2)
    throw std::runtime_error(request.input + " has " + std::to_string(nChannels) + " channels; 1 or 2 are taken");
  OutputFormatOf(request.output);

  Vst3Module module(request.bundle);
  Vst3HostApplication host;
  Vst3PluginInstance instance(module.Factory(), module.AudioEffectClass().cid, host);
  if (instance.SetArrangement(nChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo) != kResultOk)
    throw std::runtime_error("the plug-in refused the channel layout");
  if (instance.Setup(input.SampleRate(), request.options.blockSize, request.options.sampleSize) != kResultOk)
    throw std::runtime_error("the plug-in refused the processing set-up");
  instance.Start();

  Vst3ParameterChanges changes;
  for (const auto& [name, text] : request.settings)
  {
    const ParamID id = instance.ParameterId(name);
    CheckParameterEntry(ChoicesOf(instance, id, name), text);
    const ParamValue normalized = instance.ValueOfText(id, text);
    changes.Add(id, 0, normalized);
    std::printf("set %u \"%s\" = \"%s\" (normalised %.6f)\n", id, name.c_str(),
                instance.TextOfValue(id, normalized).c_str(), normalized);
  }

  AudioFileWriter output(request.output, nChannels, input.SampleRate(), input.Frames());
  const StreamedRenderResult result = StreamThroughPlugin(instance, input, output, request.options, &changes);
  output.Finish();

  std::printf("rendered %zu frames of %d channel(s) at %d Hz in blocks of %d, %d-bit; latency %zu compensated\n",
              result.frames, nChannels, input.SampleRate(), request.options.blockSize,
              request.options.sampleSize == kSample32 ? 32 : 64, result.latency);
  for (size_t c = 0; c < static_cast<size_t>(nChannels); ++c)
  {
    const SignalLevel level = output.Level(c);
    std::printf("channel %zu: rms %.2f dBFS, peak %.2f dBFS\n", c, level.rmsDb, level.peakDb);
  }
  if (output.ClippedSamples() > 0)
    std::fprintf(stderr,
                 "warning: %zu of %zu samples lay beyond full scale and were clipped, as %s holds no more (.wav "
                 "keeps them); the levels are of what was written\n",
                 output.ClippedSamples(), output.WrittenSamples(), output.Format().description);
  std::printf("wrote %s (%s)\n", request.output.c_str(), output.Format().description);
  return 0;
}
