/*
 * Sets up the audio side from the plug-in configuration and keeps its buffers and host-bypass
 * delay sized. Construction parses the channel specification, allocates each delay line at its
 * largest size, sizes the block buffers, and then applies the initial latency. After that,
 * SetLatency only clears part of the delay lines, and SetBlockSize swaps in new buffers whole.
 */
#include "platform/toolkit/IPlugProcessor.h"

#include <cmath>
#include <cstring>
#include <new>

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
  // The delay lines get their full size first, since SetLatency clears up to the latency's length
  // and must not reach past the end.
  for (std::vector<double>& delay : mLatencyDelay)
    delay.assign(kMaxLatency, 0.0);
  ResizeBuffers(kDefaultBlockSize);
  SetLatency(config.initialLatency);
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::ProcessAudioBlock(double** inputs, double** outputs, int nFrames)
{
  for (int c = 0; c < kNumProcessChannels; ++c)
  {
    // The default passes audio through. memmove allows overlapping buffers, and equal pointers
    // need no copy.
    if (nFrames > 0 && inputs[c] != outputs[c])
      std::memmove(outputs[c], inputs[c], sizeof(double) * static_cast<size_t>(nFrames));
  }
}

void IPlugProcessor::SetLatency(int latency)
{
  mLatency.store(latency, std::memory_order_release);
  // The stored latency stays as given while the delay is capped: a latency of 5000 runs a
  // 4096-sample delay.
  mLatencyDelayLength = std::clamp(latency, 0, kMaxLatency);
  mLatencyDelayPosition = 0;
  // Only the used part is zeroed, so no stale samples come out after a change.
  for (std::vector<double>& delay : mLatencyDelay)
    std::fill(delay.begin(), delay.begin() + mLatencyDelayLength, 0.0);
}

bool IPlugProcessor::IsUsableSampleRate(double sampleRate)
{
  return std::isfinite(sampleRate) && sampleRate >= 1.0;
}

bool IPlugProcessor::SetBlockSize(int blockSize)
{
  try
  {
    // Block sizes below 1 become 1.
    ResizeBuffers(std::max(blockSize, 1));
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
  return true;
}

void IPlugProcessor::ResizeBuffers(int blockSize)
{
  const size_t size = static_cast<size_t>(blockSize);
  std::vector<double> inputs[kNumProcessChannels];
  std::vector<double> outputs[kNumProcessChannels];
  for (int c = 0; c < kNumProcessChannels; ++c)
  {
    inputs[c].assign(size, 0.0);
    outputs[c].assign(size, 0.0);
  }
  std::vector<double> silence(size, 0.0);
  for (int c = 0; c < kNumProcessChannels; ++c)
  {
    // Swapping only after every allocation has succeeded leaves the old buffers in place when one
    // fails.
    mInputBuffers[c].swap(inputs[c]);
    mOutputBuffers[c].swap(outputs[c]);
  }
  mSilence.swap(silence);
  mBlockSize = blockSize;
}

bool IPlugProcessor::LegalIO(int nInputChannels, int nOutputChannels) const
{
  return std::any_of(mIOConfigs.begin(), mIOConfigs.end(), [&](const IOConfig& config) {
    return config.NInputChannels() == nInputChannels && config.NOutputChannels() == nOutputChannels;
  });
}

} // namespace iplug
