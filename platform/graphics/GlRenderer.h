#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/graphics/GlFunctions.h"
#include "platform/graphics/IRenderer.h"

namespace iplug {

// Draws with OpenGL 2 in the context that is current when it is made (and
// must be current whenever it is used and when it is deleted): textured quads
// for the bitmap frames, with mipmaps for drawing below the stored
// resolution; text from a glyph atlas rasterised at the draw scale; rounded
// rectangles and triangles with smooth edges from their distance fields.
class GlRenderer final : public IRenderer
{
public:
  explicit GlRenderer(GlProcLoader loader);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the context lacks OpenGL 2 or the shaders did not build.
  bool IsValid() const { return mProgram != 0; }

  // Clears the target of the given pixel size; points map to pixels by the scale.
  void BeginFrame(int pixelWidth, int pixelHeight, float drawScale);
  // Waits until the frame is drawn.
  void Finish();
  // The target's pixels, RGBA with straight alpha, top row first.
  void ReadPixels(int pixelWidth, int pixelHeight, std::vector<uint8_t>& pixels);

  void DrawBitmap(const IBitmap& bitmap, int frame, float x, float y) override;
  void FillRoundRect(const IColor& color, const IRECT& bounds, float radius) override;
  void StrokeRoundRect(const IColor& color, const IRECT& bounds, float radius, float thickness) override;
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3) override;
  void DrawText(const Font& font, float size, const IColor& color, const char* text, float x, float y) override;

private:
  enum Mode { kImage = 0, kGlyphs = 1, kFillRoundRect = 2, kStrokeRoundRect = 3, kTriangle = 4 };

  struct StripTextures
  {
    std::weak_ptr<const BitmapData> data;
    std::vector<GLuint> frames;
  };

  struct GlyphAtlas;

  GLuint FrameTexture(const IBitmap& bitmap, int frame);
  GlyphAtlas* Atlas(const Font& font, float pixelSize);
  void UseMode(Mode mode, const IColor& color);
  void DrawVertices(const std::vector<float>& vertices);
  void DrawRect(float left, float top, float right, float bottom);
  void SetRoundRect(const IRECT& bounds, float radius);
  void DeleteUnusedAtlases();

  GlFunctions gl;
  GLuint mProgram = 0;
  GLint mModeLocation = -1;
  GLint mViewSizeLocation = -1;
  GLint mTextureLocation = -1;
  GLint mColorLocation = -1;
  GLint mRectLocation = -1;
  GLint mRadiusLocation = -1;
  GLint mStrokeWidthLocation = -1;
  GLint mEdgeLocations[3] = {-1, -1, -1};

  float mScale = 1.0f;
  long mFrame = 0;

  // By image, frame count and stacking: one texture per frame, so that the
  // mipmaps of neighbouring frames never mix.
  std::map<std::tuple<uint64_t, int, bool>, StripTextures> mStrips;
  // By font and pixel size.
  std::map<std::pair<uint64_t, int>, std::unique_ptr<GlyphAtlas>> mAtlases;
};

} // namespace iplug
