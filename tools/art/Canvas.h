#pragma once

#include <string>
#include <vector>

namespace art {

// Straight (not premultiplied) colour with components in 0..1.
struct Color {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  double a = 1.0;
};

Color mixColor(const Color& from, const Color& to, double t);
Color shade(const Color& c, double factor);
Color withAlpha(const Color& c, double alpha);

// Half-open pixel rectangle.
struct PixelBox {
  int x0;
  int y0;
  int x1;
  int y1;
};

PixelBox boxAround(double cx, double cy, double radius);

// Premultiplied RGBA pixels; pixel (x, y) covers [x, x + 1) x [y, y + 1), so
// its centre is at (x + 0.5, y + 0.5).
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void blend(int x, int y, const Color& c, double coverage);

  // Paints every pixel of box by `paint` at the coverage that `coverage`
  // gives for the pixel centre.
  template <class Coverage, class Paint>
  void fill(const PixelBox& box, Coverage&& coverage, Paint&& paint) {
    const int x0 = box.x0 < 0 ? 0 : box.x0;
    const int y0 = box.y0 < 0 ? 0 : box.y0;
    const int x1 = box.x1 > width_ ? width_ : box.x1;
    const int y1 = box.y1 > height_ ? height_ : box.y1;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double c = coverage(px, py);
        if (c > 0.0) blend(x, y, paint(px, py), c);
      }
    }
  }

  void draw(const Canvas& source, int dx, int dy);

  // Box filter over factor x factor pixels, as a bitmap drawn below its
  // native resolution is seen.
  Canvas downsample(int factor) const;
  Canvas crop(const PixelBox& box) const;

  bool writePng(const std::string& path, bool withAlpha) const;

 private:
  int width_;
  int height_;
  std::vector<float> pixels_;
};

}  // namespace art
