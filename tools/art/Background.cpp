/*
 * Paints the editor's background bitmap: a mottled paint finish, a recessed band, a lit and
 * shadowed outer edge, four screws, the printed scales round each knob and selector, and the
 * engraved labels. drawBackground runs these in that order on one Canvas, each layer blending over
 * the ones before it. Layout positions come in points and are turned into pixels by kPx, while
 * frame sizes and selector offsets are added as pixels. Panel gives every engraved mark the same
 * recipe: a dark copy shifted one pixel right and down, then the light mark on top.
 */
#include <cmath>
#include <string>

#include "tools/art/ArtMath.h"
#include "tools/art/Images.h"
#include "tools/art/Materials.h"
#include "tools/art/Shapes.h"
#include "tools/art/Text.h"

namespace art {
namespace {

constexpr double kPx = kPixelsPerPoint;
const Color kBlack{0.0, 0.0, 0.0, 1.0};
const Color kLettering{0.95, 0.94, 0.90, 1.0};
const Color kPaint{0.27, 0.31, 0.35, 1.0};

// Channel rows: the bottom row repeats the top one this far down.
constexpr double kRowOffset = 354.0;
constexpr double kBandTop = 266.0;
constexpr double kBandBottom = 360.0;

// Holds references only, so the canvas and fonts must outlive it.
class Panel {
 public:
  Panel(Canvas& canvas, const Fonts& fonts) : canvas_(canvas), fonts_(fonts) {}

  // Paint-filled engraving: the cut's shadow sits below and right of the fill.
  void engrave(const TextMask& mask) {
    // The shadow goes down first so the lettering covers their overlap and only the offset fringe
    // shows.
    const auto dark = [](double, double) { return Color{0.0, 0.0, 0.0, 0.45}; };
    fillText(canvas_, mask, 1, 1, dark);
    fillText(canvas_, mask, 0, 0, [](double, double) { return kLettering; });
  }

  void label(std::string_view text, const Font& font, double sizePt, double xPt, double baselinePt, Align align,
             double trackingPt = 0.0) {
    engrave(font.render(text, {sizePt * kPx, trackingPt * kPx}, xPt * kPx, baselinePt * kPx, align));
  }

  // Text centred on a point (pixels), by its cap height.
  void centredLabel(std::string_view text, const Font& font, double sizePx, double x, double y) {
    const TextStyle style{sizePx, 0.0};
    // The render position is a baseline, as label passes it, so putting the baseline half a cap
    // height below y centres the capitals on y.
    engrave(font.render(text, style, x, y + font.capHeight(style) * 0.5, Align::Centre));
  }

  // Text just outside a circle of radius gap around (cx, cy), on the ray at
  // `degrees`: the nearer edge of its box touches the circle.
  void dialLabel(std::string_view text, const Font& font, double sizePx, double cx, double cy, double gap,
                 double degrees) {
    const TextStyle style{sizePx, 0.0};
    const double halfW = font.width(text, style) * 0.5;
    const double halfH = font.capHeight(style) * 0.5;
    const Direction d = dialDirection(degrees);
    // extent is how far the text box reaches from its centre along d. At 90 degrees d = (1, 0) and
    // extent = halfW, so the left edge sits exactly gap from the dial centre; at 0 degrees extent
    // is halfH and the bottom edge touches.
    const double extent = std::fabs(d.x) * halfW + std::fabs(d.y) * halfH;
    centredLabel(text, font, sizePx, cx + d.x * (gap + extent), cy + d.y * (gap + extent));
  }

  void tick(double cx, double cy, double degrees, double inner, double outer, double halfWidth) {
    const Direction d = dialDirection(degrees);
    const auto distance = [&](double px, double py) {
      return capsuleDistance(px, py, cx + d.x * inner, cy + d.y * inner, cx + d.x * outer, cy + d.y * outer,
                             halfWidth);
    };
    // Sampling at (px - 1, py - 1) moves the capsule one pixel right and down for the shadow; the
    // box reaches outer + 2 so the moved shape and its fade stay inside.
    canvas_.fill(boxAround(cx, cy, outer + 2.0),
                 [&](double px, double py) { return coverageFromDistance(distance(px - 1.0, py - 1.0)); },
                 [](double, double) { return Color{0.0, 0.0, 0.0, 0.4}; });
    canvas_.fill(boxAround(cx, cy, outer + 2.0),
                 [&](double px, double py) { return coverageFromDistance(distance(px, py)); },
                 [](double, double) { return kLettering; });
  }

  // Engraved rounded outline, in points.
  void outline(double x0, double y0, double x1, double y1, double radius) {
    const auto distance = [&](double px, double py) {
      // The absolute distance minus 1.2 turns the rectangle's border into a stroke about 2.4
      // pixels wide centred on it.
      return std::fabs(roundedRectDistance(px, py, x0 * kPx, y0 * kPx, x1 * kPx, y1 * kPx, radius * kPx)) - 1.2;
    };
    // The box grows a few pixels past the rectangle so the stroke's outer half, its fade and the
    // shifted shadow are not clipped.
    const PixelBox box{static_cast<int>(x0 * kPx) - 4, static_cast<int>(y0 * kPx) - 4, static_cast<int>(x1 * kPx) + 5,
                       static_cast<int>(y1 * kPx) + 5};
    canvas_.fill(box, [&](double px, double py) { return coverageFromDistance(distance(px - 1.0, py - 1.0)); },
                 [](double, double) { return Color{0.0, 0.0, 0.0, 0.4}; });
    canvas_.fill(box, [&](double px, double py) { return coverageFromDistance(distance(px, py)); },
                 [](double, double) { return withAlpha(kLettering, 0.85); });
  }

  Canvas& canvas() { return canvas_; }
  const Fonts& fonts() const { return fonts_; }

 private:
  Canvas& canvas_;
  const Fonts& fonts_;
};

void paintPanel(Canvas& canvas) {
  const double w = kEditorWidthPixels;
  const double h = kEditorHeightPixels;
  // Coverage 1 everywhere makes this an opaque base coat over the transparent canvas.
  canvas.fill({0, 0, canvas.width(), canvas.height()}, [](double, double) { return 1.0; },
              [&](double px, double py) {
                // Hammer-finish paint: soft mottling at two sizes. A per-pixel
                // speckle would not show at any draw scale but would quadruple the file.
                const double mottle = smoothNoise2D(px / 23.0, py / 23.0, 5u) - 0.5;
                const double broad = smoothNoise2D(px / 190.0, py / 190.0, 9u) - 0.5;
                // Light is 1.06 at the top-left and falls 0.12 down the full height and 0.04
                // across the width, reaching 0.90 at the bottom-right; each noise term moves it by
                // at most 2.5 percent.
                const double light = 1.06 - 0.12 * (py / h) - 0.04 * (px / w);
                const double v = light * (1.0 + 0.05 * mottle + 0.05 * broad);
                return shade(kPaint, v);
              });
}

// Groove between the channel panels and the shared strip.
void drawBand(Canvas& canvas) {
  const double top = kBandTop * kPx;
  const double bottom = kBandBottom * kPx;
  const double inset = 10.0;
  const double right = kEditorWidthPixels - inset;
  canvas.fill({0, static_cast<int>(top), canvas.width(), static_cast<int>(bottom) + 1},
              [&](double px, double py) {
                // The band's shape is a rounded rectangle inset 10 pixels from each side with
                // radius 10.
                return coverageFromDistance(roundedRectDistance(px, py, inset, top, right, bottom, 10.0));
              },
              [&](double, double py) {
                // The tint deepens downwards, alpha 0.16 at the top to 0.22 at the bottom.
                const double t = (py - top) / (bottom - top);
                return Color{0.0, 0.0, 0.02, 0.16 + 0.06 * t};
              });
  // Lit lower edge and shadowed upper edge of the recess.
  const auto edge = [&](double yLine, const Color& colour) {
    canvas.fill({0, static_cast<int>(yLine) - 3, canvas.width(), static_cast<int>(yLine) + 4},
                [&](double px, double py) {
                  // The lines stop 10 pixels short of each rounded end so they do not run round
                  // the corners.
                  const double along = (px < inset + 10.0 || px > right - 10.0) ? 0.0 : 1.0;
                  // Coverage works out to clamp01(1.5 - |py - yLine|): full within half a pixel of
                  // the line and gone by 1.5, a line about two pixels wide.
                  return along * coverageFromDistance(std::fabs(py - yLine) - 1.0);
                },
                [&](double, double) { return colour; });
  };
  edge(top + 1.0, Color{0.0, 0.0, 0.0, 0.55});
  edge(bottom - 1.0, Color{1.0, 1.0, 1.0, 0.16});
}

void drawPanelEdge(Canvas& canvas) {
  const double w = kEditorWidthPixels;
  const double h = kEditorHeightPixels;
  canvas.fill({0, 0, canvas.width(), canvas.height()},
              [&](double px, double py) {
                // inside is the depth into the editor rectangle in pixels; the bevel covers the
                // outer 7 pixels, and points outside the rectangle have negative depth and so pass
                // as well.
                const double inside = -roundedRectDistance(px, py, 0.0, 0.0, w, h, 6.0);
                return inside < 7.0 ? 1.0 : 0.0;
              },
              [&](double px, double py) {
                const double inside = -roundedRectDistance(px, py, 0.0, 0.0, w, h, 6.0);
                const double t = clamp01(inside / 7.0);
                // Top and left edges catch the light; bottom and right fall off.
                const double dxEdge = px < w * 0.5 ? px : w - px;
                const double dyEdge = py < h * 0.5 ? py : h - py;
                // Each pixel takes the light of its nearest edge: nearer the top or bottom than a
                // side, it is lit in the top half; otherwise it is lit in the left half.
                const bool lit = dyEdge < dxEdge ? py < h * 0.5 : px < w * 0.5;
                const Color c = lit ? Color{1.0, 1.0, 1.0, 0.22} : Color{0.0, 0.0, 0.0, 0.45};
                // Opacity falls with the square of depth: 3.5 pixels in, t = 0.5 and alpha is a
                // quarter of the edge colour's.
                return withAlpha(c, c.a * (1.0 - t) * (1.0 - t));
              });
}

void drawPanelScrew(Canvas& canvas, double cx, double cy, double degrees) {
  const double r = 13.0;
  const PixelBox box = boxAround(cx, cy, r + 8.0);
  // The soft shadow is the head moved 1 right and 2.5 down, drawn first so the head covers most of
  // it.
  canvas.fill(box, [&](double px, double py) { return 0.55 * softCoverage(circleDistance(px, py, cx + 1.0, cy + 2.5, r), 3.0); },
              [](double, double) { return kBlack; });
  canvas.fill(box, [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, cx, cy, r)); },
              [&](double px, double py) {
                const double dx = px - cx;
                const double dy = py - cy;
                const double rr = length(dx, dy) / r;
                // Brightness rises towards the top through -dy / r and drops by up to 0.25 at the
                // rim through the cube of the radius ratio.
                return shade(spunMetal(dx, dy, r, 0.9), 0.85 + 0.2 * (-dy / r) - 0.25 * rr * rr * rr);
              });
  // Cross recess.
  for (int arm = 0; arm < 2; ++arm) {
    // Arms at degrees and degrees + 90 form the cross, each a 16 pixel capsule of half width 1.8
    // through the centre.
    const Direction d = dialDirection(degrees + 90.0 * arm);
    canvas.fill(box,
                [&](double px, double py) {
                  return coverageFromDistance(capsuleDistance(px, py, cx - d.x * 8.0, cy - d.y * 8.0, cx + d.x * 8.0,
                                                              cy + d.y * 8.0, 1.8));
                },
                [&](double, double py) {
                  // The recess shades from 0.08 at its top end to 0.28 at its bottom end.
                  const double v = mix(0.08, 0.28, clamp01((py - cy + 8.0) / 16.0));
                  return Color{v, v, v, 1.0};
                });
  }
}

struct Centre {
  double x;
  double y;
};

Centre frameCentre(const ControlPlacement& control) {
  const StripSpec& layout = stripSpec(control.strip);
  // Placement is in points but frame sizes are pixels, so only the position is scaled before half
  // a frame is added.
  return {control.xPoints * kPx + layout.frameWidth * 0.5, control.yPoints * kPx + layout.frameHeight * 0.5};
}

void drawKnobScale(Panel& panel, Centre c, bool powerCurve) {
  // Ticks start 7 beyond the knob skirt radius and labels 15 beyond that.
  const double inner = kKnobSkirtRadius + 7.0;
  // A power-curve knob gives value v at normalised sqrt(v / 10).
  const auto place = [&](double value) {
    const double n = value / 10.0;
    // Value 2.5 gives n = 0.25 and normalised 0.5, the middle of the sweep, where a linear knob
    // puts it a quarter of the way round.
    return pointerDegrees(powerCurve ? std::sqrt(n) : n);
  };
  // step counts half units, so even steps fall on whole values and get the longer, thicker major
  // ticks.
  for (int step = 0; step <= 20; ++step) {
    const bool major = step % 2 == 0;
    if (powerCurve && !major && step > 10) continue;  // too crowded at the top
    panel.tick(c.x, c.y, place(step * 0.5), inner, inner + (major ? 11.0 : 6.0), major ? 1.6 : 1.1);
  }
  const Font& font = panel.fonts().regular;
  for (int value = 0; value <= 10; ++value) {
    // No 9 label on a power-curve knob, matching the thinned ticks above 5.
    if (powerCurve && value == 9) continue;
    panel.dialLabel(std::to_string(value), font, 17.0, c.x, c.y, inner + 15.0, place(value));
  }
}

void drawOutputScale(Panel& panel, Centre c) {
  const double inner = kScrewRecessRadius + 4.0;
  // Steps of 3 give nine ticks, with majors at -12, -6, 0, +6 and +12.
  for (int db = -12; db <= 12; db += 3) {
    const bool major = db % 6 == 0;
    panel.tick(c.x, c.y, pointerDegrees((db + 12) / 24.0), inner, inner + (major ? 8.0 : 5.0), major ? 1.4 : 1.0);
  }
  // Label i at i / 4 lands on the same angle as major tick db = -12 + 6i, whose position is (db +
  // 12) / 24.
  const char* texts[] = {"-12", "-6", "0", "+6", "+12"};
  for (int i = 0; i < 5; ++i)
    panel.dialLabel(texts[i], panel.fonts().regular, 14.0, c.x, c.y, inner + 11.0, pointerDegrees(i / 4.0));
}

void drawSelectorScale(Panel& panel, const ControlPlacement& control) {
  const SelectorSpec& selector = selectorSpec(control.strip);
  // The pivot comes from the selector's own pixel offsets within its frame, not the frame centre.
  const double cx = control.xPoints * kPx + selector.centreX;
  const double cy = control.yPoints * kPx + selector.centreY;
  // knobScale scales the radial distances only; tick width and label size stay fixed.
  const double k = selector.knobScale;
  const double inner = (kSelectorTipReach + kSelectorTipRadius + 4.0) * k;
  // choices is indexed alongside degrees, so the two lists must be of equal length.
  for (std::size_t i = 0; i < selector.degrees.size(); ++i) {
    panel.tick(cx, cy, selector.degrees[i], inner, inner + 7.0 * k, 1.6);
    panel.dialLabel(selector.choices[i], panel.fonts().regular, 17.0, cx, cy, inner + 11.0 * k, selector.degrees[i]);
  }
}

void drawLabels(Panel& panel) {
  const Font& medium = panel.fonts().medium;
  const Font& bold = panel.fonts().bold;
  const Font& regular = panel.fonts().regular;
  const double size = 9.5;
  const double tracking = 1.0;
  const char* channels[] = {"L/M", "R/S"};
  for (int row = 0; row < 2; ++row) {
    // Each channel row repeats the same labels kRowOffset points lower.
    const double dy = row * kRowOffset;
    panel.label("LOW BOOST", medium, size, 291, 19 + dy, Align::Centre, tracking);
    panel.label("LOW ATTEN", medium, size, 422, 19 + dy, Align::Centre, tracking);
    panel.label("HIGH BOOST", medium, size, 600, 19 + dy, Align::Centre, tracking);
    panel.label("HIGH ATTEN", medium, size, 731, 19 + dy, Align::Centre, tracking);
    panel.label("HIGH ATTEN FREQ", medium, size, 859.5, 19 + dy, Align::Centre, tracking);
    panel.label("BANDWIDTH", medium, size, 512, 158 + dy, Align::Centre, tracking);
    panel.label("LOW FREQ", medium, size, 357, 158 + dy, Align::Centre, tracking);
    panel.label("HIGH FREQ", medium, size, 665.5, 158 + dy, Align::Centre, tracking);
    panel.label("IN", medium, size, 229, 184 + dy, Align::Centre, tracking);
    panel.label("IN", medium, size, 825.5, 198 + dy, Align::Centre, tracking);
    panel.label(channels[row], bold, 40, 100, 162 + dy, Align::Centre, 1.0);
    panel.outline(46, 116 + dy, 154, 178 + dy, 8);
  }
  panel.label("MID/SIDE", medium, size, 150.5, 290, Align::Centre, tracking);
  panel.label("LINK", medium, size, 286.5, 290, Align::Centre, tracking);
  panel.label("OVERSAMPLING", medium, size, 512, 289, Align::Centre, tracking);
  panel.label("OFF", regular, 8.5, 441, 306, Align::Right, 0.6);
  panel.label("ON", regular, 8.5, 583, 306, Align::Left, 0.6);
  panel.label("OUTPUT", medium, size, 806, 323.5, Align::Centre, tracking);
  panel.label("L/M", regular, 8.5, 742, 352, Align::Centre, 0.6);
  panel.label("R/S", regular, 8.5, 870, 352, Align::Centre, 0.6);
  panel.label("Tavrel", bold, 26, 956, 326, Align::Centre, 0.5);
  panel.label("Morvanth", medium, 9, 956, 343, Align::Centre, 1.2);
}

}  // namespace

Canvas drawBackground(const Fonts& fonts) {
  // The canvas starts transparent, so paintPanel's opaque fill must come first for every later
  // layer to blend over paint.
  Canvas canvas(kBackgroundWidth, kBackgroundHeight);
  paintPanel(canvas);
  drawBand(canvas);
  drawPanelEdge(canvas);
  // Screws sit 16 points in from each corner, each with its own slot angle.
  const double inset = 16.0 * kPx;
  const double right = kEditorWidthPixels - inset;
  const double bottom = kEditorHeightPixels - inset;
  drawPanelScrew(canvas, inset, inset, 20.0);
  drawPanelScrew(canvas, right, inset, 65.0);
  drawPanelScrew(canvas, inset, bottom, 110.0);
  drawPanelScrew(canvas, right, bottom, 5.0);

  Panel panel(canvas, fonts);
  const auto& table = controlTable();
  // Which knobs get the power curve depends on their row in controlTable, so reordering that table
  // changes their scales.
  for (std::size_t row = 0; row < table.size(); ++row) {
    const ControlPlacement& control = table[row];
    switch (control.strip) {
      // The first four knobs are the low boost and attenuation, on a power curve.
      case Strip::Knob: drawKnobScale(panel, frameCentre(control), row < 4); break;
      case Strip::Screw: drawOutputScale(panel, frameCentre(control)); break;
      case Strip::LowFreq:
      case Strip::HighFreq:
      case Strip::HighAttenFreq: drawSelectorScale(panel, control); break;
      // Switches, lamps and the oversampling control get no printed scale.
      default: break;
    }
  }
  drawLabels(panel);
  return canvas;
}

}  // namespace art
