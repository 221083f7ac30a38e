#pragma once

#include "platform/vst3/Vst3Structures.h"

namespace iplug {

class IPluginBase;

// The view's size in pixels: the editor's size in points times its draw scale, the scale kept
// within the limits that the plug-in's editor size limits allow. Also the way back, from a size a
// host proposes to the draw scale that fills it with the editor's shape.
struct IPlugVST3ViewSize
{
  // For an editor of the given size in points, with the plug-in's scale limits.
  static IPlugVST3ViewSize Of(const IPluginBase& plugin, int width, int height);

  float Clamp(float scale) const;
  Steinberg::ViewRect AtScale(float scale) const;
  // The preferred scale when it gives exactly that size; else a scale that does; else the
  // largest whose size fits inside it (the smallest scale when none fits). Clamped.
  float ScaleFor(const Steinberg::ViewRect& rect, float preferred) const;

  int width;
  int height;
  float minScale;
  float maxScale;
};

bool SameSize(const Steinberg::ViewRect& a, const Steinberg::ViewRect& b);

} // namespace iplug
