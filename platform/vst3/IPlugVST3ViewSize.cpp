#include "platform/vst3/IPlugVST3ViewSize.h"

#include <algorithm>
#include <cmath>

#include "platform/toolkit/IPluginBase.h"

namespace iplug {

using Steinberg::ViewRect;

namespace {

int Width(const ViewRect& rect) { return rect.right - rect.left; }
int Height(const ViewRect& rect) { return rect.bottom - rect.top; }

} // namespace

bool SameSize(const ViewRect& a, const ViewRect& b)
{
  return Width(a) == Width(b) && Height(a) == Height(b);
}

IPlugVST3ViewSize IPlugVST3ViewSize::Of(const IPluginBase& plugin, int width, int height)
{
  const float baseWidth = static_cast<float>(plugin.GetEditorWidth());
  const float baseHeight = static_cast<float>(plugin.GetEditorHeight());
  const float minScale = std::max(plugin.GetMinWidth() / baseWidth, plugin.GetMinHeight() / baseHeight);
  const float maxScale = std::min(plugin.GetMaxWidth() / baseWidth, plugin.GetMaxHeight() / baseHeight);
  return {width, height, minScale, maxScale};
}

float IPlugVST3ViewSize::Clamp(float scale) const
{
  if (!std::isfinite(scale))
    return minScale;
  return std::clamp(scale, minScale, maxScale);
}

// Rounded as the graphics object rounds its window's size.
ViewRect IPlugVST3ViewSize::AtScale(float scale) const
{
  scale = Clamp(scale);
  return {0, 0, static_cast<Steinberg::int32>(std::lround(width * scale)),
          static_cast<Steinberg::int32>(std::lround(height * scale))};
}

float IPlugVST3ViewSize::ScaleFor(const ViewRect& rect, float preferred) const
{
  const auto fits = [&](float scale) { return SameSize(AtScale(scale), rect); };
  if (fits(preferred))
    return Clamp(preferred);
  const float w = static_cast<float>(Width(rect));
  const float h = static_cast<float>(Height(rect));
  const float nearest = (w * width + h * height) / static_cast<float>(width * width + height * height);
  // Every scale in [low, high) rounds to exactly this size, when the interval is not empty.
  const float low = std::max((w - 0.5f) / width, (h - 0.5f) / height);
  const float high = std::min((w + 0.5f) / width, (h + 0.5f) / height);
  if (low < high)
  {
    for (const float scale : {std::clamp(nearest, low, high), 0.5f * (low + high)})
    {
      if (fits(scale))
        return Clamp(scale);
    }
  }
  return Clamp(nearest);
}

} // namespace iplug
