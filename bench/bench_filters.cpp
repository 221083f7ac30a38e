// Cost per call of the engine's filter steps, each beside its plain form.
// Before anything is timed both forms run over the same noise and must give
// the same bits, or the program stops.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/HalfbandFilters.h"
#include "engine/StateVariableFilter.h"
#include "tests/engine/ReferenceFilters.h"

namespace {

// A power of two, so the mask in RunPerCall wraps the index; the index steps by two from 0, so
// in[i + 1] never passes entry 16383.
constexpr std::size_t kInputSize = 1 << 14;

// Built once on first use from a fixed seed, so the check and every benchmark read the same 16384
// samples.
const std::vector<double>& Input()
{
  static const std::vector<double> samples = [] {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::vector<double> s(kInputSize);
    for (double& x : s)
      x = noise(random);
    return s;
  }();
  return samples;
}

StateVariableFilter Bell()
{
  StateVariableFilter f;
  // A is 10 to the power 6/40, about 1.413, and sqrtA its square root, about 1.189; both are set
  // by hand before the 4 kHz bell at Q 0.6 and 96 kHz is designed.
  f.A = std::pow(10.0, 6.0 / 40.0);
  f.sqrtA = std::sqrt(f.A);
  f.DesignResponse(4000.0, 0.6, kSvfBell, 96000.0);
  return f;
}

HalfbandFir NewFir()
{
  HalfbandFir fir;
  fir.Reset();
  return fir;
}

void Require(bool same, const char* what, std::size_t call)
{
  if (same)
    return;
  std::fprintf(stderr, "bench_filters: %s differs from its plain form at call %zu\n", what, call);
  std::abort();
}

// Compares the stored bits, so unlike == a NaN matches a NaN with the same bits, and 0.0 does not
// match -0.0.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Runs during static initialisation, before any benchmark; each filter keeps its state through all
// 8 passes of 8192 sample pairs. Tick and Filter see only the even samples and Decimate sees each
// pair, so call / 2 is the count of Decimate's calls.
[[maybe_unused]] const bool kFormsAgree = [] {
  const std::vector<double>& in = Input();
  StateVariableFilter fast = Bell(), plain = Bell();
  HalfbandDecimator decimator;
  ReferenceDecimator plainDecimator;
  HalfbandFir fir = NewFir();
  ReferenceFir plainFir;
  for (std::size_t pass = 0; pass < 8; ++pass)
    for (std::size_t i = 0; i + 1 < in.size(); i += 2)
    {
      const std::size_t call = pass * in.size() + i;
      Require(SameBits(fast.Tick(in[i]), ReferenceTick(plain, in[i])), "Tick", call);
      Require(SameBits(decimator.Decimate(in[i], in[i + 1]), plainDecimator.Decimate(in[i], in[i + 1])), "Decimate",
              call / 2);
      Require(SameBits(fir.Filter(in[i]), plainFir.Filter(in[i])), "Filter", call);
    }
  return true;
}();

template <typename Step>
void RunPerCall(benchmark::State& state, Step step)
{
  const double* in = Input().data();
  std::size_t i = 0;
  for (auto _ : state)
  {
    // Each step gets the samples at i and i + 1; the single-input steps ignore the second.
    benchmark::DoNotOptimize(step(in[i], in[i + 1]));
    // For example, i = 16382 gives 16384 & 16383 = 0.
    i = (i + 2) & (kInputSize - 1);
  }
  // One item per call, so the reported rate is calls per second.
  state.SetItemsProcessed(state.iterations());
}

void BM_Tick(benchmark::State& state)
{
  StateVariableFilter f = Bell();
  RunPerCall(state, [&](double x, double) { return f.Tick(x); });
}

void BM_TickPlain(benchmark::State& state)
{
  StateVariableFilter f = Bell();
  RunPerCall(state, [&](double x, double) { return ReferenceTick(f, x); });
}

void BM_Decimate(benchmark::State& state)
{
  HalfbandDecimator d;
  d.Reset();
  RunPerCall(state, [&](double first, double second) { return d.Decimate(first, second); });
}

void BM_DecimatePlain(benchmark::State& state)
{
  ReferenceDecimator d;
  RunPerCall(state, [&](double first, double second) { return d.Decimate(first, second); });
}

void BM_Filter(benchmark::State& state)
{
  HalfbandFir fir = NewFir();
  RunPerCall(state, [&](double x, double) { return fir.Filter(x); });
}

void BM_FilterPlain(benchmark::State& state)
{
  ReferenceFir fir;
  RunPerCall(state, [&](double x, double) { return fir.Filter(x); });
}

BENCHMARK(BM_Tick);
BENCHMARK(BM_TickPlain);
BENCHMARK(BM_Decimate);
BENCHMARK(BM_DecimatePlain);
BENCHMARK(BM_Filter);
BENCHMARK(BM_FilterPlain);

} // namespace
