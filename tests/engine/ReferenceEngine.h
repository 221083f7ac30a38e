/*
 * A plain stereo equaliser used as ground truth. DesignFilters turns the settings into
 * coefficients. ProcessSamples then runs each frame through mid/side encoding, low boost and cut,
 * a bell at twice the frame rate decimated back, shelf, DC high-pass, optional oversampled
 * shaping, output gain, decoding and dry or processed selection. Settings must be written and
 * DesignFilters called before ProcessSamples, which reads both as they stand. FinishBlock closes a
 * block; Reset clears the half-band and dry-delay records but leaves the state-variable filters
 * untouched.
 */
#pragma once

// The whole engine in its plainest form: one sample at a time, every setting
// read where the signal path uses it, the filters of ReferenceFilters.h with
// their histories moved entry by entry. EqualiserEngine must give the same
// bits and leave its records in the same visible state; the tests check that
// and the benchmark measures against it.

#include <cmath>

#include "engine/DryDelayLine.h"
#include "engine/EngineSettings.h"
#include "engine/StateVariableFilter.h"
#include "tests/engine/ReferenceFilters.h"

struct ReferenceEngine
{
  EngineSettings settings;
  // Added to every input and taken off every processed output, so even a silent input carries a
  // tiny constant through the filters.
  double antiDenormal = 1e-15;

  // In the order of the signal path.
  StateVariableFilter lowBoostFilter[2];
  StateVariableFilter lowAttenFilter[2];
  StateVariableFilter bellFilter[2];
  StateVariableFilter bellLowPass[2];
  // Takes the bell path's two samples per frame and returns one.
  ReferenceDecimator bellDecimator[2];
  StateVariableFilter shelfFilter[2];
  StateVariableFilter dcHighPass[2];
  // Run oversamplingFactor times per frame, on either side of Shape.
  ReferenceFir upsampleFir[2];
  ReferenceFir downsampleFir[2];
  DryDelayLine dryDelay[2];

  ReferenceEngine()
  {
    // Offsets are set before Reset, and Reset clears the histories and coefficients but not
    // offset.
    for (int k = 0; k < 2; ++k)
    {
      bellDecimator[k].Reset();
      upsampleFir[k].offset = 1e-15;
      upsampleFir[k].Reset();
      downsampleFir[k].offset = 1e-15;
      downsampleFir[k].Reset();
    }
  }

  static void Design(StateVariableFilter& filter, double frequency, double Q, int response, double gainDb, double fs)
  {
    // A is the square root of the linear gain: 6 dB gives 10^(6/40), about 1.41.
    filter.A = std::pow(10.0, gainDb / 40.0);
    filter.sqrtA = std::sqrt(filter.A);
    filter.DesignResponse(frequency, Q, response, fs);
  }

  void DesignFilters(double fs)
  {
    EngineSettings& s = settings;
    double qL[2], qH[2];
    for (int k = 0; k < 2; ++k)
    {
      s.lowBoostQ[k].value = s.lowBoost[k];
      s.lowBoostQ[k].inputMin = 0.0;
      s.lowBoostQ[k].inputMax = 10.0;
      s.lowBoostQ[k].outputStart = 2.0;
      s.lowBoostQ[k].outputRange = 1.0;
      s.lowBoostQ[k].result = 2.0 - ((s.lowBoost[k] - 0.0) / 10.0) * 1.0;
      qL[k] = s.lowBoostQ[k].result;
      qH[k] = s.bandwidthQ[k].result;
    }
    for (int k = 0; k < 2; ++k)
      Design(lowBoostFilter[k], qL[k] * s.lowBoostCorner[k], qL[k] * 0.05, kSvfLowPass, 0.0, fs);
    for (int k = 0; k < 2; ++k)
      Design(lowAttenFilter[k], s.lowAttenCorner[k], 0.12, kSvfLowPass, 0.0, fs);
    for (int k = 0; k < 2; ++k)
      Design(bellFilter[k], static_cast<double>(s.bellFrequency[k]) * 0.5, qH[k], kSvfBell,
             (qH[k] * 1.1) * s.highBoostDb[k], fs);
    for (int k = 0; k < 2; ++k)
      Design(shelfFilter[k], static_cast<double>(s.shelfFrequency[k]), 0.42, kSvfHighShelf, s.highAttenDb[k], fs);
    for (int k = 0; k < 2; ++k)
      Design(bellLowPass[k], 15000.0, 0.707, kSvfLowPass, 0.0, fs);
    for (int k = 0; k < 2; ++k)
      Design(dcHighPass[k], 2.0, 0.6, kSvfHighPass, 0.0, fs);
  }

  // Passes positives and compresses negatives: -10 becomes -10 / 1.1, about -9.09.
  static double Shape(double v) { return v > 0.0 ? v : v / (1.0 + 0.01 * std::fabs(v)); }

  void ProcessSamples(const double* const* inputs, double* const* outputs, int nFrames)
  {
    const double G = std::exp(1.3815510557964);
    const double root2 = std::sqrt(2.0);
    const EngineSettings& s = settings;
    for (int i = 0; i < nFrames; ++i)
    {
      double a[2], c[2], z[2], sh[2], o[2], d[2];
      for (int k = 0; k < 2; ++k)
        a[k] = antiDenormal + inputs[k][i];
      // Mid and side are sum and difference over sqrt 2, undone the same way after the output
      // gain.
      if (s.midSide != 0)
      {
        c[0] = (a[0] + a[1]) / root2;
        c[1] = (a[0] - a[1]) / root2;
      }
      else
      {
        c[0] = a[0];
        c[1] = a[1];
      }

      for (int k = 0; k < 2; ++k)
      {
        const double lb = ReferenceTick(lowBoostFilter[k], c[k]) * (s.lowBoost[k] / 10.0) * G;
        const double la = ReferenceTick(lowAttenFilter[k], c[k]) * (s.lowAtten[k] / 10.0);
        // Low boost and low cut are taken in parallel from the same input and both added to it.
        const double x = (lb - la) + c[k];
        const double p = ReferenceTick(bellLowPass[k], ReferenceTick(bellFilter[k], x));
        // A zero follows each sample to double the rate. Both pass in order through the bell and
        // its low-pass, and the decimator turns the pair back into one frame.
        const double q = ReferenceTick(bellLowPass[k], ReferenceTick(bellFilter[k], 0.0));
        const double y = bellDecimator[k].Decimate(p, q);
        z[k] = ReferenceTick(dcHighPass[k], ReferenceTick(shelfFilter[k], y));
      }

      if (s.oversamplingFactor == 0)
      {
        for (int k = 0; k < 2; ++k)
          sh[k] = Shape(z[k]);
      }
      else
      {
        sh[0] = sh[1] = 0.0;
        // Each frame feeds z and then zeros, oversamplingFactor samples in all, so both FIRs
        // advance that many times but only the first sub-step's output is kept. The factor 2 makes
        // up the level that zero filling halves.
        for (int j = 0; j < s.oversamplingFactor; ++j)
        {
          for (int k = 0; k < 2; ++k)
          {
            const double e = j == 0 ? z[k] : 0.0;
            const double u = 2.0 * upsampleFir[k].Filter(e);
            const double w = downsampleFir[k].Filter(Shape(u));
            if (j == 0)
              sh[k] = w;
          }
        }
      }

      for (int k = 0; k < 2; ++k)
        o[k] = sh[k] * s.outputGain[k];
      double L = o[0], R = o[1];
      if (s.midSide != 0)
      {
        L = (o[0] + o[1]) / root2;
        R = (o[0] - o[1]) / root2;
      }

      // Once either channel is processed, the dry signal goes through the delay line, so
      // unprocessed channels are delayed by dryDelayLength too; with none processed, inputs pass
      // straight through.
      if (s.channelIn[0] + s.channelIn[1] >= 1)
      {
        d[0] = dryDelay[0].Step(inputs[0][i], s.dryDelayLength);
        d[1] = dryDelay[1].Step(inputs[1][i], s.dryDelayLength);
      }
      else
      {
        d[0] = inputs[0][i];
        d[1] = inputs[1][i];
      }

      // In left/right mode each channel chooses for itself. In mid/side both outputs mix both
      // channels, so channel 0's flag decides for the pair.
      if (s.midSide == 0)
      {
        outputs[0][i] = s.channelIn[0] != 0 ? L - antiDenormal : d[0];
        outputs[1][i] = s.channelIn[1] != 0 ? R - antiDenormal : d[1];
      }
      else if (s.channelIn[0] != 0)
      {
        outputs[0][i] = L - antiDenormal;
        outputs[1][i] = R - antiDenormal;
      }
      else
      {
        outputs[0][i] = d[0];
        outputs[1][i] = d[1];
      }
    }
  }

  // Also clears a state-variable filter whose state has gone non-finite.
  int FinishBlock()
  {
    // The returned count is dryDelayLength when any channel is processed and 0 otherwise: 80 with
    // oversampling on and 16 with it off.
    settings.anyChannelIn = settings.channelIn[0] + settings.channelIn[1] >= 1 ? 1 : 0;
    for (StateVariableFilter* pair : {lowBoostFilter, lowAttenFilter, bellFilter, shelfFilter, bellLowPass, dcHighPass})
      for (int k = 0; k < 2; ++k)
      {
        StateVariableFilter& f = pair[k];
        // All five state fields go to zero while the coefficients are kept; the FIRs and decimator
        // are not checked.
        if (!std::isfinite(f.ic1eq) || !std::isfinite(f.ic2eq))
          f.ic1eq = f.ic2eq = f.node1 = f.node2 = f.node3 = 0.0;
      }
    return settings.anyChannelIn * settings.dryDelayLength;
  }

  void Reset()
  {
    for (int k = 0; k < 2; ++k)
    {
      bellDecimator[k].Reset();
      upsampleFir[k].Reset();
      downsampleFir[k].Reset();
    }
    for (int k = 0; k < 2; ++k)
    {
      // Only the write position and the last output of each delay are reset.
      dryDelay[k].writeIndex = 0;
      dryDelay[k].lastOutput = 0.0;
    }
  }
};
