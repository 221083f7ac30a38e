/*
 * Draws one frame of a chicken-head selector. The selector's spec fixes the knob centre, the scale
 * and the angle of each choice, and the frame index picks one of those angles. Layers are painted
 * back to front: the skirt's shadow, the spun skirt, the bar's shadow, the shaded bar, then a
 * white line along it.
 */
#include "tools/art/ArtMath.h"
#include "tools/art/Images.h"
#include "tools/art/Materials.h"
#include "tools/art/Parts.h"
#include "tools/art/Shapes.h"

namespace art {

// A metal skirt under a black "chicken-head" bar whose tip points at the
// choice.
Canvas drawSelectorFrame(Strip strip, int frame) {
  const StripSpec& layout = stripSpec(strip);
  const SelectorSpec& selector = selectorSpec(strip);
  Canvas canvas(layout.frameWidth, layout.frameHeight);
  const double k = selector.knobScale;
  const double cx = selector.centreX;
  const double cy = selector.centreY;
  const double skirt = kSelectorSkirtRadius * k;
  // frame indexes the degree list directly, so it must be below degrees.size(); frame 0 is the
  // first choice.
  const Direction d = dialDirection(selector.degrees[static_cast<std::size_t>(frame)]);
  const PixelBox all{0, 0, layout.frameWidth, layout.frameHeight};

  // The bar tapers from a wide tail 16k behind the centre (radius 21k) to a narrow tip 50k ahead
  // of it (radius 6k). At k 1 the tail reaches 37 pixels behind the centre, just inside the
  // 40-pixel skirt.
  const double tailReach = 16.0 * k;
  const double tailX = cx - d.x * tailReach;
  const double tailY = cy - d.y * tailReach;
  const double tailRadius = 21.0 * k;
  const double tipX = cx + d.x * kSelectorTipReach * k;
  const double tipY = cy + d.y * kSelectorTipReach * k;
  const double tipRadius = kSelectorTipRadius * k;
  // The offset moves the whole outline, so the same bar serves for its shadow and its body.
  auto bar = [&](double px, double py, double ox, double oy) {
    return taperedCapsuleDistance(px, py, tailX + ox, tailY + oy, tailRadius, tipX + ox, tipY + oy, tipRadius);
  };

  castShadow(canvas, [&](double px, double py) { return circleDistance(px, py, cx + kShadowDx, cy + kShadowDy, skirt - 2.0); },
             0.55, 6.0);
  drawSpunDisc(canvas, cx, cy, {skirt, 0.84, 5.0 * k});

  // The bar's shadow uses 80 percent of the skirt's shadow offset.
  castShadow(canvas, [&](double px, double py) { return bar(px, py, kShadowDx * 0.8, kShadowDy * 0.8); }, 0.6, 4.0 * k);

  // The bar is a ridge along its axis: lit on its upper-left flank.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(bar(px, py, 0.0, 0.0)); },
              [&](double px, double py) {
                const double dx = px - cx;
                const double dy = py - cy;
                const double across = dx * -d.y + dy * d.x;
                const double along = dx * d.x + dy * d.y;
                // Half width is interpolated along the bar. At k 1, along 17 gives (17 + 16) / 66
                // = 0.5, so the half width is 13.5.
                const double halfWidth = mix(tailRadius, tipRadius, clamp01((along + tailReach) / (tailReach + kSelectorTipReach * k)));
                const double t = across / halfWidth;  // -1..1 across the bar
                // Normal of the flank, in screen terms, projected on the light.
                const double nx = -d.y * t;
                const double ny = d.x * t;
                // With d pointing up, across equals dx, so the left flank (t = -1) gets lit 0.8
                // and the right flank gets 0.2.
                const double lit = clamp01(0.5 - 0.5 * (nx * 0.6 + ny * 0.8));
                // Within 3k pixels of the outline, up to 0.05 is added, brightening the bar's
                // edge.
                const double edge = clamp01(-bar(px, py, 0.0, 0.0) / (3.0 * k));
                const double v = 0.045 + 0.10 * lit * lit + 0.05 * (1.0 - edge);
                return Color{v * 1.02, v, v * 0.98, 1.0};
              });

  canvas.fill(all,
              [&](double px, double py) {
                // The white line runs from 4k to 46k along the bar, with a half width of 2.1k.
                return coverageFromDistance(capsuleDistance(px, py, cx + d.x * 4.0 * k, cy + d.y * 4.0 * k,
                                                            cx + d.x * (kSelectorTipReach - 4.0) * k,
                                                            cy + d.y * (kSelectorTipReach - 4.0) * k, 2.1 * k));
              },
              [&](double, double) { return Color{0.96, 0.94, 0.88, 1.0}; });
  return canvas;
}

}  // namespace art
