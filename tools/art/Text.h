#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <stb/stb_truetype.h>

#include "tools/art/Canvas.h"

namespace art {

enum class Align { Left, Centre, Right };

// Glyph coverage of one line of text, placed in canvas pixels.
struct TextMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<float> coverage;

  float at(int x, int y) const {
    const int lx = x - left;
    const int ly = y - top;
    if (lx < 0 || ly < 0 || lx >= width || ly >= height) return 0.0f;
    return coverage[static_cast<std::size_t>(ly) * width + lx];
  }
};

struct TextStyle {
  double sizePx;          // em size
  double trackingPx = 0;  // extra space after every glyph
};

class Font {
 public:
  explicit Font(const std::string& path);

  double width(std::string_view text, const TextStyle& style) const;
  double capHeight(const TextStyle& style) const;

  // x is the left edge, centre or right edge of the line, as align says.
  TextMask render(std::string_view text, const TextStyle& style, double x, double baseline, Align align) const;

 private:
  double scaleFor(const TextStyle& style) const;

  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
};

// Paints `mask` moved by (dx, dy) pixels.
template <class Paint>
void fillText(Canvas& canvas, const TextMask& mask, int dx, int dy, Paint&& paint) {
  canvas.fill({mask.left + dx, mask.top + dy, mask.left + dx + mask.width, mask.top + dy + mask.height},
              [&](double px, double py) {
                return static_cast<double>(mask.at(static_cast<int>(px) - dx, static_cast<int>(py) - dy));
              },
              paint);
}

}  // namespace art
