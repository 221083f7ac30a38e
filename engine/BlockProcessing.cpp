#include <algorithm>
#include <cmath>

#include "engine/EqualiserEngine.h"
#include "engine/HalfbandSpans.h"
#include "engine/Shaper.h"
#include "engine/StereoStateVariableFilter.h"

namespace {

using ChunkSignals = EqualiserEngine::ChunkSignals;

// +12 dB as an amplitude ratio: the low boost at full turn.
const double kLowBoostFactor = std::exp(1.3815510557964);
const double kSqrt2 = std::sqrt(2.0);

bool IsFiniteState(const StateVariableFilter& filter)
{
  return std::isfinite(filter.ic1eq) && std::isfinite(filter.ic2eq);
}

// The settings the signal path reads, taken once per block. A change that
// another thread makes while a block runs reaches the next block.
struct BlockSettings
{
  bool midSide;
  Double2 lowBoostAmount;
  Double2 lowAttenAmount;
  int oversamplingFactor;
  double outputGain[2];
  bool channelIn[2];
  bool dryDelayed;
  int32_t dryDelayLength;

  explicit BlockSettings(const EngineSettings& s)
    : midSide(s.midSide != 0), lowBoostAmount{s.lowBoost[0] / 10.0, s.lowBoost[1] / 10.0},
      lowAttenAmount{s.lowAtten[0] / 10.0, s.lowAtten[1] / 10.0}, oversamplingFactor(s.oversamplingFactor),
      outputGain{s.outputGain[0], s.outputGain[1]}, channelIn{s.channelIn[0] != 0, s.channelIn[1] != 0},
      dryDelayed(s.channelIn[0] + s.channelIn[1] >= 1), dryDelayLength(s.dryDelayLength)
  {
  }
};

// Input, mid/side matrix, low section and the double-rate bell: the bell
// pair p, q of every frame goes straight into the decimator's history.
void RunLowSectionAndBell(EqualiserEngine& e, const BlockSettings& b, const double* const in[2], int count)
{
  StereoStateVariableFilter lowBoost(e.lowBoostFilter), lowAtten(e.lowAttenFilter);
  StereoStateVariableFilter bell(e.bellFilter), bellLowPass(e.bellLowPass);
  double* first[2];
  double* second[2];
  for (int k = 0; k < 2; ++k)
  {
    HalfbandDecimator& decimator = e.bellDecimator[k];
    decimator.history.Reserve(2 * count);
    first[k] = decimator.history.Slot(decimator.history.next);
    second[k] = decimator.history.Slot(decimator.history.next + 1);
  }

  for (int i = 0; i < count; ++i)
  {
    const Double2 a = e.antiDenormal + Double2{in[0][i], in[1][i]};
    const Double2 c = b.midSide ? Double2{(a[0] + a[1]) / kSqrt2, (a[0] - a[1]) / kSqrt2} : a;
    const Double2 lb = lowBoost.Tick(c) * b.lowBoostAmount * kLowBoostFactor;
    const Double2 la = lowAtten.Tick(c) * b.lowAttenAmount;
    const Double2 x = (lb - la) + c;
    const Double2 p = bellLowPass.Tick(bell.Tick(x));
    const Double2 q = bellLowPass.Tick(bell.Tick(Double2{0.0, 0.0}));
    for (int k = 0; k < 2; ++k)
    {
      first[k][i] = p[k];
      second[k][i] = q[k];
    }
  }

  lowBoost.StoreInto(e.lowBoostFilter);
  lowAtten.StoreInto(e.lowAttenFilter);
  bell.StoreInto(e.bellFilter);
  bellLowPass.StoreInto(e.bellLowPass);
}

// The decimations of the chunk, their windows complete now.
void Decimate(EqualiserEngine& e, int count)
{
  for (int k = 0; k < 2; ++k)
  {
    HalfbandDecimator& decimator = e.bellDecimator[k];
    LoadTaps(decimator.coefficients, HalfbandDecimator::kTaps);
    const int position = decimator.history.next;
    DecimatorSums(decimator.history.Slot(position), decimator.history.Slot(position - 1), count, e.chunk.y[k]);
    decimator.history.next = position + 2 * count;
  }
}

void RunShelfAndHighPass(EqualiserEngine& e, int count)
{
  StereoStateVariableFilter shelf(e.shelfFilter), dcHighPass(e.dcHighPass);
  ChunkSignals& signal = e.chunk;
  for (int i = 0; i < count; ++i)
  {
    const Double2 sum = {signal.y[0][i], signal.y[1][i]};
    const Double2 y = sum + sum;
    const Double2 z = dcHighPass.Tick(shelf.Tick(y));
    signal.z[0][i] = z[0];
    signal.z[1][i] = z[1];
  }
  shelf.StoreInto(e.shelfFilter);
  dcHighPass.StoreInto(e.dcHighPass);
}

// Two double-rate passes per frame, as the settings give them. The up FIR
// takes z, then 0; the down FIR takes the shaped up-FIR outputs. Each FIR's
// offset flips on every call, so within a chunk the first call of every frame
// stores with -offset and the second with +offset, and the chunk leaves the
// offset as it found it.
void ShapeOversampled(EqualiserEngine& e, int count)
{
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
    FirSums(upFirst, up.history.Slot(upStart - 1), count, signal.u[k][0]);
    FirSums(upSecond, upFirst, count, signal.u[k][1]);

    HalfbandFir& down = e.downsampleFir[k];
    LoadTaps(down.coefficients, HalfbandFir::kTaps);
    down.history.Reserve(2 * count);
    const int downStart = down.history.next;
    const double downFirstOffset = -down.offset;
    const double downSecondOffset = down.offset;
    double* downFirst = down.history.Slot(downStart);
    double* downSecond = down.history.Slot(downStart + 1);
    const Double2 upOffsets = {upFirstOffset, upSecondOffset};
    const Double2 downOffsets = {downFirstOffset, downSecondOffset};
    for (int i = 0; i < count; ++i)
    {
      const Double2 sums = {signal.u[k][0][i], signal.u[k][1][i]};
      const Double2 u = 2.0 * (sums - upOffsets);
      const Double2 entry = Shape(u) + downOffsets;
      downFirst[i] = entry[0];
      downSecond[i] = entry[1];
    }
    down.history.next = downStart + 2 * count;
    // Only the first pass's output w is heard; the second pass only feeds the
    // histories, so its sums are not formed.
    FirSums(downFirst, down.history.Slot(downStart - 1), count, signal.s[k]);
    for (int i = 0; i < count; ++i)
      signal.s[k][i] = signal.s[k][i] - downFirstOffset;
  }
}

// Any other number of passes, which the settings never hold: the filters one
// call at a time.
void ShapeThroughPasses(EqualiserEngine& e, int passes, int count)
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

void RunShaper(EqualiserEngine& e, const BlockSettings& b, int count)
{
  ChunkSignals& signal = e.chunk;
  if (b.oversamplingFactor == 0)
  {
    for (int i = 0; i < count; ++i)
    {
      const Double2 s = Shape(Double2{signal.z[0][i], signal.z[1][i]});
      signal.s[0][i] = s[0];
      signal.s[1][i] = s[1];
    }
  }
  else if (b.oversamplingFactor == 2)
    ShapeOversampled(e, count);
  else
    ShapeThroughPasses(e, b.oversamplingFactor, count);
}

// Output gain, mid/side decode, dry path and the choice between them. The
// inputs of a frame are read before its outputs are written, so the buffers
// may be the same.
void WriteOutputs(EqualiserEngine& e, const BlockSettings& b, const double* const in[2], double* const out[2],
                  int count)
{
  const ChunkSignals& signal = e.chunk;
  for (int i = 0; i < count; ++i)
  {
    const double o[2] = {signal.s[0][i] * b.outputGain[0], signal.s[1][i] * b.outputGain[1]};
    double left = o[0], right = o[1];
    if (b.midSide)
    {
      left = (o[0] + o[1]) / kSqrt2;
      right = (o[0] - o[1]) / kSqrt2;
    }

    const double input[2] = {in[0][i], in[1][i]};
    double d[2] = {input[0], input[1]};
    if (b.dryDelayed)
    {
      d[0] = e.dryDelay[0].Step(input[0], b.dryDelayLength);
      d[1] = e.dryDelay[1].Step(input[1], b.dryDelayLength);
    }

    const bool processed[2] = {b.channelIn[0], b.midSide ? b.channelIn[0] : b.channelIn[1]};
    out[0][i] = processed[0] ? left - e.antiDenormal : d[0];
    out[1][i] = processed[1] ? right - e.antiDenormal : d[1];
  }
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
    designCache[0][k].Design(lowBoostFilter[k], qL[k] * s.lowBoostCorner[k], qL[k] * 0.05, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    designCache[1][k].Design(lowAttenFilter[k], s.lowAttenCorner[k], 0.12, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    designCache[2][k].Design(bellFilter[k], static_cast<double>(s.bellFrequency[k]) * 0.5, qH[k], kSvfBell,
                             (qH[k] * 1.1) * s.highBoostDb[k], fs);
  for (int k = 0; k < 2; ++k)
    designCache[3][k].Design(shelfFilter[k], static_cast<double>(s.shelfFrequency[k]), 0.42, kSvfHighShelf,
                             s.highAttenDb[k], fs);
  for (int k = 0; k < 2; ++k)
    designCache[4][k].Design(bellLowPass[k], 15000.0, 0.707, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    designCache[5][k].Design(dcHighPass[k], 2.0, 0.6, kSvfHighPass, 0.0, fs);
}

void EqualiserEngine::ProcessSamples(const double* const* inputs, double* const* outputs, int nFrames)
{
  const BlockSettings block(settings);
  for (int start = 0; start < nFrames; start += kChunkFrames)
  {
    const int count = std::min(kChunkFrames, nFrames - start);
    const double* const in[2] = {inputs[0] + start, inputs[1] + start};
    double* const out[2] = {outputs[0] + start, outputs[1] + start};
    RunLowSectionAndBell(*this, block, in, count);
    Decimate(*this, count);
    RunShelfAndHighPass(*this, count);
    RunShaper(*this, block, count);
    WriteOutputs(*this, block, in, out, count);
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
