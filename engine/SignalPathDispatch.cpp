#include "engine/EqualiserEngine.h"
#include "engine/SignalPath.h"

// The signal path compiled once per vector width; the widest the processor
// runs is chosen on the first block. The build itself targets the baseline
// processor, and every width gives the same bits.

// Vectors cross no call here: the path is inlined whole into each runner.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

using Runner = void (*)(EqualiserEngine&, const double* const*, double* const*, int);

void RunOnTwoLanes(EqualiserEngine& e, const double* const* inputs, double* const* outputs, int nFrames)
{
  signal_path::Run<Double2>(e, inputs, outputs, nFrames);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void RunOnFourLanes(EqualiserEngine& e, const double* const* inputs,
                                                    double* const* outputs, int nFrames)
{
  signal_path::Run<Double4>(e, inputs, outputs, nFrames);
}

__attribute__((target("avx512f,avx512vl"))) void RunOnEightLanes(EqualiserEngine& e, const double* const* inputs,
                                                                 double* const* outputs, int nFrames)
{
  signal_path::Run<Double8>(e, inputs, outputs, nFrames);
}

Runner WidestRunner()
{
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"))
    return RunOnEightLanes;
  if (__builtin_cpu_supports("avx2"))
    return RunOnFourLanes;
  return RunOnTwoLanes;
}
#else
Runner WidestRunner() { return RunOnTwoLanes; }
#endif

} // namespace

void EqualiserEngine::ProcessSamples(const double* const* inputs, double* const* outputs, int nFrames)
{
  static const Runner run = WidestRunner();
  run(*this, inputs, outputs, nFrames);
}
