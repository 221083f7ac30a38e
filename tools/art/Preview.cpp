/*
 * Builds whole-editor previews and frame montages by drawing frames with drawFrame and pasting
 * them onto a larger canvas. drawPreview composes at the art's double resolution and shrinks only
 * at the end.
 */
#include "tools/art/Preview.h"

#include <cmath>
#include <stdexcept>

namespace art {
namespace {

// Normalised defaults of the bound parameters, in control table order.
constexpr double kDefaults[25] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0.5, 0.5, 0,
                                  0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0};

}  // namespace

Canvas drawPreview(const Fonts& fonts, double drawScale, std::optional<double> value) {
  // factor is the shrink from art pixels and must be a whole number. A drawScale of 0.5 gives 4, 1
  // gives 2 and 2 gives 1; 0.75 gives 2.67 and throws.
  const double factor = kPixelsPerPoint / drawScale;
  const int whole = static_cast<int>(std::floor(factor + 0.5));
  if (whole < 1 || std::fabs(factor - whole) > 1e-9) throw std::invalid_argument("draw scale must be 2/n");

  Canvas editor = drawBackground(fonts);
  const auto& table = controlTable();
  for (std::size_t row = 0; row < table.size(); ++row) {
    const ControlPlacement& control = table[row];
    const StripSpec& layout = stripSpec(control.strip);
    const double normalised = value ? *value : kDefaults[row];
    // The normalised value is rounded to the nearest frame. For example, 0.5 on a 2-frame switch
    // gives floor(0.5 + 0.5) = 1, the second frame.
    const int frame = static_cast<int>(std::floor(normalised * (layout.frames - 1) + 0.5));
    editor.draw(drawFrame(control.strip, frame), control.xPoints * kPixelsPerPoint,
                control.yPoints * kPixelsPerPoint);
  }
  // Cropping from 2050 x 1277 to 2048 x 1276 drops the unseen edge and leaves sizes that divide
  // evenly by 2 and 4.
  editor = editor.crop({0, 0, kEditorWidthPixels, kEditorHeightPixels});
  return whole == 1 ? editor : editor.downsample(whole);
}

Canvas drawMontage(const StripSpec& layout, int columns) {
  // This rounds up, so 101 frames in 10 columns need 11 rows.
  const int rows = (layout.frames + columns - 1) / columns;
  const int gap = 8;
  Canvas montage(columns * (layout.frameWidth + gap) + gap, rows * (layout.frameHeight + gap) + gap);
  montage.fill({0, 0, montage.width(), montage.height()}, [](double, double) { return 1.0; },
               [](double, double) { return Color{0.29, 0.33, 0.37, 1.0}; });
  for (int frame = 0; frame < layout.frames; ++frame) {
    // A gap of 8 pixels separates the frames and also borders the whole montage.
    montage.draw(drawFrame(layout.strip, frame), gap + (frame % columns) * (layout.frameWidth + gap),
                 gap + (frame / columns) * (layout.frameHeight + gap));
  }
  return montage;
}

}  // namespace art
