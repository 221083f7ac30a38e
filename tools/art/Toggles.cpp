/*
 * Draws the frames of three switch strips. Two of them are lever toggles that share drawToggle and
 * differ only in their Lever and in which frame puts the lever up; the third is a slide switch.
 * drawToggle paints onto the caller's canvas around (cx, cy), back to front: washer, nut, bushing,
 * lever shadow, lever, and a ball end for chrome bats. Each public function makes a fresh canvas
 * the size of its strip's frame and picks its state by comparing frame with 0 or 1.
 */
#include "tools/art/ArtMath.h"
#include "tools/art/Images.h"
#include "tools/art/Materials.h"
#include "tools/art/Parts.h"
#include "tools/art/Shapes.h"

namespace art {
namespace {

// The lever is a tapered capsule from the toggle's centre to a tip reach pixels straight above or
// below it. colour is read only when paddle is set.
struct Lever {
  double baseRadius;
  double tipRadius;
  double reach;  // centre to tip centre
  bool paddle;   // flat coloured paddle, else a chrome bat
  Color colour;
};

// Washer and hex nut of a panel-mounted toggle, lever up or down.
void drawToggle(Canvas& canvas, double cx, double cy, bool up, const Lever& lever) {
  const PixelBox all{0, 0, canvas.width(), canvas.height()};
  // washer is the disc radius, and nut is the distance from the centre to each side of the
  // hexagon.
  const double washer = 33.0;
  const double nut = 21.0;

  castShadow(canvas, [&](double px, double py) { return circleDistance(px, py, cx + 1.0, cy + 3.5, washer - 1.0); },
             0.5, 4.0);
  drawSpunDisc(canvas, cx, cy, {washer, 0.84, 4.0});
  castShadow(canvas, [&](double px, double py) { return hexagonDistance(px, py, cx + 0.8, cy + 2.5, nut); }, 0.5, 2.5);
  // Each face of the nut catches the light differently.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(hexagonDistance(px, py, cx, cy, nut)); },
              [&](double px, double py) {
                const double dx = px - cx;
                const double dy = py - cy;
                const double inner = -hexagonDistance(px, py, cx, cy, nut);
                // More than 4 pixels inside the outline, the nut is shaded as a flat face graded
                // by height. At the centre ny is 0.2, just above chrome's horizon.
                if (inner > 4.0) return chrome(-dy / nut * 0.6 + 0.2, 0.9);
                // Bevelled faces: normal points outwards from the centre.
                const double r = length(dx, dy);
                // The outer 4-pixel bevel reflects by its direction from the centre, which lights
                // the upper faces and darkens the lower ones.
                const double ny = r > 1e-9 ? -dy / r : 0.0;
                return chrome(ny, 0.85);
              });

  // Screen y grows downward, so a raised lever's tip has a smaller y.
  const double sign = up ? -1.0 : 1.0;
  const double tipX = cx;
  const double tipY = cy + sign * lever.reach;
  // Threaded bushing the lever comes out of.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, cx, cy, 12.0)); },
              [&](double, double py) { return shade(chrome(-(py - cy) / 12.0, 0.75), 0.8); });
  // A dark 8-pixel hole inside the 12-pixel bushing is the opening the lever comes out of.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, cx, cy, 8.0)); },
              [&](double, double) { return Color{0.05, 0.05, 0.06, 1.0}; });

  auto leverDistance = [&](double px, double py, double ox, double oy) {
    return taperedCapsuleDistance(px, py, cx + ox, cy + oy, lever.baseRadius, tipX + ox, tipY + oy, lever.tipRadius);
  };
  // The lever's shadow falls 3 pixels right, and 6 pixels down when the lever is up or 3 pixels
  // when it is down.
  castShadow(canvas, [&](double px, double py) { return leverDistance(px, py, 3.0, up ? 6.0 : 3.0); }, 0.55, 4.0);
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(leverDistance(px, py, 0.0, 0.0)); },
              [&](double px, double py) {
                // along is 0 at the centre and 1 at the tip, whichever way the lever points.
                const double along = clamp01((py - cy) * sign / lever.reach);
                const double halfWidth = mix(lever.baseRadius, lever.tipRadius, along);
                // The lever's axis is vertical, so the distance across it is just px - cx, clamped
                // to the local half width.
                const double t = clamp01(0.5 + 0.5 * (px - cx) / halfWidth) * 2.0 - 1.0;  // -1..1 left to right
                if (lever.paddle) {
                  // lit is 1 on the left edge (t = -1) and 0 on the right edge.
                  const double lit = clamp01(0.75 - 0.55 * t - 0.25 * t * t);
                  // layout peaks at 1 within 0.05 of the point t = -0.45, along = 0.7. It fades to
                  // 0 at a scaled distance of 0.45, blending the paddle up to 60 percent toward
                  // near white.
                  const double layout = smoothstep(0.55, 0.95, 1.0 - length(t + 0.45, (along - 0.7) * 1.5));
                  const Color body = shade(lever.colour, 0.55 + 0.55 * lit);
                  return mixColor(body, Color{1.0, 0.99, 0.93, 1.0}, 0.6 * layout);
                }
                // Cylinder: the normal turns from left to right.
                return chrome(0.9 - 1.6 * (t + 0.25) * (t + 0.25), 0.95);
              });
  // Only the chrome bat has a ball end. Its ball is 1.5 pixels wider than the bat's tip, so it
  // stands out beyond the bat.
  if (!lever.paddle) {
    // Ball end, a sphere lit from the upper left.
    canvas.fill(all,
                [&](double px, double py) {
                  return coverageFromDistance(circleDistance(px, py, tipX, tipY, lever.tipRadius + 1.5));
                },
                [&](double px, double py) {
                  const double dx = (px - tipX) / (lever.tipRadius + 1.5);
                  const double dy = (py - tipY) / (lever.tipRadius + 1.5);
                  // The spot is centred 0.35 and 0.4 of the ball's radius left of and above its
                  // centre, and fades to 0 at a distance of 0.625.
                  const double spot = clamp01(1.0 - length(dx + 0.35, dy + 0.4) * 1.6);
                  const Color base = chrome(-dy * 0.9, 0.9);
                  return mixColor(base, Color{1.0, 1.0, 1.0, 1.0}, spot);
                });
  }
}

}  // namespace

// Frame 0 is the lever down (switched out), frame 1 up (in).
Canvas drawInSwitchFrame(int frame) {
  const StripSpec& layout = stripSpec(Strip::InSwitch);
  Canvas canvas(layout.frameWidth, layout.frameHeight);
  drawToggle(canvas, layout.frameWidth * 0.5, layout.frameHeight * 0.5, frame == 1,
             {6.0, 7.5, 36.0, false, Color{}});
  return canvas;
}

// Link and mid/side are engaged at value 0, so frame 0 is the lever up.
Canvas drawYellowSwitchFrame(int frame) {
  const StripSpec& layout = stripSpec(Strip::YellowSwitch);
  Canvas canvas(layout.frameWidth, layout.frameHeight);
  drawToggle(canvas, layout.frameWidth * 0.5, layout.frameHeight * 0.5, frame == 0,
             {7.0, 10.5, 35.0, true, Color{0.93, 0.76, 0.22, 1.0}});
  return canvas;
}

// A slide switch: the thumb at the left is off, at the right on.
Canvas drawOversamplingFrame(int frame) {
  const StripSpec& layout = stripSpec(Strip::Oversampling);
  Canvas canvas(layout.frameWidth, layout.frameHeight);
  const PixelBox all{0, 0, layout.frameWidth, layout.frameHeight};
  const double w = layout.frameWidth;
  const double h = layout.frameHeight;

  canvas.fill(all,
              [&](double px, double py) {
                // The outer bezel is inset half a pixel and lightens toward the bottom. The dark
                // well drawn next sits 2 pixels inside it.
                return coverageFromDistance(roundedRectDistance(px, py, 0.5, 0.5, w - 0.5, h - 0.5, 8.0));
              },
              [&](double, double py) {
                const double v = mix(0.20, 0.42, clamp01(py / h));
                return Color{v, v, v * 1.03, 1.0};
              });
  canvas.fill(all,
              [&](double px, double py) {
                return coverageFromDistance(roundedRectDistance(px, py, 2.5, 2.5, w - 2.5, h - 2.5, 6.0));
              },
              [&](double, double py) {
                const double v = mix(0.015, 0.07, clamp01(py / h));
                return Color{v, v, v, 1.0};
              });
  const bool on = frame == 1;
  // The amber window spans a fixed x range of 8 to 150, so the thumb at the right leaves the lit
  // part visible beside it.
  if (on) {
    // Lit amber window behind the thumb's travel.
    canvas.fill(all,
                [&](double px, double py) {
                  return coverageFromDistance(roundedRectDistance(px, py, 8.0, 9.0, 150.0, h - 9.0, 4.0));
                },
                [&](double, double py) {
                  const double t = clamp01((py - 9.0) / (h - 18.0));
                  return mixColor(Color{1.0, 0.72, 0.30, 1.0}, Color{0.86, 0.40, 0.08, 1.0}, t);
                });
  }
  const double thumbWidth = 96.0;
  // The 96-pixel thumb spans x 4 to 100 when off and w - 100 to w - 4 when on.
  const double x0 = on ? w - 4.0 - thumbWidth : 4.0;
  const double x1 = x0 + thumbWidth;
  castShadow(canvas, [&](double px, double py) { return roundedRectDistance(px, py, x0 + 1.0, 5.0, x1 + 3.0, h - 1.0, 5.0); },
             0.6, 2.5);
  canvas.fill(all,
              [&](double px, double py) {
                return coverageFromDistance(roundedRectDistance(px, py, x0, 4.0, x1, h - 4.0, 5.0));
              },
              [&](double px, double py) {
                // ny runs from 1 at the thumb's top to -1 at its bottom, and is then shifted
                // toward the light before the chrome lookup.
                const double ny = 1.0 - 2.0 * clamp01((py - 4.0) / (h - 8.0));
                Color c = chrome(ny * 0.9 + 0.1, 0.92);
                // Grip ribs across the middle of the thumb.
                const double u = px - (x0 + x1) * 0.5;
                if (u > -26.0 && u < 26.0) {
                  // The ribs span 52 pixels with a 6.5-pixel period, making eight ribs. The first
                  // 40 percent of each period (2.6 pixels) is darkened to 0.62.
                  const double phase = (u + 26.0) / 6.5;
                  const double f = phase - static_cast<int>(phase);
                  c = shade(c, f < 0.4 ? 0.62 : 1.0);
                }
                return c;
              });
  return canvas;
}

}  // namespace art
