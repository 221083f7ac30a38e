#pragma once

#include "engine/EqualiserEngine.h"

#if defined(TAVREL_AAX)
#include "platform/aax/IPlugAAX.h"
using TavrelFormatBase = iplug::IPlugAAX;
#else
#include "platform/vst3/IPlugVST3.h"
using TavrelFormatBase = iplug::IPlugVST3;
#endif

// One equaliser instance. The same class in both formats; only the base differs.
class Tavrel : public TavrelFormatBase
{
public:
  explicit Tavrel(const iplug::InstanceInfo& info);
  ~Tavrel() override;

  void ApplyParamChange(int paramIdx) override;
  bool WriteStateChunk(iplug::IByteChunk& chunk) override;
  int ReadStateChunk(const iplug::IByteChunk& chunk, int startPos) override;
  void ProcessAudioBlock(double** inputs, double** outputs, int nFrames) override;
  void ResetEngineState() override;

  const EqualiserEngine& Engine() const { return mEngine; }

private:
  // Brings the R/S parameters and settings into line with L/M while linked.
  void RunLinkStep();

  EqualiserEngine mEngine;
};
