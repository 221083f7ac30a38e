#pragma once

#include <gtest/gtest.h>

#include "platform/graphics/IGraphics.h"
#include "plugin/Tavrel.h"
#include "tests/editor/EditorTable.h"

// An instance as a VST3 host leaves it after set-up, with its own editor
// callbacks, counted. The editor opens without a parent window: the layout,
// the values and the frames run as in a window, and nothing is drawn unless a
// test draws offscreen.
class EditorFixture : public ::testing::Test
{
protected:
  EditorFixture()
  {
    plugin.OnHostInitialized();
    plugin.SetupProcessing(48000.0, 512, 1);
    plugin.mMakeGraphicsFunc = [this, make = plugin.mMakeGraphicsFunc] {
      ++graphicsMade;
      return make();
    };
    plugin.mLayoutFunc = [this, layout = plugin.mLayoutFunc](iplug::IGraphics* graphics) {
      ++layoutsRun;
      scaleAtLayout = graphics->GetDrawScale();
      layout(graphics);
    };
  }

  iplug::IGraphics& Open()
  {
    plugin.OpenWindow(nullptr);
    return *plugin.GetUI();
  }

  // The control of a row of kExpectedControls; the background is control 0.
  iplug::IControl& Control(int row) const { return *plugin.GetUI()->GetControl(row + 1); }
  iplug::IBubbleControl& Bubble() const { return *plugin.GetUI()->GetBubbleControl(); }

  // The user's gestures, in editor points.
  void DragUp(iplug::IControl& control, float points)
  {
    iplug::IGraphics& graphics = *plugin.GetUI();
    const iplug::IRECT r = control.GetRECT();
    graphics.OnMouseDown(r.MW(), r.MH(), {});
    graphics.OnMouseDrag(r.MW(), r.MH() - points, 0.0f, -points, {});
    graphics.OnMouseUp(r.MW(), r.MH() - points, {});
  }

  void Click(iplug::IControl& control)
  {
    iplug::IGraphics& graphics = *plugin.GetUI();
    const iplug::IRECT r = control.GetRECT();
    graphics.OnMouseDown(r.MW(), r.MH(), {});
    graphics.OnMouseUp(r.MW(), r.MH(), {});
  }

  // A knob dragged from where it is to the plain value.
  void DragTo(int row, double value)
  {
    iplug::IControl& knob = Control(row);
    const iplug::IParam& param = *knob.GetParam();
    const double change = param.ToNormalized(value) - param.GetNormalized();
    DragUp(knob, static_cast<float>(change * knob.GetRECT().H() * kExpectedControls[row].gearing));
  }

  void SetFromHost(int paramIdx, double value)
  {
    plugin.WriteParamValue(paramIdx, value);
    plugin.OnParamChange(paramIdx, iplug::kHost, 0);
  }

  // One frame of the editor's run loop.
  void Frame() { plugin.OnEditorTimer(); }

  ~EditorFixture() override { plugin.CloseWindow(); }

  Tavrel plugin{iplug::InstanceInfo{}};
  int graphicsMade = 0;
  int layoutsRun = 0;
  float scaleAtLayout = 0.0f;
};
