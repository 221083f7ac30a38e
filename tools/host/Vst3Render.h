#pragma once

#include "tools/host/Vst3PluginInstance.h"

namespace vst3host {

struct Vst3RenderOptions
{
  Steinberg::int32 blockSize = 512;
  Steinberg::int32 sampleSize = Steinberg::Vst::kSample64;
};

// Runs every frame of `input` through a started instance, block by block, in 32- or 64-bit
// samples as the options say; `changes` go with the first block. The output has as many
// channels and frames as the input.
Vst3Channels<double> RenderBlocks(Vst3PluginInstance& instance, const Vst3Channels<double>& input,
                                  const Vst3RenderOptions& options,
                                  Steinberg::Vst::IParameterChanges* changes = nullptr);

} // namespace vst3host
