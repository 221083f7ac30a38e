/*
 * Implements the floating-point RGBA canvas: colour helpers, source-over blending of straight
 * colours into premultiplied pixels, compositing one canvas onto another, box-filter downsampling,
 * cropping and PNG export. Pixels are four floats each, row by row, and every method indexes them
 * as (y * width + x) * 4. Each drawing step clips to the canvas, so shapes may run off its edges.
 */
#include "tools/art/Canvas.h"

#include <cmath>
#include <cstdint>

#include <stb/stb_image_write.h>

#include "tools/art/ArtMath.h"

namespace art {

Color mixColor(const Color& from, const Color& to, double t) {
  return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

Color shade(const Color& c, double factor) {
  return {clamp01(c.r * factor), clamp01(c.g * factor), clamp01(c.b * factor), c.a};
}

Color withAlpha(const Color& c, double alpha) { return {c.r, c.g, c.b, alpha}; }

PixelBox boxAround(double cx, double cy, double radius) {
  // The extra pixel beyond the radius keeps antialiased edges inside the box; for cx = 10 and
  // radius 5 it spans x 4..16.
  return {static_cast<int>(std::floor(cx - radius - 1.0)), static_cast<int>(std::floor(cy - radius - 1.0)),
          static_cast<int>(std::ceil(cx + radius + 1.0)), static_cast<int>(std::ceil(cy + radius + 1.0))};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::blend(int x, int y, const Color& c, double coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Coverage acts as extra opacity; with straight colour and premultiplied storage, source-over is
  // colour * a + old * (1 - a), so half-opaque white over opaque black stores 0.5 grey at alpha 1.
  const double a = clamp01(c.a) * clamp01(coverage);
  float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  const double keep = 1.0 - a;
  p[0] = static_cast<float>(clamp01(c.r) * a + p[0] * keep);
  p[1] = static_cast<float>(clamp01(c.g) * a + p[1] * keep);
  p[2] = static_cast<float>(clamp01(c.b) * a + p[2] * keep);
  p[3] = static_cast<float>(a + p[3] * keep);
}

void Canvas::draw(const Canvas& source, int dx, int dy) {
  for (int y = 0; y < source.height_; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < source.width_; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= width_) continue;
      const float* s = &source.pixels_[(static_cast<std::size_t>(y) * source.width_ + x) * 4];
      float* p = &pixels_[(static_cast<std::size_t>(ty) * width_ + tx) * 4];
      const float keep = 1.0f - s[3];
      // Both canvases are premultiplied, so the source adds as it is and only the destination is
      // scaled by the source's remaining transparency.
      for (int i = 0; i < 4; ++i) p[i] = s[i] + p[i] * keep;
    }
  }
}

Canvas Canvas::downsample(int factor) const {
  // Integer division drops the last width % factor columns and height % factor rows.
  Canvas out(width_ / factor, height_ / factor);
  const double area = static_cast<double>(factor) * factor;
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      double sum[4] = {0.0, 0.0, 0.0, 0.0};
      for (int sy = 0; sy < factor; ++sy) {
        for (int sx = 0; sx < factor; ++sx) {
          const float* s = &pixels_[(static_cast<std::size_t>(y * factor + sy) * width_ + x * factor + sx) * 4];
          for (int i = 0; i < 4; ++i) sum[i] += s[i];
        }
      }
      float* p = &out.pixels_[(static_cast<std::size_t>(y) * out.width_ + x) * 4];
      // Averaging premultiplied values weights each colour by its opacity, so transparent pixels
      // do not darken edges.
      for (int i = 0; i < 4; ++i) p[i] = static_cast<float>(sum[i] / area);
    }
  }
  return out;
}

Canvas Canvas::crop(const PixelBox& box) const {
  Canvas out(box.x1 - box.x0, box.y1 - box.y0);
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      const int sx = x + box.x0;
      const int sy = y + box.y0;
      // Parts of the box outside the source stay transparent.
      if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
      const float* s = &pixels_[(static_cast<std::size_t>(sy) * width_ + sx) * 4];
      float* p = &out.pixels_[(static_cast<std::size_t>(y) * out.width_ + x) * 4];
      for (int i = 0; i < 4; ++i) p[i] = s[i];
    }
  }
  return out;
}

namespace {

// Rounds to nearest, so 0.5 maps to 128.
std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::floor(clamp01(v) * 255.0 + 0.5)); }

}  // namespace

bool Canvas::writePng(const std::string& path, bool withAlpha) const {
  const int channels = withAlpha ? 4 : 3;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width_) * height_ * channels);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width_) * height_; i < n; ++i) {
    const float* p = &pixels_[i * 4];
    const double a = p[3];
    std::uint8_t* out = &bytes[i * channels];
    if (withAlpha) {
      // PNG alpha is straight, so colour is divided back by alpha; fully transparent pixels come
      // out as zero.
      const double unpremultiply = a > 0.0 ? 1.0 / a : 0.0;
      for (int c = 0; c < 3; ++c) out[c] = toByte(p[c] * unpremultiply);
      out[3] = toByte(a);
    } else {
      // An opaque image shows its colours over black.
      for (int c = 0; c < 3; ++c) out[c] = toByte(p[c]);
    }
  }
  // stbi_write_png returns 0 on failure, which becomes false.
  return stbi_write_png(path.c_str(), width_, height_, channels, bytes.data(), width_ * channels) != 0;
}

}  // namespace art
