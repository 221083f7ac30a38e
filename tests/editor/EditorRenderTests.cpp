/*
 * Sets parameters from the host, opens the editor, draws one frame offscreen at scale 1 and reads
 * it back, then checks every row of kExpectedControls against that image. SourceImage loads a
 * resource PNG as RGBA and averages the 2 x 2 pixels under a point. FrameError composites one
 * frame of a control's strip over the background and measures how far the rendered points are from
 * it. For each control, the frame with the least error must be the one its normalised value
 * selects, and that error must stay under 4, which also confirms the control sits at the table's
 * rectangle.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/OffscreenSurface.h"
#include "tests/editor/EditorFixture.h"

using namespace iplug;

namespace {

// An image of the resources folder, straight RGBA at two pixels a point.
class SourceImage
{
public:
  explicit SourceImage(const std::string& name)
  {
    int channels = 0;
    // Asking stb for 4 components expands any file to RGBA; channels only receives the file's own
    // count.
    stbi_uc* data = stbi_load((std::string(TAVREL_RESOURCES_DIR) + "/" + name).c_str(), &mWidth, &mHeight, &channels, 4);
    // When the load fails, mPixels stays empty.
    if (data)
      mPixels.assign(data, data + static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4);
    stbi_image_free(data);
  }

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  // The 2 x 2 pixels under one point, premultiplied and averaged: red, green, blue, alpha in 0..1.
  void PointColor(int x, int y, float (&color)[4]) const
  {
    std::fill(std::begin(color), std::end(color), 0.0f);
    for (int py = 2 * y; py < 2 * y + 2; ++py)
    {
      for (int px = 2 * x; px < 2 * x + 2; ++px)
      {
        const uint8_t* p = &mPixels[(static_cast<size_t>(py) * static_cast<size_t>(mWidth) + static_cast<size_t>(px)) * 4];
        const float alpha = p[3] / 255.0f;
        // Colour channels stay on the bytes' 0..255 scale, premultiplied by an alpha in 0..1,
        // which is the scale FrameError compares with the rendered bytes.
        for (int c = 0; c < 3; ++c)
          color[c] += 0.25f * p[c] * alpha;
        color[3] += 0.25f * alpha;
      }
    }
  }

private:
  int mWidth = 0;
  int mHeight = 0;
  std::vector<uint8_t> mPixels;
};

// How far the rendered control is from one frame of its strip over the
// background, as the mean over its inner points of the largest channel error.
float FrameError(const RgbaImage& image, const ExpectedControl& row, const SourceImage& strip, int frame,
                 const SourceImage& background)
{
  const int left = static_cast<int>(row.left), top = static_cast<int>(row.top);
  const int width = static_cast<int>(row.right - row.left), height = static_cast<int>(row.bottom - row.top);
  float total = 0.0f;
  int points = 0;
  // A two-point border is left out on every side of the control.
  for (int y = 2; y < height - 2; ++y)
  {
    for (int x = 2; x < width - 2; ++x)
    {
      float front[4], back[4];
      // Frames are stacked vertically in the strip, so frame f begins at point row f times the
      // control height: for an LF selector 93 points high, frame 2 begins at point row 186.
      strip.PointColor(x, frame * height + y, front);
      background.PointColor(left + x, top + y, back);
      const uint8_t* shown = image.Pixel(left + x, top + y);
      float largest = 0.0f;
      // Source-over of the premultiplied frame onto the background; the background's own alpha is
      // not used.
      for (int c = 0; c < 3; ++c)
        largest = std::max(largest, std::fabs(front[c] + back[c] * (1.0f - front[3]) - shown[c]));
      total += largest;
      ++points;
    }
  }
  return total / static_cast<float>(points);
}

} // namespace

TEST_F(EditorFixture, RenderedEditorShowsEachControlsFrameForItsValue)
{
  OffscreenSurface surface;
  ASSERT_TRUE(surface.IsValid());
  const std::pair<int, double> values[] = {
    {kLmLowBoost, 5.0},  {kRsLowBoost, 2.5},     {kLmLowAtten, 7.5},     {kRsLowAtten, 1.0},
    {kLmHighBoost, 3.0}, {kRsHighBoost, 8.0},    {kLmHighAtten, 6.0},    {kRsHighAtten, 4.0},
    {kLmHighBandwidth, 2.0}, {kRsHighBandwidth, 9.0}, {kLmOutput, -6.0}, {kRsOutput, 9.0},
    {kLmLowFreq, 2.0},   {kRsLowFreq, 1.0},      {kLmHighFreq, 3.0},     {kRsHighFreq, 5.0},
    {kLmHighAttenFreq, 0.0}, {kRsHighAttenFreq, 1.0}, {kLmBypass, kChannelOut},  {kLink, kLinkOff},
    {kMidSide, kMidSideOn},     {kOversampling, kOversamplingOn},
  };
  for (const auto& [param, value] : values)
    SetFromHost(param, value);
  IGraphics& graphics = Open();
  ASSERT_TRUE(surface.DrawFrame(graphics, 1.0f));
  const RgbaImage image = surface.ReadImage();
  ASSERT_EQ(image.width, 1024);
  ASSERT_EQ(image.height, 638);

  const SourceImage background("BG.png");
  ASSERT_EQ(background.Width(), 2050);
  for (const ExpectedControl& row : kExpectedControls)
  {
    SCOPED_TRACE(std::string(row.bitmap) + " of parameter " + std::to_string(row.param));
    const SourceImage strip(row.bitmap);
    // Two pixels per point: a 94-point KNOB with 61 frames needs a strip 2 x 94 x 61 = 11468
    // pixels high.
    ASSERT_EQ(strip.Height(), 2 * static_cast<int>(row.bottom - row.top) * row.frames);
    // A normalised value of 0.5 on a 61-frame strip gives frame 30; on a 4-frame selector it gives
    // lround(1.5) = 2.
    const int expected =
      static_cast<int>(std::lround(plugin.GetParam(row.param)->GetNormalized() * (row.frames - 1)));
    int closest = -1;
    float smallest = 1e30f;
    for (int frame = 0; frame < row.frames; ++frame)
    {
      const float error = FrameError(image, row, strip, frame, background);
      if (error < smallest)
      {
        smallest = error;
        closest = frame;
      }
    }
    EXPECT_EQ(closest, expected);
    EXPECT_LT(smallest, 4.0f) << "drawn where the table puts it";
  }
}
