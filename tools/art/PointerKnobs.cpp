/*
 * Draws single frames of the two pointer dials: the large knob and the slotted screw. DialFrame
 * derives the frame's canvas, centre and pointer direction from the strip's spec and the shared
 * dial sweep. Each draw function then paints layers back to front onto that canvas, shadow first
 * and pointer last, so later fills cover earlier ones. The finished canvas is moved out to the
 * caller.
 */
#include <utility>

#include "tools/art/ArtMath.h"
#include "tools/art/Images.h"
#include "tools/art/Materials.h"
#include "tools/art/Parts.h"
#include "tools/art/Shapes.h"

namespace art {
namespace {

const Color kBlack{0.0, 0.0, 0.0, 1.0};
const Color kPointerWhite{0.96, 0.94, 0.88, 1.0};

// A square frame with the dial's centre in its middle, turned to `frame`.
struct DialFrame {
  // frames must be at least 2. frame / (frames - 1) maps frame 0 to the start of the sweep and the
  // last frame to its end; for example, frame 50 of 101 gives 0.5, the middle of the sweep.
  DialFrame(Strip strip, int frame, int frames)
      : layout(stripSpec(strip)),
        canvas(layout.frameWidth, layout.frameHeight),
        c(layout.frameWidth * 0.5),
        degrees(pointerDegrees(static_cast<double>(frame) / static_cast<double>(frames - 1))),
        d(dialDirection(degrees)),
        all{0, 0, layout.frameWidth, layout.frameHeight} {}

  // Members are initialised in declaration order, so layout must stay above canvas, c and all, and
  // degrees must stay above d, because they are built from them.
  const StripSpec& layout;
  Canvas canvas;
  // c serves as both the x and the y of the centre, and is taken from the frame width alone.
  const double c;
  const double degrees;
  const Direction d;
  const PixelBox all;
};

}  // namespace

Canvas drawKnobFrame(int frame, int frames) {
  DialFrame dial(Strip::Knob, frame, frames);
  // The names are references into dial, so the fills below draw on dial's own canvas.
  auto& [layout, canvas, c, degrees, d, all] = dial;
  const double skirt = kKnobSkirtRadius;
  const double cap = 47.0;

  // The shadow disc is 2 pixels smaller than the skirt and shifted down and right, away from the
  // light.
  castShadow(canvas, [&](double px, double py) { return circleDistance(px, py, c + kShadowDx, c + kShadowDy, skirt - 2.0); },
             0.6, 7.0);
  // 40 grooves are turned by the pointer angle, so the grip rotates along with the pointer.
  drawSpunDisc(canvas, c, c, {skirt, 0.8, 7.0, 40, degrees});

  // Index notch on the skirt, turning with the knob.
  canvas.fill(all,
              [&](double px, double py) {
                // The notch runs from 4 pixels outside the cap (51) to 3 pixels inside the skirt's
                // edge (63).
                return coverageFromDistance(
                    capsuleDistance(px, py, c + d.x * (cap + 4.0), c + d.y * (cap + 4.0), c + d.x * (skirt - 3.0),
                                    c + d.y * (skirt - 3.0), 1.8));
              },
              [&](double, double) { return Color{0.08, 0.08, 0.09, 0.9}; });

  // The cap throws a shadow on the skirt.
  canvas.fill(all,
              [&](double px, double py) {
                // Multiplying by the skirt's coverage keeps this shadow from spilling past the
                // skirt onto the panel.
                return 0.55 * softCoverage(circleDistance(px, py, c + 0.8, c + 3.0, cap), 4.0) *
                       coverageFromDistance(circleDistance(px, py, c, c, skirt));
              },
              [&](double, double) { return kBlack; });

  // Cap side wall, then its domed top slightly up and left.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, c, c, cap)); },
              [&](double, double py) {
                const double dy = py - c;
                // The wall ranges from 0.05 at the bottom up to 0.10 at the top edge.
                const double v = 0.05 + 0.05 * clamp01(-dy / cap);
                return Color{v, v, v * 1.05, 1.0};
              });
  // The top is 4 pixels smaller than the wall and shifted up and left. This leaves the wall
  // visible as a band 5.6 pixels wide at the bottom but only 2.4 pixels at the top.
  const double topX = c - 0.6;
  const double topY = c - 1.6;
  const double top = cap - 4.0;
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, topX, topY, top)); },
              [&](double px, double py) { return blackPlastic(px - topX, py - topY, top); });
  // A fine bright bevel where the top meets the wall, strongest at the top.
  canvas.fill(all,
              [&](double px, double py) {
                // The ring runs from 1.6 pixels inside the top's edge to 0.2 pixels outside it.
                // Its opacity is 0.08 where it faces sideways or down and rises to 0.43 at the
                // very top.
                const double ring = coverageFromDistance(ringDistance(px, py, topX, topY, top - 1.6, top + 0.2));
                const double r = length(px - topX, py - topY);
                const double facing = r > 1e-9 ? -(py - topY) / r : 0.0;
                return ring * (0.08 + 0.35 * clamp01(facing) * clamp01(facing));
              },
              [&](double, double) { return Color{0.85, 0.86, 0.88, 1.0}; });

  // Pointer line.
  canvas.fill(all,
              [&](double px, double py) {
                // The pointer runs from 12 pixels out to 5 pixels short of the top's edge (38
                // pixels), with a half width of 2.6.
                return coverageFromDistance(capsuleDistance(px, py, c + d.x * 12.0, c + d.y * 12.0, c + d.x * (top - 5.0),
                                                            c + d.y * (top - 5.0), 2.6));
              },
              [&](double, double) { return kPointerWhite; });
  // A structured binding name is not moved implicitly on return, so std::move hands over dial's
  // canvas.
  return std::move(canvas);
}

// Draws a screw dial: a dark recess, the head's shadow, a domed head, a slot turned to the frame's
// angle, and a dot marking the slot end that points at the scale.
Canvas drawScrewFrame(int frame, int frames) {
  DialFrame dial(Strip::Screw, frame, frames);
  auto& [layout, canvas, c, degrees, d, all] = dial;
  const double recess = kScrewRecessRadius;
  const double head = 20.0;

  // Dark hole in the panel with a lit lower lip.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, c, c, recess)); },
              [&](double, double py) {
                // The recess brightens from 0.03 at its top edge (py = c - recess) to 0.16 at its
                // bottom edge (py = c + recess).
                const double v = mix(0.03, 0.16, clamp01((py - c + recess) / (2.0 * recess)));
                return Color{v, v, v * 1.05, 1.0};
              });
  castShadow(canvas, [&](double px, double py) { return circleDistance(px, py, c + 1.0, c + 3.0, head); }, 0.7, 3.0);

  // Domed nickel head.
  canvas.fill(all, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, c, c, head)); },
              [&](double px, double py) {
                const double dx = px - c;
                const double dy = py - c;
                Color metal = spunMetal(dx, dy, head, 0.92);
                const double r = length(dx, dy) / head;
                const double facing = -dy / head;
                // The shade factor is 0.78 at the centre and at the top edge (where facing 1 and r
                // 1 cancel), and 0.28 at the bottom edge.
                return shade(metal, 0.78 + 0.25 * facing - 0.25 * r * r * r);
              });

  // Slot across the head, with its lit lower wall.
  const double slot = head - 3.0;
  const double half = 2.6;
  canvas.fill(all,
              [&](double px, double py) {
                // The slot extends 17 pixels each way through the centre, so it looks the same
                // from both ends; only the dot tells them apart.
                return coverageFromDistance(capsuleDistance(px, py, c - d.x * slot, c - d.y * slot, c + d.x * slot,
                                                            c + d.y * slot, half));
              },
              [&](double px, double py) {
                const double across = (px - c) * -d.y + (py - c) * d.x;  // signed distance from the slot axis
                const double normalY = -d.x;                               // y of the "across" direction
                // Only the wall on the lower side is lit. For a horizontal slot (d = (1, 0)),
                // across is py - c and normalY is -1, so the lower wall gets lit 1 and the upper
                // wall 0. A vertical slot gets 0.5 on both walls.
                const double lit = clamp01(0.5 - across * normalY / half * 0.5);
                const double v = 0.05 + 0.22 * lit * lit;
                return Color{v, v, v * 1.04, 1.0};
              });

  // White dot marks the end that points at the scale.
  canvas.fill(all,
              [&](double px, double py) {
                // The dot sits 18 pixels out along d, 2 pixels inside the head's edge.
                return coverageFromDistance(circleDistance(px, py, c + d.x * (head - 2.0), c + d.y * (head - 2.0), 2.9));
              },
              [&](double, double) { return kPointerWhite; });
  return std::move(canvas);
}

}  // namespace art
