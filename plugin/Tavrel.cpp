#include "plugin/Tavrel.h"

#include "editor/EditorCallbacks.h"
#include "engine/LinkStep.h"
#include "engine/ParameterMapping.h"
#include "plugin/ParameterTable.h"
#include "plugin/TavrelConfig.h"

namespace {

// The block's latency for a set of parameter values: the channel switches after the link and
// mid/side rule of the link step, and the dry delay's length.
int BlockLatencyOfValues(const double* values, int nValues)
{
  if (nValues < kParamCount)
    return 0;
  EngineSettings settings;
  for (int paramIdx : {kLmBypass, kRsBypass, kLink, kMidSide, kOversampling})
    ApplySettingChange(settings, paramIdx, values[paramIdx]);
  for (const LinkCopy& copy : kLinkCopies)
  {
    if (copy.target == kRsBypass && copy.Applies(settings))
      copy.copySettings(settings);
  }
  return LatencyOf(settings);
}

} // namespace

Tavrel::Tavrel(const iplug::InstanceInfo& info)
  : TavrelFormatBase(info, kTavrelConfig)
{
  DefineParameterTable(*this);
  mLatencyRule = &BlockLatencyOfValues;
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
    const double previous = ReadParamValue(copy.target);
    WriteParamValue(copy.target, ReadParamValue(copy.source));
    copy.copySettings(mEngine.settings);
    // The host hears of a copy that changed the value, once.
    if (ReadParamValue(copy.target) != previous)
      ParamChangedInProcess(copy.target);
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
