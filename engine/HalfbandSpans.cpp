#include "engine/HalfbandSpans.h"

#include "engine/HalfbandFilters.h"

namespace {

// Four vectors at a time keep both adders busy while each sum waits on its
// previous addition.
constexpr int kGroups = 4;

template <int kCentre, std::size_t kTapCount>
void SumsOnTwoLanes(const double* same, const double* other, const double (&taps)[kTapCount], int count, double* sums)
{
  HalfbandSumsSideBySide<kCentre, Double2, kGroups>(same, other, taps, count, sums);
}

#if defined(__x86_64__) || defined(__i386__)
// Compiled for AVX2 here only, and run only where the processor has it; the
// build itself targets the baseline processor.
template <int kCentre, std::size_t kTapCount>
__attribute__((target("avx2"))) void SumsOnFourLanes(const double* same, const double* other,
                                                      const double (&taps)[kTapCount], int count, double* sums)
{
  HalfbandSumsSideBySide<kCentre, Double4, kGroups>(same, other, taps, count, sums);
}

const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

template <int kCentre, std::size_t kTapCount>
void Sums(const double* same, const double* other, const double (&taps)[kTapCount], int count, double* sums)
{
  if (kHasAvx2)
    SumsOnFourLanes<kCentre>(same, other, taps, count, sums);
  else
    SumsOnTwoLanes<kCentre>(same, other, taps, count, sums);
}
#else
template <int kCentre, std::size_t kTapCount>
void Sums(const double* same, const double* other, const double (&taps)[kTapCount], int count, double* sums)
{
  SumsOnTwoLanes<kCentre>(same, other, taps, count, sums);
}
#endif

} // namespace

void DecimatorSums(const double* same, const double* other, int count, double* sums)
{
  Sums<HalfbandDecimator::kCentre>(same, other, HalfbandDecimator::kTaps, count, sums);
}

void FirSums(const double* same, const double* other, int count, double* sums)
{
  Sums<HalfbandFir::kCentre>(same, other, HalfbandFir::kTaps, count, sums);
}
