#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace iplug {

class IGraphics;

// An RGBA image with straight alpha, top row first.
struct RgbaImage
{
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  const uint8_t* Pixel(int x, int y) const
  {
    return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
};

// Draws a graphics object without a window, at any draw scale, into an
// offscreen buffer (EGL with no display server: Mesa's surfaceless platform).
class OffscreenSurface
{
public:
  OffscreenSurface();
  ~OffscreenSurface();
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  // False when no OpenGL 2 context could be made.
  bool IsValid() const;

  // The whole editor at the draw scale, finished when this returns.
  bool DrawFrame(IGraphics& graphics, float drawScale);
  // A frame as the window draws it: takes what other threads asked for, and
  // draws only when something changed. Returns whether it drew.
  bool DrawFrameIfChanged(IGraphics& graphics, float drawScale);

  // The last frame's pixels.
  RgbaImage ReadImage() const;
  bool WritePng(const std::string& path) const;

private:
  struct Context;
  std::unique_ptr<Context> mContext;
};

// Writes the image as a PNG file.
bool WritePngFile(const std::string& path, const RgbaImage& image);

} // namespace iplug
