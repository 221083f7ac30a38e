#include "engine/EqualiserEngine.h"
#include "engine/SignalPath.h"

// The stages of the signal path compiled once per vector width; the widest
// the processor runs is chosen on the first block. The build itself targets
// the baseline processor, and every width gives the same bits.

// Vectors cross no call here: each stage is inlined whole into its function.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

using signal_path::Stages;

void FiltersOnTwoLanes(EqualiserEngine& e, const BlockSettings& b, const double* const in[2], int count)
{
  signal_path::RunFilters<Double2>(e, b, in, count);
}
void ShaperOnTwoLanes(EqualiserEngine& e, const BlockSettings& b, int count)
{
  signal_path::RunShaper<Double2>(e, b, count);
}
void OutputsOnTwoLanes(EqualiserEngine& e, const BlockSettings& b, double* const out[2], int count)
{
  signal_path::WriteOutputs<Double2>(e, b, out, count);
}
constexpr Stages kTwoLanes = {FiltersOnTwoLanes, ShaperOnTwoLanes, OutputsOnTwoLanes};

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void FiltersOnFourLanes(EqualiserEngine& e, const BlockSettings& b,
                                                        const double* const in[2], int count)
{
  signal_path::RunFilters<Double4>(e, b, in, count);
}
__attribute__((target("avx2"))) void ShaperOnFourLanes(EqualiserEngine& e, const BlockSettings& b, int count)
{
  signal_path::RunShaper<Double4>(e, b, count);
}
__attribute__((target("avx2"))) void OutputsOnFourLanes(EqualiserEngine& e, const BlockSettings& b,
                                                        double* const out[2], int count)
{
  signal_path::WriteOutputs<Double4>(e, b, out, count);
}
constexpr Stages kFourLanes = {FiltersOnFourLanes, ShaperOnFourLanes, OutputsOnFourLanes};

__attribute__((target("avx512f,avx512vl"))) void FiltersOnEightLanes(EqualiserEngine& e, const BlockSettings& b,
                                                                     const double* const in[2], int count)
{
  signal_path::RunFilters<Double8>(e, b, in, count);
}
__attribute__((target("avx512f,avx512vl"))) void ShaperOnEightLanes(EqualiserEngine& e, const BlockSettings& b,
                                                                    int count)
{
  signal_path::RunShaper<Double8>(e, b, count);
}
__attribute__((target("avx512f,avx512vl"))) void OutputsOnEightLanes(EqualiserEngine& e, const BlockSettings& b,
                                                                     double* const out[2], int count)
{
  signal_path::WriteOutputs<Double8>(e, b, out, count);
}
constexpr Stages kEightLanes = {FiltersOnEightLanes, ShaperOnEightLanes, OutputsOnEightLanes};

const Stages& WidestStages()
{
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"))
    return kEightLanes;
  if (__builtin_cpu_supports("avx2"))
    return kFourLanes;
  return kTwoLanes;
}
#else
const Stages& WidestStages() { return kTwoLanes; }
#endif

} // namespace

void EqualiserEngine::ProcessSamples(const double* const* inputs, double* const* outputs, int nFrames)
{
  static const Stages& stages = WidestStages();
  signal_path::Run(stages, *this, inputs, outputs, nFrames);
}
