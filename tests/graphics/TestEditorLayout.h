#pragma once

#include "platform/graphics/IGraphics.h"

// A layout that uses every editor image once, at the positions the editor
// gives them, each control bound to one of TestPlugin's parameters.
struct TestControl
{
  const char* bitmap;
  int frames;
  bool knob;
  int paramIdx;
  float x;
  float y;
  double gearing;
};

extern const TestControl kTestControls[9];

// Corner handle, background, mouse-over, multi-touch, bubble, font, then the
// controls of kTestControls in order; every control shows the value bubble.
void BuildTestLayout(iplug::IGraphics* graphics);

// Shows the control's display value above the middle of its top edge.
void ShowTestBubble(iplug::IControl* control);

// Counts the actions run since the last reset.
extern int gTestActions;
