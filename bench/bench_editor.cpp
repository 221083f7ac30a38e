// The plug-in's own editor, offscreen: opening it (the graphics object, the
// layout with its images and font, the values, the first frame at scale 1),
// and an idle frame of an open editor in which nothing changed and nothing is
// drawn. cpu_per_second is the processor time that 60 such frames take each second.
#include <benchmark/benchmark.h>

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/OffscreenSurface.h"
#include "plugin/Tavrel.h"

namespace {

// An instance with the offscreen surface its editor draws into.
struct EditorBench
{
  // False, with the benchmark skipped, when there is no OpenGL context.
  bool Ready(benchmark::State& state)
  {
    if (!surface.IsValid())
      state.SkipWithError("no OpenGL context");
    return surface.IsValid();
  }

  Tavrel plugin{iplug::InstanceInfo{}};
  iplug::OffscreenSurface surface;
};

void OpenEditor(benchmark::State& state)
{
  EditorBench bench;
  if (!bench.Ready(state))
    return;
  for (auto _ : state)
  {
    bench.plugin.OpenWindow(nullptr);
    benchmark::DoNotOptimize(bench.surface.DrawFrame(*bench.plugin.GetUI(), 1.0f));
    state.PauseTiming();
    bench.plugin.CloseWindow();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenEditor)->Unit(benchmark::kMillisecond);

void IdleFrame(benchmark::State& state)
{
  EditorBench bench;
  if (!bench.Ready(state))
    return;
  bench.plugin.OpenWindow(nullptr);
  iplug::IGraphics& graphics = *bench.plugin.GetUI();
  bench.surface.DrawFrame(graphics, 1.0f);
  for (auto _ : state)
    benchmark::DoNotOptimize(bench.surface.DrawFrameIfChanged(graphics, 1.0f));
  state.counters["cpu_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()) / graphics.FPS(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frames_drawn"] = static_cast<double>(graphics.FramesDrawn());
  bench.plugin.CloseWindow();
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
