#include "engine/SignalPathDispatch.h"

#include "engine/EqualiserEngine.h"

// The stages of the signal path compiled once per vector width; blocks run
// on the widest the processor has. The build itself targets the baseline
// processor, and every width gives the same bits.

namespace {

using signal_path::Stages;

// The three stages on vectors of `Lanes`, each inlined whole into a function
// compiled with `attributes`, and their table `name`. A target attribute
// cannot depend on a template argument, hence the macro.
#define TAVREL_STAGES_OF_WIDTH(name, Lanes, attributes)                                                            \
  attributes void name##Filters(EqualiserEngine& e, const BlockSettings& b, const double* const in[2], int count) \
  {                                                                                                                \
    signal_path::RunFilters<Lanes>(e, b, in, count);                                                               \
  }                                                                                                                \
  attributes void name##Shaper(EqualiserEngine& e, const BlockSettings& b, int count)                            \
  {                                                                                                                \
    signal_path::RunShaper<Lanes>(e, b, count);                                                                    \
  }                                                                                                                \
  attributes void name##Outputs(EqualiserEngine& e, const BlockSettings& b, double* const out[2], int count)     \
  {                                                                                                                \
    signal_path::WriteOutputs<Lanes>(e, b, out, count);                                                            \
  }                                                                                                                \
  constexpr Stages name = {name##Filters, name##Shaper, name##Outputs}

TAVREL_STAGES_OF_WIDTH(kTwoLanes, Double2, );
#if defined(__x86_64__) || defined(__i386__)
TAVREL_STAGES_OF_WIDTH(kFourLanes, Double4, __attribute__((target("avx2"))));
TAVREL_STAGES_OF_WIDTH(kEightLanes, Double8, __attribute__((target("avx512f,avx512vl"))));
#endif

#undef TAVREL_STAGES_OF_WIDTH

const Stages& Widest()
{
  static const Stages* const widest = [] {
    for (int lanes : {8, 4})
      if (const Stages* stages = SignalPathStages(lanes))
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
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  switch (lanes)
  {
    case 2: return &kTwoLanes;
    case 4: return __builtin_cpu_supports("avx2") ? &kFourLanes : nullptr;
    case 8: return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") ? &kEightLanes : nullptr;
    default: return nullptr;
  }
#else
  return lanes == 2 ? &kTwoLanes : nullptr;
#endif
}

void EqualiserEngine::ProcessSamples(const double* const* inputs, double* const* outputs, int nFrames)
{
  signal_path::Run(Widest(), *this, inputs, outputs, nFrames);
}
