/*
 * Streams the input file through the plug-in a block at a time, reusing one buffer for reading and
 * rendering each block with RenderBlocks. The latency is read once, after the first block. The
 * frames it accounts for are dropped from the front of the output, and that many frames of silence
 * are rendered after the input so its tail still comes out.
 */
#include "tools/host/StreamedRender.h"

#include <algorithm>
#include <stdexcept>

namespace vst3host {

StreamedRenderResult StreamThroughPlugin(Vst3PluginInstance& instance, AudioFileReader& input,
                                         AudioFileWriter& output, const Vst3RenderOptions& options,
                                         Steinberg::Vst::IParameterChanges* changes)
{
  if (options.blockSize <= 0)
    throw std::invalid_argument("the block size must be above 0");
  const size_t blockSize = static_cast<size_t>(options.blockSize);
  Vst3Channels<double> block(static_cast<size_t>(input.Channels()), std::vector<double>(blockSize));
  StreamedRenderResult result;
  bool first = true;
  size_t toDrop = 0;
  // A short final block shrinks the buffers to n frames. The parameter changes go only with the
  // first rendered block.
  const auto renderBlock = [&](size_t n) {
    for (auto& channel : block)
      channel.resize(n);
    const Vst3Channels<double> processed = RenderBlocks(instance, block, options, first ? changes : nullptr);
    if (first)
    {
      result.latency = instance.processor->getLatencySamples();
      toDrop = result.latency;
      first = false;
    }
    // With latency 100 and blocks of 64, the first block drops all 64 frames and writes none, the
    // second drops 36 and writes 28, and later blocks drop nothing.
    const size_t dropped = std::min(toDrop, n);
    toDrop -= dropped;
    output.Write(processed, dropped, n - dropped);
  };

  for (size_t n; (n = input.Read(block, blockSize)) > 0;)
  {
    renderBlock(n);
    result.frames += n;
    for (auto& channel : block)
      channel.resize(blockSize);
  }
  // Empty input renders nothing and adds no padding; the latency is whatever the processor reports
  // without having processed a block.
  if (first)
    return {0, instance.processor->getLatencySamples()};
  for (auto& channel : block)
    std::fill(channel.begin(), channel.end(), 0.0);
  // With latency 100 and blocks of 64, this renders 64 and then 36 frames of silence, so the
  // frames written equal the frames read.
  for (size_t start = 0; start < result.latency; start += blockSize)
    renderBlock(std::min(blockSize, result.latency - start));
  return result;
}

} // namespace vst3host
