// The engine's block processing, stereo at 48 kHz, beside its plain form.
// Arguments: frames per block, oversampling (0 off, 1 on); 33 frames stands
// for the block sizes that leave part of a vector over. Each iteration is one
// block as the plug-in runs it: designs, samples, end of block. Counters:
// time per frame, and the real-time factor (seconds of audio per second of
// one core). Before anything is timed both forms run the same noise in every
// case and must give the same bits, or the program stops.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/EqualiserEngine.h"
#include "engine/ParameterMapping.h"
#include "plugin/ParamIndex.h"
#include "tests/engine/ReferenceEngine.h"

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int kNoiseFrames = 1 << 15;

// Knob and selector positions a session might use: some boost and some cut
// on both bands, left/right, linked.
void ApplyTypicalSettings(EngineSettings& settings, bool oversampling)
{
  const std::pair<int, double> values[] = {
    {kLmLowBoost, 6.0}, {kLmLowAtten, 4.0}, {kLmHighBoost, 5.0},  {kLmHighAtten, 4.0}, {kLmHighBandwidth, 5.0},
    {kLmOutput, -3.0},  {kLmLowFreq, 1.0},  {kLmHighFreq, 3.0},   {kLmHighAttenFreq, 1.0},
    {kLmBypass, kChannelIn},   {kLink, kLinkOn},       {kMidSide, kMidSideOff},      {kOversampling, oversampling ? kOversamplingOn : kOversamplingOff},
  };
  for (auto [index, value] : values)
  {
    ApplySettingChange(settings, index, value);
    if (index < kLmBypass)
      ApplySettingChange(settings, index + 1, value);
  }
  ApplySettingChange(settings, kRsBypass, kChannelIn);
}

struct StereoNoise
{
  std::vector<double> channel[2];

  StereoNoise()
  {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> level(-0.5, 0.5);
    for (std::vector<double>& samples : channel)
    {
      samples.resize(kNoiseFrames);
      for (double& x : samples)
        x = level(random);
    }
  }
};

const std::vector<double>& Noise(int channel)
{
  static const StereoNoise noise;
  return noise.channel[channel];
}

// Plays the noise through an engine block by block, the output into a
// buffer of the same length.
template <typename Engine>
struct Player
{
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<double> output[2] = {std::vector<double>(kNoiseFrames), std::vector<double>(kNoiseFrames)};
  int position = 0;

  explicit Player(bool oversampling) { ApplyTypicalSettings(engine->settings, oversampling); }

  void Block(int frames)
  {
    if (position + frames > kNoiseFrames)
      position = 0;
    const double* in[2] = {Noise(0).data() + position, Noise(1).data() + position};
    double* out[2] = {output[0].data() + position, output[1].data() + position};
    engine->DesignFilters(kSampleRate);
    engine->ProcessSamples(in, out, frames);
    benchmark::DoNotOptimize(engine->FinishBlock());
    position += frames;
  }
};

[[maybe_unused]] const bool kFormsAgree = [] {
  for (bool oversampling : {false, true})
    for (int frames : {1, 32, 64, 100, 512})
    {
      Player<EqualiserEngine> fast(oversampling);
      Player<ReferenceEngine> plain(oversampling);
      for (int block = 0; block * frames < 3 * kNoiseFrames / 2 - frames; ++block)
      {
        fast.Block(frames);
        plain.Block(frames);
        const int start = fast.position - frames;
        for (int k = 0; k < 2; ++k)
          if (std::memcmp(fast.output[k].data() + start, plain.output[k].data() + start, frames * sizeof(double)) != 0)
          {
            std::fprintf(stderr, "bench_engine: oversampling %d, blocks of %d: channel %d differs from the plain form in block %d\n",
                         oversampling ? 1 : 0, frames, k, block);
            std::abort();
          }
      }
    }
  return true;
}();

template <typename Engine>
void RunBlocks(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  Player<Engine> player(state.range(1) != 0);
  for (auto _ : state)
  {
    player.Block(frames);
    benchmark::ClobberMemory();
  }
  const double totalFrames = static_cast<double>(state.iterations()) * frames;
  state.SetItemsProcessed(static_cast<int64_t>(totalFrames));
  state.counters["per_frame"] = benchmark::Counter(totalFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realtime"] = benchmark::Counter(totalFrames / kSampleRate, benchmark::Counter::kIsRate);
}

void BM_Engine(benchmark::State& state) { RunBlocks<EqualiserEngine>(state); }
void BM_EnginePlain(benchmark::State& state) { RunBlocks<ReferenceEngine>(state); }

void Cases(benchmark::internal::Benchmark* b)
{
  b->ArgNames({"frames", "oversampling"});
  for (int oversampling : {0, 1})
    for (int frames : {32, 33, 64, 512})
      b->Args({frames, oversampling});
}

BENCHMARK(BM_Engine)->Apply(Cases);
BENCHMARK(BM_EnginePlain)->Apply(Cases);

} // namespace
