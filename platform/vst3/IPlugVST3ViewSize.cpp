#include "platform/vst3/IPlugVST3ViewSize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/toolkit/IPluginBase.h"

namespace iplug {

using Steinberg::ViewRect;

namespace {

// Wide enough for any rectangle a host may hand over.
int64_t Width(const ViewRect& rect) { return int64_t{rect.right} - rect.left; }
int64_t Height(const ViewRect& rect) { return int64_t{rect.bottom} - rect.top; }

bool FitsInside(const ViewRect& size, const ViewRect& rect)
{
  return Width(size) <= Width(rect) && Height(size) <= Height(rect);
}

} // namespace

bool SameSize(const ViewRect& a, const ViewRect& b)
{
  return Width(a) == Width(b) && Height(a) == Height(b);
}

IPlugVST3ViewSize IPlugVST3ViewSize::Of(const IPluginBase& plugin, int width, int height)
{
  return {width, height, plugin.GetMinEditorScale(), plugin.GetMaxEditorScale()};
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
  const auto gives = [&](float scale) { return SameSize(AtScale(scale), rect); };
  if (gives(preferred))
    return Clamp(preferred);
  const double w = static_cast<double>(Width(rect));
  const double h = static_cast<double>(Height(rect));
  const float fit = Clamp(static_cast<float>(std::min(w / width, h / height)));
  // Every scale in [low, high) rounds to exactly this size, when the interval is not empty.
  const double low = std::max((w - 0.5) / width, (h - 0.5) / height);
  const double high = std::min((w + 0.5) / width, (h + 0.5) / height);
  if (low < high)
  {
    for (const float scale : {static_cast<float>(std::clamp(static_cast<double>(fit), low, high)),
                              static_cast<float>(0.5 * (low + high))})
    {
      if (gives(scale))
        return Clamp(scale);
    }
  }
  // The product in float may round up past the rectangle; the next smaller scale does not.
  float scale = fit;
  while (scale > minScale && !FitsInside(AtScale(scale), rect))
    scale = std::nextafter(scale, 0.0f);
  return scale;
}

} // namespace iplug
