#pragma once

#include <atomic>

#include "platform/toolkit/IPlugProcessor.h"

namespace iplug {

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

} // namespace iplug
