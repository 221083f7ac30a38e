/*
 * Renders whole signals through a plug-in. It cuts them into blocks, converts each block to the
 * chosen sample type, processes it and copies the result back as doubles.
 */
#include "tools/host/Vst3Render.h"

#include <algorithm>
#include <stdexcept>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

template <typename Sample>
void RenderIn(Vst3PluginInstance& instance, const Vst3Channels<double>& input, Vst3Channels<double>& output,
              int32 blockSize, IParameterChanges* changes)
{
  const size_t nChannels = input.size();
  // Channel 0's length stands for all channels, and input with no channels renders nothing.
  const size_t nFrames = nChannels > 0 ? input[0].size() : 0;
  Vst3Channels<Sample> in(nChannels, std::vector<Sample>(static_cast<size_t>(blockSize)));
  Vst3Channels<Sample> out(nChannels, std::vector<Sample>(static_cast<size_t>(blockSize)));
  for (size_t start = 0; start < nFrames; start += static_cast<size_t>(blockSize))
  {
    // The last block may be short: 1000 frames in blocks of 512 give 512, then 488.
    const size_t n = std::min(static_cast<size_t>(blockSize), nFrames - start);
    for (size_t c = 0; c < nChannels; ++c)
      std::transform(input[c].begin() + start, input[c].begin() + start + n, in[c].begin(),
                     [](double s) { return static_cast<Sample>(s); });
    if (instance.Process(in, out, static_cast<int32>(n), start == 0 ? changes : nullptr) != kResultOk)
      throw std::runtime_error("the plug-in refused a block");
    // The buffers are reused across blocks, so only the first n samples of each are copied back.
    for (size_t c = 0; c < nChannels; ++c)
      std::copy(out[c].begin(), out[c].begin() + n, output[c].begin() + start);
  }
}

} // namespace

Vst3Channels<double> RenderBlocks(Vst3PluginInstance& instance, const Vst3Channels<double>& input,
                                  const Vst3RenderOptions& options, IParameterChanges* changes)
{
  if (options.blockSize <= 0)
    throw std::invalid_argument("the block size must be above 0");
  Vst3Channels<double> output(input.size(), std::vector<double>(input.empty() ? 0 : input[0].size()));
  // Any sample size other than 32-bit renders in 64-bit.
  if (options.sampleSize == kSample32)
    RenderIn<Sample32>(instance, input, output, options.blockSize, changes);
  else
    RenderIn<Sample64>(instance, input, output, options.blockSize, changes);
  return output;
}

} // namespace vst3host
