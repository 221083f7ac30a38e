#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/BlockSettings.h"
#include "engine/EqualiserEngine.h"
#include "engine/FilterChain.h"
#include "engine/HalfbandSums.h"
#include "engine/Shaper.h"

// The per-sample signal path, run over a block in chunks of up to
// kChunkFrames frames, each stage over the whole chunk before the next. The
// recursive filters go sample by sample, both channels and two filters side
// by side in four lanes; the half-band sums, which depend on nothing but
// their windows, go many frames side by side in `SumLanes`. Everything here
// is inlined into one function per vector width (SignalPathDispatch.cpp).

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace signal_path {

using ChunkSignals = EqualiserEngine::ChunkSignals;

// +12 dB as an amplitude ratio: the low boost at full turn.
inline const double kLowBoostFactor = std::exp(1.3815510557964);
inline const double kSqrt2 = std::sqrt(2.0);

// Runs body(i, lanes) for the frames of a chunk, as many as possible
// kLaneCount<Lanes> at a time, i the first of them, and the rest one at a
// time; `lanes` names the type to use.
template <typename Lanes, typename Body>
[[gnu::always_inline]] inline void ForFrames(int count, Body body)
{
  int i = 0;
  for (; i + kLaneCount<Lanes> <= count; i += kLaneCount<Lanes>)
    body(i, std::type_identity<Lanes>{});
  for (; i < count; ++i)
    body(i, std::type_identity<double>{});
}

// The frames that the decimation forms side by side at a time, and by which
// the shelf runs behind the bell.
constexpr int kDecimationGroup = 8;

// Input, mid/side matrix, low section, the double-rate bell, its decimation,
// the shelf and the high-pass: everything up to z.
//
// The bell and its low-pass tick twice per frame, on x and on 0.0; as a
// chain the low-pass runs a tick behind, so p comes out of the tick that
// takes the frame's 0.0 and q out of the one that takes the next frame's x.
// The pair p, q goes straight into the decimator's history.
//
// A frame's shelf and high-pass need its decimation, whose sum takes the
// frame's own p; so they run kDecimationGroup frames behind the bell, in the
// same loop, where the processor overlaps the two independent recursions.
// Each time a group of frames has its p, q, their decimations are formed
// side by side. The shelf chain, like the bell's, gives z of a frame on the
// tick that takes the next frame's y.
//
// The dry path steps here too, where it costs little beside the filters.
template <typename SumLanes>
[[gnu::always_inline]] inline void RunFilters(EqualiserEngine& e, const BlockSettings& b, const double* const in[2],
                                              int count)
{
  ChunkSignals& signal = e.chunk;
  QuadStateVariableFilter lowFilters(e.lowBoostFilter, e.lowAttenFilter);
  FilterChain bell(e.bellFilter, e.bellLowPass);
  FilterChain shelf(e.shelfFilter, e.dcHighPass);
  const Double4 lowAmounts = Join(b.lowBoostAmount, b.lowAttenAmount);

  double* first[2];
  double* second[2];
  for (int k = 0; k < 2; ++k)
  {
    HalfbandDecimator& decimator = e.bellDecimator[k];
    LoadTaps(decimator.coefficients, HalfbandDecimator::kTaps);
    decimator.history.Reserve(2 * count);
    first[k] = decimator.history.Slot(decimator.history.next);
    second[k] = decimator.history.Slot(decimator.history.next + 1);
  }

  auto lowSection = [&](int i) __attribute__((always_inline)) {
    const Double2 a = e.antiDenormal + Double2{in[0][i], in[1][i]};
    const Double2 c = b.midSide ? Double2{(a[0] + a[1]) / kSqrt2, (a[0] - a[1]) / kSqrt2} : a;
    const Double4 low = lowFilters.Tick(Join(c, c)) * lowAmounts;
    const Double2 lb = Lower(low) * kLowBoostFactor;
    const Double2 la = Upper(low);
    for (int k = 0; k < 2; ++k)
      signal.d[k][i] = b.dryDelayed ? e.dryDelay[k].Step(in[k][i], b.dryDelayLength) : in[k][i];
    return (lb - la) + c;
  };

  // y is twice the decimator's sum. A last group of fewer frames takes some
  // of the group before along, for whole vectors.
  auto decimate = [&](int from, int to) __attribute__((always_inline)) {
    from = std::max(0, std::min(from, to - kDecimationGroup));
    for (int k = 0; k < 2; ++k)
      HalfbandSumsSideBySide<HalfbandDecimator::kCentre, SumLanes, 1>(first[k] + from, second[k] + from - 1,
                                                                      HalfbandDecimator::kTaps, to - from,
                                                                      signal.y[k] + from);
  };
  auto y = [&](int i) __attribute__((always_inline)) {
    const Double2 sum = {signal.y[0][i], signal.y[1][i]};
    return sum + sum;
  };
  auto shelfFrame = [&](int i) __attribute__((always_inline)) {
    if (i == 0)
      shelf.Start(y(0));
    const Double2 z = i + 1 < count ? shelf.Step(y(i + 1)) : shelf.Finish();
    signal.z[0][i] = z[0];
    signal.z[1][i] = z[1];
  };

  bell.Start(lowSection(0));
  for (int i = 0; i < count; ++i)
  {
    const Double2 p = bell.Step(Double2{0.0, 0.0});
    const Double2 q = i + 1 < count ? bell.Step(lowSection(i + 1)) : bell.Finish();
    for (int k = 0; k < 2; ++k)
    {
      first[k][i] = p[k];
      second[k][i] = q[k];
    }
    if ((i + 1) % kDecimationGroup == 0 || i + 1 == count)
      decimate(i / kDecimationGroup * kDecimationGroup, i + 1);
    if (i >= kDecimationGroup)
      shelfFrame(i - kDecimationGroup);
  }
  for (int i = std::max(0, count - kDecimationGroup); i < count; ++i)
    shelfFrame(i);

  for (HalfbandDecimator& decimator : e.bellDecimator)
    decimator.history.next += 2 * count;
  lowFilters.StoreInto(e.lowBoostFilter, e.lowAttenFilter);
  bell.StoreInto(e.bellFilter, e.bellLowPass);
  shelf.StoreInto(e.shelfFilter, e.dcHighPass);
}

// Two double-rate passes per frame: the up FIR takes z, then 0; the down FIR
// takes the shaped up-FIR outputs. Each FIR's offset flips on every call, so
// within a chunk the first call of every frame stores with -offset and the
// second with +offset, and the chunk leaves the offset as it found it.
template <typename SumLanes>
[[gnu::always_inline]] inline void ShapeOversampled(EqualiserEngine& e, int count)
{
  constexpr int kGroups = 4;
  ChunkSignals& signal = e.chunk;
  for (int k = 0; k < 2; ++k)
  {
    HalfbandFir& up = e.upsampleFir[k];
    LoadTaps(up.coefficients, HalfbandFir::kTaps);
    up.history.Reserve(2 * count);
    const int upStart = up.history.next;
    const double upFirstOffset = -up.offset;
    const double upSecondOffset = up.offset;
    double* upFirst = up.history.Slot(upStart);
    double* upSecond = up.history.Slot(upStart + 1);
    for (int i = 0; i < count; ++i)
    {
      upFirst[i] = signal.z[k][i] + upFirstOffset;
      upSecond[i] = 0.0 + upSecondOffset;
    }
    up.history.next = upStart + 2 * count;
    HalfbandSumsSideBySide<HalfbandFir::kCentre, SumLanes, kGroups>(upFirst, up.history.Slot(upStart - 1),
                                                                   HalfbandFir::kTaps, count, signal.u[k][0]);
    HalfbandSumsSideBySide<HalfbandFir::kCentre, SumLanes, kGroups>(upSecond, upFirst, HalfbandFir::kTaps, count,
                                                                   signal.u[k][1]);

    HalfbandFir& down = e.downsampleFir[k];
    LoadTaps(down.coefficients, HalfbandFir::kTaps);
    down.history.Reserve(2 * count);
    const int downStart = down.history.next;
    const double downFirstOffset = -down.offset;
    const double downSecondOffset = down.offset;
    double* downFirst = down.history.Slot(downStart);
    double* downSecond = down.history.Slot(downStart + 1);
    ForFrames<SumLanes>(count, [&](int i, auto lanes) __attribute__((always_inline)) {
      using Lanes = typename decltype(lanes)::type;
      const Lanes u0 = 2.0 * (LoadLanes<Lanes>(signal.u[k][0] + i) - upFirstOffset);
      const Lanes u1 = 2.0 * (LoadLanes<Lanes>(signal.u[k][1] + i) - upSecondOffset);
      StoreLanes(downFirst + i, Shape(u0) + downFirstOffset);
      StoreLanes(downSecond + i, Shape(u1) + downSecondOffset);
    });
    down.history.next = downStart + 2 * count;
    // Only the first pass's output w is heard; the second pass only feeds the
    // histories, so its sums are not formed.
    HalfbandSumsSideBySide<HalfbandFir::kCentre, SumLanes, kGroups>(downFirst, down.history.Slot(downStart - 1),
                                                                   HalfbandFir::kTaps, count, signal.s[k]);
    ForFrames<SumLanes>(count, [&](int i, auto lanes) __attribute__((always_inline)) {
      using Lanes = typename decltype(lanes)::type;
      const Lanes w = LoadLanes<Lanes>(signal.s[k] + i) - downFirstOffset;
      StoreLanes(signal.s[k] + i, w);
    });
  }
}

// Any other number of passes, which the settings never hold: the filters one
// call at a time.
inline void ShapeThroughPasses(EqualiserEngine& e, int passes, int count)
{
  ChunkSignals& signal = e.chunk;
  for (int i = 0; i < count; ++i)
  {
    double s[2] = {0.0, 0.0};
    for (int j = 0; j < passes; ++j)
      for (int k = 0; k < 2; ++k)
      {
        const double u = 2.0 * e.upsampleFir[k].Filter(j == 0 ? signal.z[k][i] : 0.0);
        const double w = e.downsampleFir[k].Filter(Shape(u));
        if (j == 0)
          s[k] = w;
      }
    signal.s[0][i] = s[0];
    signal.s[1][i] = s[1];
  }
}

template <typename SumLanes>
[[gnu::always_inline]] inline void RunShaper(EqualiserEngine& e, const BlockSettings& b, int count)
{
  ChunkSignals& signal = e.chunk;
  if (b.oversamplingFactor == 0)
  {
    for (int k = 0; k < 2; ++k)
      ForFrames<SumLanes>(count, [&](int i, auto lanes) __attribute__((always_inline)) {
        using Lanes = typename decltype(lanes)::type;
        StoreLanes(signal.s[k] + i, Shape(LoadLanes<Lanes>(signal.z[k] + i)));
      });
  }
  else if (b.oversamplingFactor == 2)
    ShapeOversampled<SumLanes>(e, count);
  else
    ShapeThroughPasses(e, b.oversamplingFactor, count);
}

// Output gain, mid/side decode and the choice between processed and dry.
// Every input of the chunk has been read by now, so the buffers may be the
// same.
template <typename SumLanes>
[[gnu::always_inline]] inline void WriteOutputs(EqualiserEngine& e, const BlockSettings& b, double* const out[2],
                                                int count)
{
  const ChunkSignals& signal = e.chunk;
  ForFrames<SumLanes>(count, [&](int i, auto lanes) __attribute__((always_inline)) {
    using Lanes = typename decltype(lanes)::type;
    const Lanes o0 = LoadLanes<Lanes>(signal.s[0] + i) * b.outputGain[0];
    const Lanes o1 = LoadLanes<Lanes>(signal.s[1] + i) * b.outputGain[1];
    const Lanes left = b.midSide ? (o0 + o1) / kSqrt2 : o0;
    const Lanes right = b.midSide ? (o0 - o1) / kSqrt2 : o1;
    StoreLanes(out[0] + i, b.processed[0] ? left - e.antiDenormal : LoadLanes<Lanes>(signal.d[0] + i));
    StoreLanes(out[1] + i, b.processed[1] ? right - e.antiDenormal : LoadLanes<Lanes>(signal.d[1] + i));
  });
}

template <typename SumLanes>
[[gnu::always_inline]] inline void Run(EqualiserEngine& e, const double* const* inputs, double* const* outputs,
                                       int nFrames)
{
  const BlockSettings b(e.settings);
  // Chunks of nearly equal length: a block of 65 frames runs as 33 and 32,
  // not 64 and a single frame that would fill no vector.
  const int chunks = (nFrames + EqualiserEngine::kChunkFrames - 1) / EqualiserEngine::kChunkFrames;
  for (int n = 0, start = 0; n < chunks; ++n)
  {
    const int count = nFrames / chunks + (n < nFrames % chunks ? 1 : 0);
    const double* const in[2] = {inputs[0] + start, inputs[1] + start};
    double* const out[2] = {outputs[0] + start, outputs[1] + start};
    RunFilters<SumLanes>(e, b, in, count);
    RunShaper<SumLanes>(e, b, count);
    WriteOutputs<SumLanes>(e, b, out, count);
    start += count;
  }
}

} // namespace signal_path

#pragma GCC diagnostic pop
