/*
 * Loads a TrueType font with stb_truetype and measures or rasterises one line of text into a
 * coverage mask placed in canvas pixels. width and render advance the pen by the same rule:
 * advance plus kerning plus tracking between glyphs. Because of this, a centred or right-aligned
 * render lines up with the width it measures. render works in two passes: it first places each
 * glyph at its subpixel position to find the union box, then allocates the mask and adds each
 * glyph's bitmap into it.
 */
#include "tools/art/Text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace art {

Font::Font(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // stbtt_InitFont keeps pointers into this buffer, so data_ must stay alive and unchanged while
  // info_ is in use.
  data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // An empty or unparsable file throws. Only the first font of a collection (index 0) is used.
  if (data_.empty() || !stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
    throw std::runtime_error("cannot read font " + path);
}

double Font::scaleFor(const TextStyle& style) const {
  return stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(style.sizePx));
}

double Font::width(std::string_view text, const TextStyle& style) const {
  const double scale = scaleFor(style);
  double pen = 0.0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int advance = 0;
    int bearing = 0;
    // Each byte of text is looked up as its own codepoint.
    stbtt_GetCodepointHMetrics(&info_, text[i], &advance, &bearing);
    pen += advance * scale;
    // Kerning and tracking are added only between glyphs. For "AB" with tracking 2, the width is
    // adv(A) + kern(A, B) + 2 + adv(B).
    if (i + 1 < text.size()) {
      pen += stbtt_GetCodepointKernAdvance(&info_, text[i], text[i + 1]) * scale;
      pen += style.trackingPx;
    }
  }
  return pen;
}

double Font::capHeight(const TextStyle& style) const {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetCodepointBox(&info_, 'H', &x0, &y0, &x1, &y1);
  // The top of the 'H' box, in font units with y up, is scaled to pixels.
  return y1 * scaleFor(style);
}

TextMask Font::render(std::string_view text, const TextStyle& style, double x, double baseline,
                      Align align) const {
  const float scale = static_cast<float>(scaleFor(style));
  double pen = x;
  // Centre and right alignment move the pen back by half or all of the measured width.
  if (align == Align::Centre) pen -= width(text, style) * 0.5;
  if (align == Align::Right) pen -= width(text, style);

  struct Placed {
    int codepoint;
    int left;
    int top;
    float shiftX;
    float shiftY;
  };
  std::vector<Placed> glyphs;
  // These sentinels are replaced by the first glyph that has a visible box.
  int minX = 1 << 30;
  int minY = 1 << 30;
  int maxX = -(1 << 30);
  int maxY = -(1 << 30);
  const double baseFloor = std::floor(baseline);
  // The baseline and pen are split into a whole pixel and a fraction. The fraction is passed to
  // stb as a subpixel shift, so each glyph lands at its exact position inside a bitmap that is
  // placed at a whole pixel.
  const float shiftY = static_cast<float>(baseline - baseFloor);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const double penFloor = std::floor(pen);
    const float shiftX = static_cast<float>(pen - penFloor);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&info_, text[i], scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
    const int left = static_cast<int>(penFloor) + x0;
    // stb's y0 is relative to the baseline with y growing downward, so it is negative above the
    // baseline.
    const int top = static_cast<int>(baseFloor) + y0;
    // Glyphs with an empty box, such as a space, are not stored but still advance the pen.
    if (x1 > x0 && y1 > y0) {
      glyphs.push_back({text[i], left, top, shiftX, shiftY});
      minX = std::min(minX, left);
      minY = std::min(minY, top);
      maxX = std::max(maxX, left + (x1 - x0));
      maxY = std::max(maxY, top + (y1 - y0));
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, text[i], &advance, &bearing);
    pen += advance * scale;
    if (i + 1 < text.size()) pen += stbtt_GetCodepointKernAdvance(&info_, text[i], text[i + 1]) * scale + style.trackingPx;
  }

  TextMask mask;
  // With no visible glyph, the mask has zero size and at() returns 0 everywhere.
  if (glyphs.empty()) return mask;
  mask.left = minX;
  mask.top = minY;
  mask.width = maxX - minX;
  mask.height = maxY - minY;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
  for (const Placed& g : glyphs) {
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    // This uses the same scale and shifts as the box pass, so w and h match the box used to size
    // the mask.
    unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&info_, scale, scale, g.shiftX, g.shiftY, g.codepoint, &w,
                                                             &h, &xoff, &yoff);
    for (int gy = 0; gy < h; ++gy) {
      for (int gx = 0; gx < w; ++gx) {
        float& c = mask.coverage[static_cast<std::size_t>(g.top - minY + gy) * mask.width + (g.left - minX + gx)];
        // Where glyphs overlap, their coverages add and are capped at 1.
        c = std::min(1.0f, c + bitmap[gy * w + gx] / 255.0f);
      }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
  }
  return mask;
}

}  // namespace art
