#include "plugin/Tavrel.h"

#include "editor/EditorCallbacks.h"
#include "engine/LinkStep.h"
#include "engine/ParameterMapping.h"
#include "plugin/ParameterTable.h"
#include "plugin/TavrelConfig.h"

Tavrel::Tavrel(const iplug::InstanceInfo& info)
  : TavrelFormatBase(info, kTavrelConfig)
{
  DefineParameterTable(*this);
  mMakeGraphicsFunc = [this]() { return CreateEditorGraphics(*this); };
  mLayoutFunc = [](iplug::IGraphics* graphics) { BuildEditorLayout(graphics); };
}

Tavrel::~Tavrel() = default;

// An index outside the table reads 0 and the mapping ignores it.
void Tavrel::ApplyParamChange(int paramIdx)
{
  ApplySettingChange(mEngine.settings, paramIdx, ReadParamValue(paramIdx));
}

void Tavrel::RunLinkStep()
{
  for (const LinkCopy& copy : kLinkCopies)
  {
    if (!copy.Applies(mEngine.settings))
      continue;
    WriteParamValue(copy.target, ReadParamValue(copy.source));
    copy.copySettings(mEngine.settings);
    PushParamValuesToEditor();
  }
}

void Tavrel::ProcessAudioBlock(double** inputs, double** outputs, int nFrames)
{
  RunLinkStep();
  mEngine.DesignFilters(GetSampleRate());
  mEngine.ProcessSamples(inputs, outputs, nFrames);
  const int latency = mEngine.FinishBlock();
  if (latency != GetLatency())
    ReportLatency(latency);
}

void Tavrel::ResetEngineState()
{
  mEngine.Reset();
}
