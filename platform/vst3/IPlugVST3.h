#pragma once

#include <atomic>

#include "platform/toolkit/IPlugAPIBase.h"
#include "platform/toolkit/IPlugProcessor.h"

namespace iplug {

// What the VST3 factory passes to a new instance: nothing.
struct InstanceInfo
{
};

// The audio side of the VST3 wrapper: the host bypass and the block call.
class IPlugVST3ProcessorBase : public IPlugProcessor
{
public:
  explicit IPlugVST3ProcessorBase(const PluginConfig& config) : IPlugProcessor(config) {}

  bool GetHostBypass() const { return mHostBypass.load(std::memory_order_relaxed); }
  void SetHostBypass(bool bypassed) { mHostBypass.store(bypassed, std::memory_order_relaxed); }

  // One host block of 32- or 64-bit samples.
  template <typename Sample>
  void ProcessHostBlock(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames)
  {
    ProcessHostBuffers(inputs, nInputs, outputs, nOutputs, nFrames, GetHostBypass());
  }

private:
  std::atomic<bool> mHostBypass{false};
};

// The format base of the VST3 plug-in. The host's calls arrive through the
// VST3 interfaces and act on the plug-in through the steps below.
class IPlugVST3 : public IPlugAPIBase, public IPlugVST3ProcessorBase
{
public:
  // The wrapper's own bypass parameter, beside the plug-in's.
  static constexpr int kBypassParamId = 65536;

  IPlugVST3(const InstanceInfo& info, const PluginConfig& config);
  ~IPlugVST3() override;

  // End of the host's initialisation: every parameter's handler runs once.
  void OnHostInitialized();
  // Processing set-up: only 32- and 64-bit samples are accepted; an accepted
  // set-up stores the rate and the block size, then resets the engine.
  bool SetupProcessing(double sampleRate, int maxBlockSize, int sampleSize);
  // Only switching processing off resets the engine.
  void SetProcessing(bool processing);

  // Stores the latency, then asks the host to restart with the latency flag.
  void ReportLatency(int latency) override;

protected:
  // Where the host-facing side tells its component handler of a new latency.
  virtual void RestartHostForLatency() {}
};

} // namespace iplug
