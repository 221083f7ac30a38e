/*
 * Paints one frame of the pilot lamp: an optional orange glow, a drop shadow, a chrome bezel, a
 * dark ring, then the faceted glass dome with a highlight, each blended over the last. Frame 1 is
 * lit and any other frame unlit; the two differ only in the glow and the glass colours.
 */
#include "tools/art/ArtMath.h"
#include "tools/art/Images.h"
#include "tools/art/Materials.h"
#include "tools/art/Parts.h"
#include "tools/art/Shapes.h"

namespace art {

// Jewel pilot lamp in a chrome bezel; frame 1 is lit.
Canvas drawLightFrame(int frame) {
  const StripSpec& layout = stripSpec(Strip::Light);
  Canvas canvas(layout.frameWidth, layout.frameHeight);
  const PixelBox all{0, 0, layout.frameWidth, layout.frameHeight};
  // c serves as both x and y of the centre, so the frame is taken to be square.
  const double c = layout.frameWidth * 0.5;
  const double bezel = 33.0;
  const double lens = 23.0;
  const bool lit = frame == 1;

  if (lit) {
    canvas.fill(all,
                [&](double px, double py) {
                  const double r = length(px - c, py - c);
                  // The glow is full strength inside bezel - 4 and fades to nothing at the frame
                  // edge; with c = 49, r = 39 gives t = 0.5 and alpha 0.55 * 0.25.
                  const double t = clamp01((r - bezel + 4.0) / (c - bezel + 4.0));
                  return 0.55 * (1.0 - t) * (1.0 - t);
                },
                [&](double, double) { return Color{1.0, 0.55, 0.12, 1.0}; });
  }
  castShadow(canvas, [&](double px, double py) { return circleDistance(px, py, c + kShadowDx, c + kShadowDy * 0.8, bezel - 1.0); },
             0.55, 5.0);
  // Knurled bezel.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, c, c, bezel)); },
              [&](double px, double py) {
                const double dx = px - c;
                const double dy = py - c;
                const double r = length(dx, dy);
                const double ny = r > 1e-9 ? -dy / r : 0.0;
                const double slope = smoothstep(lens + 2.0, bezel, r);  // 0 inner lip, 1 outer edge
                // ny is 1 at the top and -1 at the bottom, and the slope weight flattens the
                // shading towards the inner lip.
                Color metal = chrome(ny * (0.4 + 0.6 * slope) + 0.15, 0.95);
                return metal;
              });
  canvas.fill(all,
              [&](double px, double py) {
                return coverageFromDistance(ringDistance(px, py, c, c, lens, lens + 3.0));
              },
              [&](double, double py) {
                const double v = mix(0.08, 0.35, clamp01((py - c + lens) / (2.0 * lens)));
                return Color{v, v, v, 1.0};
              });

  // Faceted dome: six facets, each a little lighter or darker.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, c, c, lens)); },
              [&](double px, double py) {
                const double dx = px - c;
                const double dy = py - c;
                const double r = length(dx, dy);
                const double ux = r > 1e-9 ? dx / r : 0.0;
                const double x2 = ux * ux;
                // With ux = cos theta this is cos(6 theta), giving six bright and six dark lobes
                // round the dome.
                const double cos6 = 32.0 * x2 * x2 * x2 - 48.0 * x2 * x2 + 18.0 * x2 - 1.0;
                // Facets show only outside 45 percent of the radius, so the centre stays smooth.
                const double facet = r > lens * 0.45 ? 0.08 * cos6 : 0.0;
                const double rr = r / lens;
                Color glass;
                if (lit) {
                  const Color core{1.0, 0.93, 0.62, 1.0};
                  const Color rim{0.95, 0.42, 0.06, 1.0};
                  glass = mixColor(core, rim, smoothstep(0.0, 1.0, rr));
                  glass = shade(glass, 1.0 + facet);
                } else {
                  const Color deep{0.22, 0.07, 0.02, 1.0};
                  const Color rim{0.42, 0.16, 0.04, 1.0};
                  // The weight on the rim colour is 0 at the top of the lens and 1 at its bottom,
                  // so the upper glass stays deep.
                  glass = mixColor(deep, rim, smoothstep(0.3, 1.0, rr) * clamp01(0.5 + 0.5 * dy / lens));
                  glass = shade(glass, 1.0 + 1.5 * facet);
                }
                // The highlight sits about 0.4 lens radii up and left of centre and fades out
                // within 1 / 3.2 of a lens radius.
                const double spot = clamp01(1.0 - length(dx / lens + 0.38, dy / lens + 0.42) * 3.2);
                return mixColor(glass, Color{1.0, 1.0, 1.0, 1.0}, spot * (lit ? 0.7 : 0.85));
              });
  return canvas;
}

}  // namespace art
