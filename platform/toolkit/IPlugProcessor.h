#pragma once

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <vector>

#include "platform/toolkit/ChannelIoSpec.h"
#include "platform/toolkit/PluginConfig.h"

namespace iplug {

// The audio side of a plug-in: sample rate, latency, channel configurations,
// and the kit's own buffers through which a host block reaches the plug-in.
// The plug-in always sees two input and two output channels of 64-bit samples.
class IPlugProcessor
{
public:
  static constexpr int kNumProcessChannels = 2;
  // The host-bypass delay is sized once for the largest latency it can follow,
  // so reporting a new latency never allocates on the audio thread.
  static constexpr int kMaxLatency = 4096;
  static constexpr int kDefaultBlockSize = 512;

  explicit IPlugProcessor(const PluginConfig& config);
  virtual ~IPlugProcessor();

  virtual void ProcessAudioBlock(double** inputs, double** outputs, int nFrames);
  virtual void ResetEngineState() {}

  // Whether a host's rate can be taken: finite and at least 1 Hz.
  static bool IsUsableSampleRate(double sampleRate);
  double GetSampleRate() const { return mSampleRate; }
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  // The latency the audio runs with. Any thread may read it.
  int GetLatency() const { return mLatency.load(std::memory_order_acquire); }
  // Stores the latency and clears the host-bypass delay at its new length. Audio side only.
  void SetLatency(int latency);
  // A new latency from the block, on the audio thread: stored, and left to other threads to
  // tell the host.
  virtual void ReportLatency(int latency) { SetLatency(latency); }

  // The latency that a set of parameter values in index order implies, a plain function the
  // plug-in installs so that other threads can tell the host before any block runs with them.
  using LatencyRule = int (*)(const double* values, int nValues);
  LatencyRule mLatencyRule = nullptr;
  // Without a rule, the latency the audio runs with.
  int LatencyOfValues(const std::vector<double>& values) const
  {
    return mLatencyRule ? mLatencyRule(values.data(), static_cast<int>(values.size())) : GetLatency();
  }

  // The largest block the kit's buffers hold; sizing zero-fills them. Longer
  // host blocks are processed in pieces of this size.
  int GetBlockSize() const { return mBlockSize; }
  // False when memory for the new buffers ran out: the size and the buffers
  // stay as they were.
  [[nodiscard]] bool SetBlockSize(int blockSize);

  int NIOConfigs() const { return static_cast<int>(mIOConfigs.size()); }
  const IOConfig& GetIOConfig(int index) const { return mIOConfigs.at(static_cast<size_t>(index)); }
  // Whether some configuration has exactly these input and output channel totals.
  bool LegalIO(int nInputChannels, int nOutputChannels) const;
  int MaxNInputBuses() const { return mMaxNInputBuses; }

  bool DoesMIDIIn() const { return mDoesMidiIn; }
  bool DoesMIDIOut() const { return mDoesMidiOut; }
  bool DoesMPE() const { return mDoesMpe; }
  int GetPluginType() const { return mPluginType; }

protected:
  // Runs one host block: through the plug-in, or, bypassed, straight from the
  // inputs to the outputs through the latency delay. Missing or null host
  // channels read as silence and their outputs go nowhere.
  template <typename Sample>
  void ProcessHostBuffers(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames, bool bypassed);

private:
  // Builds every buffer for the size before any of the old ones is let go;
  // throws std::bad_alloc when memory runs out.
  void ResizeBuffers(int blockSize);

  template <typename Sample>
  void PassThrough(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames);
  template <typename Sample>
  void ProcessPiece(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int start, int nFrames);

  double mSampleRate = 48000.0;
  std::atomic<int> mLatency;
  int mBlockSize = 0;
  std::vector<IOConfig> mIOConfigs;
  int mMaxNInputBuses = 0;
  bool mDoesMidiIn;
  bool mDoesMidiOut;
  bool mDoesMpe;
  int mPluginType;

  std::vector<double> mInputBuffers[kNumProcessChannels];
  std::vector<double> mOutputBuffers[kNumProcessChannels];
  std::vector<double> mSilence;

  std::vector<double> mLatencyDelay[kNumProcessChannels];
  int mLatencyDelayLength = 0;
  int mLatencyDelayPosition = 0;
};

template <typename Sample>
void IPlugProcessor::ProcessHostBuffers(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames,
                                        bool bypassed)
{
  if (!inputs)
    nInputs = 0;
  if (!outputs)
    nOutputs = 0;
  if (bypassed)
  {
    PassThrough(inputs, nInputs, outputs, nOutputs, std::max(nFrames, 0));
    return;
  }
  if (nFrames <= 0)
  {
    ProcessPiece(inputs, nInputs, outputs, nOutputs, 0, 0);
    return;
  }
  for (int start = 0; start < nFrames; start += mBlockSize)
    ProcessPiece(inputs, nInputs, outputs, nOutputs, start, std::min(mBlockSize, nFrames - start));
}

template <typename Sample>
void IPlugProcessor::ProcessPiece(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int start, int nFrames)
{
  constexpr bool kHostIsDouble = std::is_same_v<Sample, double>;
  double* in[kNumProcessChannels];
  double* out[kNumProcessChannels];
  for (int c = 0; c < kNumProcessChannels; ++c)
  {
    Sample* hostIn = (c < nInputs) ? inputs[c] : nullptr;
    Sample* hostOut = (c < nOutputs) ? outputs[c] : nullptr;
    if (!hostIn)
      in[c] = mSilence.data();
    else if constexpr (kHostIsDouble)
      in[c] = hostIn + start;
    else
    {
      in[c] = mInputBuffers[c].data();
      std::copy(hostIn + start, hostIn + start + nFrames, in[c]);
    }
    if constexpr (kHostIsDouble)
      out[c] = hostOut ? hostOut + start : mOutputBuffers[c].data();
    else
      out[c] = mOutputBuffers[c].data();
  }

  ProcessAudioBlock(in, out, nFrames);

  if constexpr (!kHostIsDouble)
  {
    for (int c = 0; c < kNumProcessChannels; ++c)
    {
      if (c < nOutputs && outputs[c])
        std::transform(out[c], out[c] + nFrames, outputs[c] + start, [](double s) { return static_cast<Sample>(s); });
    }
  }
}

template <typename Sample>
void IPlugProcessor::PassThrough(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames)
{
  const int length = mLatencyDelayLength;
  for (int c = 0; c < nOutputs && c < kNumProcessChannels; ++c)
  {
    Sample* out = outputs[c];
    if (!out)
      continue;
    const Sample* in = (c < nInputs) ? inputs[c] : nullptr;
    std::vector<double>& delay = mLatencyDelay[c];
    int position = mLatencyDelayPosition;
    for (int i = 0; i < nFrames; ++i)
    {
      const double x = in ? static_cast<double>(in[i]) : 0.0;
      if (length == 0)
      {
        out[i] = static_cast<Sample>(x);
        continue;
      }
      const double delayed = delay[static_cast<size_t>(position)];
      delay[static_cast<size_t>(position)] = x;
      position = (position + 1 == length) ? 0 : position + 1;
      out[i] = static_cast<Sample>(delayed);
    }
  }
  if (length > 0)
    mLatencyDelayPosition = (mLatencyDelayPosition + nFrames) % length;
}

} // namespace iplug
