#include <cmath>

#include "engine/EqualiserEngine.h"

namespace {

// +12 dB as an amplitude ratio: the low boost at full turn.
const double kLowBoostFactor = std::exp(1.3815510557964);
const double kSqrt2 = std::sqrt(2.0);

void SetGainAndDesign(StateVariableFilter& filter, double frequency, double Q, int response, double gainDb,
                      double sampleRate)
{
  filter.A = std::pow(10.0, gainDb / 40.0);
  filter.sqrtA = std::sqrt(filter.A);
  filter.DesignResponse(frequency, Q, response, sampleRate);
}

// Positive values pass, negative ones are compressed: S(-100) = -50.
inline double Shape(double v)
{
  return v > 0.0 ? v : v / (1.0 + 0.01 * std::fabs(v));
}

bool IsFiniteState(const StateVariableFilter& filter)
{
  return std::isfinite(filter.ic1eq) && std::isfinite(filter.ic2eq);
}

} // namespace

void EqualiserEngine::DesignFilters(double fs)
{
  EngineSettings& s = settings;
  double qL[2];
  double qH[2];
  for (int k = 0; k < 2; ++k)
  {
    s.lowBoostQ[k] = MapLowBoostQ(s.lowBoost[k]);
    qL[k] = s.lowBoostQ[k].result;
    qH[k] = s.bandwidthQ[k].result;
  }

  for (int k = 0; k < 2; ++k)
    SetGainAndDesign(lowBoostFilter[k], qL[k] * s.lowBoostCorner[k], qL[k] * 0.05, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    SetGainAndDesign(lowAttenFilter[k], s.lowAttenCorner[k], 0.12, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    SetGainAndDesign(bellFilter[k], static_cast<double>(s.bellFrequency[k]) * 0.5, qH[k], kSvfBell,
                     (qH[k] * 1.1) * s.highBoostDb[k], fs);
  for (int k = 0; k < 2; ++k)
    SetGainAndDesign(shelfFilter[k], static_cast<double>(s.shelfFrequency[k]), 0.42, kSvfHighShelf,
                     s.highAttenDb[k], fs);
  for (int k = 0; k < 2; ++k)
    SetGainAndDesign(bellLowPass[k], 15000.0, 0.707, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    SetGainAndDesign(dcHighPass[k], 2.0, 0.6, kSvfHighPass, 0.0, fs);
}

void EqualiserEngine::ProcessSamples(const double* const* inputs, double* const* outputs, int nFrames)
{
  const EngineSettings& s = settings;
  for (int i = 0; i < nFrames; ++i)
  {
    // Every input of this frame is read before any output is written.
    const double in[2] = {inputs[0][i], inputs[1][i]};
    const bool midSide = s.midSide != 0;

    double a[2], c[2];
    for (int k = 0; k < 2; ++k)
      a[k] = antiDenormal + in[k];
    if (midSide)
    {
      c[0] = (a[0] + a[1]) / kSqrt2;
      c[1] = (a[0] - a[1]) / kSqrt2;
    }
    else
    {
      c[0] = a[0];
      c[1] = a[1];
    }

    double z[2];
    for (int k = 0; k < 2; ++k)
    {
      const double lb = lowBoostFilter[k].Tick(c[k]) * (s.lowBoost[k] / 10.0) * kLowBoostFactor;
      const double la = lowAttenFilter[k].Tick(c[k]) * (s.lowAtten[k] / 10.0);
      const double x = (lb - la) + c[k];

      // The bell and its low-pass run at twice the rate on the zero-stuffed signal.
      const double p = bellLowPass[k].Tick(bellFilter[k].Tick(x));
      const double q = bellLowPass[k].Tick(bellFilter[k].Tick(0.0));
      const double y = bellDecimator[k].Decimate(p, q);

      z[k] = dcHighPass[k].Tick(shelfFilter[k].Tick(y));
    }

    double o[2];
    const int passes = s.oversamplingFactor;
    if (passes == 0)
    {
      for (int k = 0; k < 2; ++k)
        o[k] = Shape(z[k]) * s.outputGain[k];
    }
    else
    {
      double shaped[2] = {0.0, 0.0};
      for (int j = 0; j < passes; ++j)
      {
        for (int k = 0; k < 2; ++k)
        {
          const double e = (j == 0) ? z[k] : 0.0;
          const double u = 2.0 * upsampleFir[k].Filter(e);
          const double w = downsampleFir[k].Filter(Shape(u));
          if (j == 0)
            shaped[k] = w;
        }
      }
      for (int k = 0; k < 2; ++k)
        o[k] = shaped[k] * s.outputGain[k];
    }

    double left, right;
    if (midSide)
    {
      left = (o[0] + o[1]) / kSqrt2;
      right = (o[0] - o[1]) / kSqrt2;
    }
    else
    {
      left = o[0];
      right = o[1];
    }

    double d[2];
    if (s.channelIn[0] + s.channelIn[1] >= 1)
    {
      d[0] = dryDelay[0].Step(in[0], s.dryDelayLength);
      d[1] = dryDelay[1].Step(in[1], s.dryDelayLength);
    }
    else
    {
      d[0] = in[0];
      d[1] = in[1];
    }

    if (midSide)
    {
      const bool processed = s.channelIn[0] != 0;
      outputs[0][i] = processed ? left - antiDenormal : d[0];
      outputs[1][i] = processed ? right - antiDenormal : d[1];
    }
    else
    {
      outputs[0][i] = s.channelIn[0] != 0 ? left - antiDenormal : d[0];
      outputs[1][i] = s.channelIn[1] != 0 ? right - antiDenormal : d[1];
    }
  }
}

int EqualiserEngine::FinishBlock()
{
  settings.anyChannelIn = (settings.channelIn[0] + settings.channelIn[1] >= 1) ? 1 : 0;

  // A NaN or infinity from the host would otherwise live on in a recursive
  // filter for good and silence the instance.
  for (StateVariableFilter* pair : {lowBoostFilter, lowAttenFilter, bellFilter, shelfFilter, bellLowPass, dcHighPass})
  {
    for (int k = 0; k < 2; ++k)
    {
      StateVariableFilter& filter = pair[k];
      if (!IsFiniteState(filter))
        filter.ic1eq = filter.ic2eq = filter.node1 = filter.node2 = filter.node3 = 0.0;
    }
  }

  return settings.anyChannelIn * settings.dryDelayLength;
}
