#pragma once

#include "platform/toolkit/IPluginBase.h"

namespace iplug {

// The plug-in as a host's client: a format wrapper overrides these to reach
// its host. Edits from the editor pass through them to the host.
class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const PluginConfig& config) : IPluginBase(config) {}

  virtual void BeginInformHostOfParamChange(int) {}
  virtual void InformHostOfParamChange(int, double) {}
  virtual void EndInformHostOfParamChange(int) {}

  void BeginInformHostOfParamChangeFromUI(int paramIdx) override { BeginInformHostOfParamChange(paramIdx); }
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChangeFromUI(int paramIdx) override { EndInformHostOfParamChange(paramIdx); }
};

} // namespace iplug
