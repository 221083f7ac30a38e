#include "platform/vst3/IPlugVST3.h"

namespace iplug {

namespace {
constexpr int kSample32 = 0;
constexpr int kSample64 = 1;
} // namespace

IPlugVST3::IPlugVST3(const InstanceInfo&, const PluginConfig& config)
  : IPlugAPIBase(config)
  , IPlugVST3ProcessorBase(config)
{
}

IPlugVST3::~IPlugVST3() = default;

void IPlugVST3::OnHostInitialized()
{
  OnParamReset(kReset);
}

bool IPlugVST3::SetupProcessing(double sampleRate, int maxBlockSize, int sampleSize)
{
  if (sampleSize != kSample32 && sampleSize != kSample64)
    return false;
  if (!(sampleRate > 0.0) || maxBlockSize <= 0)
    return false;
  SetSampleRate(sampleRate);
  SetBlockSize(maxBlockSize);
  ResetEngineState();
  return true;
}

void IPlugVST3::SetProcessing(bool processing)
{
  if (!processing)
    ResetEngineState();
}

void IPlugVST3::ReportLatency(int latency)
{
  SetLatency(latency);
  RestartHostForLatency();
}

} // namespace iplug
