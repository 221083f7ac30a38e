// The editor's frame, drawn offscreen: a full frame at draw scale 2 (every
// control redrawn, with and without the value bubble) and an idle frame, in
// which nothing changed and nothing is drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/OffscreenSurface.h"
#include "platform/os/ModuleHandle.h"
#include "tests/graphics/TestEditorLayout.h"
#include "tests/graphics/TestPlugin.h"

namespace {

struct OpenEditor
{
  OpenEditor()
  {
    graphics.SetModuleHandle(iplug::GetPluginModuleHandle());
    plugin.mLayoutFunc = BuildTestLayout;
    graphics.OpenWindow(nullptr);
    // Every texture uploaded before timing starts.
    surface.DrawFrame(graphics, 2.0f);
  }

  void ShowBubble()
  {
    iplug::IControl* knob = graphics.GetControl(1);
    graphics.OnMouseDown(knob->GetRECT().MW(), knob->GetRECT().MH(), {});
    graphics.OnMouseDrag(knob->GetRECT().MW(), 0, 0, -188, {});
  }

  TestPlugin plugin;
  iplug::IGraphics graphics{plugin, 1024, 638, 60, 1.0f};
  iplug::OffscreenSurface surface;
};

void FullFrameAtScale2(benchmark::State& state)
{
  OpenEditor editor;
  if (!editor.surface.IsValid())
  {
    state.SkipWithError("no OpenGL context");
    return;
  }
  if (state.range(0))
    editor.ShowBubble();
  for (auto _ : state)
  {
    editor.graphics.SetAllControlsDirty();
    benchmark::DoNotOptimize(editor.surface.DrawFrame(editor.graphics, 2.0f));
  }
}
BENCHMARK(FullFrameAtScale2)->Arg(0)->Arg(1)->ArgName("bubble")->Unit(benchmark::kMillisecond);

void IdleFrame(benchmark::State& state)
{
  OpenEditor editor;
  if (!editor.surface.IsValid())
  {
    state.SkipWithError("no OpenGL context");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(editor.surface.DrawFrameIfChanged(editor.graphics, 2.0f));
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
