#include "platform/toolkit/IPlugProcessor.h"

#include <cstring>

namespace iplug {

IPlugProcessor::IPlugProcessor(const PluginConfig& config)
  : mLatency(config.initialLatency)
  , mDoesMidiIn(config.receivesMidi)
  , mDoesMidiOut(config.sendsMidi)
  , mDoesMpe(config.handlesMpe)
  , mPluginType(config.effectKind)
{
  int maxIn = 0, maxOut = 0, maxOutBuses = 0;
  ParseChannelIoSpec(config.channelIoSpec, mIOConfigs, maxIn, maxOut, mMaxNInputBuses, maxOutBuses);
  for (std::vector<double>& delay : mLatencyDelay)
    delay.assign(kMaxLatency, 0.0);
  SetBlockSize(kDefaultBlockSize);
  SetLatency(config.initialLatency);
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::ProcessAudioBlock(double** inputs, double** outputs, int nFrames)
{
  for (int c = 0; c < kNumProcessChannels; ++c)
  {
    if (nFrames > 0 && inputs[c] != outputs[c])
      std::memmove(outputs[c], inputs[c], sizeof(double) * static_cast<size_t>(nFrames));
  }
}

void IPlugProcessor::SetLatency(int latency)
{
  mLatency.store(latency, std::memory_order_release);
  mLatencyDelayLength = std::clamp(latency, 0, kMaxLatency);
  mLatencyDelayPosition = 0;
  for (std::vector<double>& delay : mLatencyDelay)
    std::fill(delay.begin(), delay.begin() + mLatencyDelayLength, 0.0);
}

void IPlugProcessor::SetBlockSize(int blockSize)
{
  mBlockSize = std::max(blockSize, 1);
  const size_t size = static_cast<size_t>(mBlockSize);
  for (int c = 0; c < kNumProcessChannels; ++c)
  {
    mInputBuffers[c].assign(size, 0.0);
    mOutputBuffers[c].assign(size, 0.0);
  }
  mSilence.assign(size, 0.0);
}

bool IPlugProcessor::LegalIO(int nInputChannels, int nOutputChannels) const
{
  return std::any_of(mIOConfigs.begin(), mIOConfigs.end(), [&](const IOConfig& config) {
    return config.NInputChannels() == nInputChannels && config.NOutputChannels() == nOutputChannels;
  });
}

} // namespace iplug
