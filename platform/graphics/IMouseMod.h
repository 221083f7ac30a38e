#pragma once

namespace iplug {

// Mouse buttons and modifier keys held during a mouse event: left and right
// button, shift, control (the fine-adjust modifier) and alt.
struct IMouseMod
{
  bool L = false;
  bool R = false;
  bool S = false;
  bool C = false;
  bool A = false;
};

} // namespace iplug
