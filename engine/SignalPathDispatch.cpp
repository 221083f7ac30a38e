#include "engine/SignalPathDispatch.h"

#include "engine/EqualiserEngine.h"

// The stages of the signal path compiled once per vector width; blocks run
// on the widest the processor has. The build itself targets the baseline
// processor, and every width gives the same bits.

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

const Stages* StagesOfWidth(int lanes)
{
  __builtin_cpu_init();
  switch (lanes)
  {
    case 2: return &kTwoLanes;
    case 4: return __builtin_cpu_supports("avx2") ? &kFourLanes : nullptr;
    case 8: return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") ? &kEightLanes : nullptr;
    default: return nullptr;
  }
}
#else
const Stages* StagesOfWidth(int lanes) { return lanes == 2 ? &kTwoLanes : nullptr; }
#endif

const Stages& Widest()
{
  static const Stages* const widest = [] {
    for (int lanes : {8, 4})
      if (const Stages* stages = StagesOfWidth(lanes))
        return stages;
    return &kTwoLanes;
  }();
  return *widest;
}

// Chosen as the library loads, so that no block waits on the first choice.
[[maybe_unused]] const Stages& kChosenAtLoad = Widest();

} // namespace

const Stages* SignalPathStages(int lanes)
{
  return StagesOfWidth(lanes);
}

void EqualiserEngine::ProcessSamples(const double* const* inputs, double* const* outputs, int nFrames)
{
  signal_path::Run(Widest(), *this, inputs, outputs, nFrames);
}
