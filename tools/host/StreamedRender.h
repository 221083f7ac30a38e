#pragma once

#include "tools/host/AudioFileReader.h"
#include "tools/host/AudioFileWriter.h"
#include "tools/host/Vst3Render.h"

namespace vst3host {

struct StreamedRenderResult
{
  size_t frames = 0;
  size_t latency = 0;
};

// Runs every frame of the input file through a started instance into the output, a block at
// a time, so that memory follows the block and not the file. `changes` go with the first
// block. The output is moved back by the latency the plug-in reports after that block, as a
// host's delay compensation does: as many frames of silence follow the input and as many are
// dropped from the front, so the output has as many frames as the input.
StreamedRenderResult StreamThroughPlugin(Vst3PluginInstance& instance, AudioFileReader& input,
                                         AudioFileWriter& output, const Vst3RenderOptions& options,
                                         Steinberg::Vst::IParameterChanges* changes);

} // namespace vst3host
