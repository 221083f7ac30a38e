#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/BlockSettings.h"
#include "engine/EqualiserEngine.h"
#include "engine/FilterChain.h"
#include "engine/HalfbandSums.h"
#include "engine/Shaper.h"
#include "engine/Voicing.h"

// The per-sample signal path, run over a block in chunks of up to
// kChunkFrames frames, each stage over the whole chunk before the next. The
// recursive filters go sample by sample, both channels and two filters side
// by side in four lanes; the half-band sums, which depend on nothing but
// their windows, go many frames side by side in `SumLanes`. Each stage is
// inlined whole into one function per vector width (SignalPathDispatch.cpp).

namespace signal_path {

using ChunkSignals = EqualiserEngine::ChunkSignals;

inline const double kSqrt2 = std::sqrt(2.0);

// Runs body(i, lanes) over the frames of a chunk, kLaneCount<Lanes> at a time
// from frame i, `lanes` naming the type to use. The body must be a pure
// function of frames, from arrays to other arrays: a last part shorter than
// a vector is covered by a vector that ends at the last frame and so forms
// some frames again, with the same bits. Chunks shorter than a vector go one
// frame at a time.
template <typename Lanes, typename Body>
[[gnu::always_inline]] inline void ForFrames(int count, Body body)
{
  constexpr int kLanes = kLaneCount<Lanes>;
  if (count < kLanes)
  {
    for (int i = 0; i < count; ++i)
      body(i, std::type_identity<double>{});
    return;
  }
  int i = 0;
  for (; i + kLanes <= count; i += kLanes)
    body(i, std::type_identity<Lanes>{});
  if (i < count)
    body(count - kLanes, std::type_identity<Lanes>{});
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
  QuadStateVariableFilter lowFilters(e.lowBoost.filter, e.lowAtten.filter);
  FilterChain bell(e.bell.filter, e.bellLowPass.filter);
  FilterChain shelf(e.shelf.filter, e.dcHighPass.filter);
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
    const Double2 lb = Lower(low) * voicing::kLowBoostFullGain;
    const Double2 la = Upper(low);
    for (int k = 0; k < 2; ++k)
      signal.d[k][i] = b.dryDelayed ? e.dryDelay[k].Step(in[k][i], b.dryDelayLength) : in[k][i];
    return (lb - la) + c;
  };

  // y is twice the decimator's sum. A last group of fewer frames takes some
  // of the group before along, for whole vectors.
  auto decimate = [&](int from, int to) __attribute__((always_inline)) {
    from = std::max(0, std::min(from, to - kDecimationGroup));
    const HalfbandSpan spans[2] = {{first[0] + from, second[0] + from - 1, signal.y[0] + from},
                                   {first[1] + from, second[1] + from - 1, signal.y[1] + from}};
    HalfbandSums<HalfbandDecimator::kCentre, SumLanes, kDecimationGroup>(spans, to - from, HalfbandDecimator::kTaps);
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
  lowFilters.StoreInto(e.lowBoost.filter, e.lowAtten.filter);
  bell.StoreInto(e.bell.filter, e.bellLowPass.filter);
  shelf.StoreInto(e.shelf.filter, e.dcHighPass.filter);
}

// A chunk's room in a FIR's history: the slots of every frame's first and
// second call, from frame 0, and the slot before the first.
struct FirCalls
{
  double* first;
  double* second;
  const double* before;
};

inline FirCalls PrepareFir(HalfbandFir& fir, int count)
{
  LoadTaps(fir.coefficients, HalfbandFir::kTaps);
  fir.history.Reserve(2 * count);
  const int start = fir.history.next;
  fir.history.next = start + 2 * count;
  return {fir.history.Slot(start), fir.history.Slot(start + 1), fir.history.Slot(start - 1)};
}

// Two double-rate passes per frame: the up FIR takes z, then 0; the down FIR
// takes the shaped up-FIR outputs. Each FIR's offset flips on every call, so
// within a chunk the first call of every frame stores with -offset and the
// second with +offset, and the chunk leaves the offset as it found it. The
// sums of both channels and both passes run side by side.
template <typename SumLanes>
[[gnu::always_inline]] inline void ShapeOversampled(EqualiserEngine& e, int count)
{
  constexpr int kMost = EqualiserEngine::kChunkFrames;
  ChunkSignals& signal = e.chunk;
  HalfbandSpan upSpans[4];
  for (int k = 0; k < 2; ++k)
  {
    const FirCalls up = PrepareFir(e.upsampleFir[k], count);
    const double firstOffset = -e.upsampleFir[k].offset, secondOffset = e.upsampleFir[k].offset;
    for (int i = 0; i < count; ++i)
    {
      up.first[i] = signal.z[k][i] + firstOffset;
      up.second[i] = 0.0 + secondOffset;
    }
    upSpans[2 * k] = {up.first, up.before, signal.u[k][0]};
    upSpans[2 * k + 1] = {up.second, up.first, signal.u[k][1]};
  }
  HalfbandSums<HalfbandFir::kCentre, SumLanes, kMost>(upSpans, count, HalfbandFir::kTaps);

  HalfbandSpan downSpans[2];
  for (int k = 0; k < 2; ++k)
  {
    const double upOffsets[2] = {-e.upsampleFir[k].offset, e.upsampleFir[k].offset};
    const FirCalls down = PrepareFir(e.downsampleFir[k], count);
    double* const calls[2] = {down.first, down.second};
    const double downOffsets[2] = {-e.downsampleFir[k].offset, e.downsampleFir[k].offset};
    for (int pass = 0; pass < 2; ++pass)
      ForFrames<SumLanes>(count, [&](int i, auto lanes) __attribute__((always_inline)) {
        using Lanes = typename decltype(lanes)::type;
        const Lanes u = 2.0 * (LoadLanes<Lanes>(signal.u[k][pass] + i) - upOffsets[pass]);
        StoreLanes(calls[pass] + i, Shape(u) + downOffsets[pass]);
      });
    // Only the first pass's output w is heard; the second pass only feeds
    // the history, so its sums are not formed.
    downSpans[k] = {down.first, down.before, signal.w[k]};
  }
  HalfbandSums<HalfbandFir::kCentre, SumLanes, kMost>(downSpans, count, HalfbandFir::kTaps);

  for (int k = 0; k < 2; ++k)
  {
    const double firstOffset = -e.downsampleFir[k].offset;
    ForFrames<SumLanes>(count, [&](int i, auto lanes) __attribute__((always_inline)) {
      using Lanes = typename decltype(lanes)::type;
      StoreLanes(signal.s[k] + i, LoadLanes<Lanes>(signal.w[k] + i) - firstOffset);
    });
  }
}

template <typename SumLanes>
[[gnu::always_inline]] inline void RunShaper(EqualiserEngine& e, const BlockSettings& b, int count)
{
  ChunkSignals& signal = e.chunk;
  if (b.oversampled)
  {
    ShapeOversampled<SumLanes>(e, count);
    return;
  }
  for (int k = 0; k < 2; ++k)
    ForFrames<SumLanes>(count, [&](int i, auto lanes) __attribute__((always_inline)) {
      using Lanes = typename decltype(lanes)::type;
      StoreLanes(signal.s[k] + i, Shape(LoadLanes<Lanes>(signal.z[k] + i)));
    });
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

// The three stages of a chunk for one vector width, each compiled for it
// (SignalPathDispatch.cpp).
struct Stages
{
  void (*runFilters)(EqualiserEngine& e, const BlockSettings& b, const double* const in[2], int count);
  void (*runShaper)(EqualiserEngine& e, const BlockSettings& b, int count);
  void (*writeOutputs)(EqualiserEngine& e, const BlockSettings& b, double* const out[2], int count);
};

inline void Run(const Stages& stages, EqualiserEngine& e, const double* const* inputs, double* const* outputs,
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
    stages.runFilters(e, b, in, count);
    stages.runShaper(e, b, count);
    stages.writeOutputs(e, b, out, count);
    start += count;
  }
}

} // namespace signal_path
