/*
 * Renders the test layout offscreen at scales 0.5, 1 and 2 and compares pixels with values
 * computed from the source PNGs. Each expected value averages the frame's pixels and composites
 * them premultiplied over the background. For each control, probe points are chosen where its
 * shown frame is distinct and the image smooth. The closest frame over the whole control must be
 * the shown one, and every probe must fall within the scale's tolerance. Other tests check the
 * bubble box, the corner handle's hover state, and that DrawFrameIfChanged draws only after a real
 * change.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/OffscreenSurface.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/graphics/TestEditorLayout.h"

using namespace iplug;

namespace {

using Color = std::array<float, 4>;

// A source image as the art tool wrote it, premultiplied, in 0..255.
struct SourceImage
{
  int width = 0;
  int height = 0;
  // The values are premultiplied: RGB times alpha / 255, with alpha left in 0..255. Example: (200,
  // 100, 50, 128) becomes about (100.4, 50.2, 25.1, 128).
  std::vector<float> pixels;

  explicit SourceImage(const std::string& name)
  {
    int channels = 0;
    unsigned char* data =
      stbi_load((std::string(TAVREL_RESOURCES_DIR) + "/" + name).c_str(), &width, &height, &channels, 4);
    // If loading fails, pixels stays empty.
    if (!data)
      return;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
      const float alpha = data[i + 3] / 255.0f;
      for (size_t c = 0; c < 3; ++c)
        pixels[i + c] = data[i + c] * alpha;
      pixels[i + 3] = data[i + 3];
    }
    stbi_image_free(data);
  }

  // The mean of the n x n pixels from (x, y).
  Color Mean(int x, int y, int n) const
  {
    Color sum{};
    for (int dy = 0; dy < n; ++dy)
    {
      for (int dx = 0; dx < n; ++dx)
      {
        // Samples past the right or bottom edge repeat the last column or row.
        const int px = std::min(x + dx, width - 1);
        const int py = std::min(y + dy, height - 1);
        const float* p = &pixels[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
        for (int c = 0; c < 4; ++c)
          sum[static_cast<size_t>(c)] += p[c];
      }
    }
    for (float& v : sum)
      v /= static_cast<float>(n * n);
    return sum;
  }
};

// The largest absolute difference of the R, G and B channels; alpha is not compared.
float Difference(const Color& a, const Color& b)
{
  float largest = 0.0f;
  for (size_t c = 0; c < 3; ++c)
    largest = std::max(largest, std::fabs(a[c] - b[c]));
  return largest;
}

// What the screen should show at a point (in points, even, so that it falls
// on a pixel at every scale): the frame's pixels under that screen pixel,
// averaged as its mipmap does, over the background's.
Color Expected(const SourceImage& strip, int frames, int frame, float controlX, float controlY,
               const SourceImage& background, int x, int y, float scale)
{
  // Source pixels per side of one screen pixel, since the images hold two pixels per point. Scale
  // 0.5 averages 4 x 4, scale 1 averages 2 x 2, and scale 2 takes one pixel.
  const int n = static_cast<int>(2.0f / scale);
  const int frameHeight = strip.height / frames;
  // Moves down frame x frameHeight rows to the wanted frame, plus twice the point offset from the
  // control's origin.
  const Color front = strip.Mean(2 * (x - static_cast<int>(controlX)), frame * frameHeight + 2 * (y - static_cast<int>(controlY)), n);
  const Color back = background.Mean(2 * x, 2 * y, n);
  Color result{};
  for (size_t c = 0; c < 3; ++c)
    result[c] = front[c] + back[c] * (1.0f - front[3] / 255.0f);
  result[3] = 255.0f;
  return result;
}

Color Rendered(const RgbaImage& image, int x, int y, float scale)
{
  // A point maps to a pixel by multiplying by the scale and truncating.
  const uint8_t* p = image.Pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
  return Color{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), static_cast<float>(p[3])};
}

struct Probe
{
  int x;
  int y;
};

// Every other point inside the control, two points in from its edges.
std::vector<Probe> GridOf(const TestControl& row, const SourceImage& strip)
{
  const int left = static_cast<int>(row.x);
  const int top = static_cast<int>(row.y);
  // The control's size in points is half the strip's pixel size, one frame high.
  const int right = left + strip.width / 2;
  const int bottom = top + strip.height / row.frames / 2;
  std::vector<Probe> grid;
  // Adding the low bit makes the first coordinate even, at least 2 points in. Examples: top 27
  // starts at 30, and left 244 at 246.
  for (int y = top + 2 + (top & 1); y < bottom - 2; y += 2)
  {
    for (int x = left + 2 + (left & 1); x < right - 2; x += 2)
      grid.push_back({x, y});
  }
  return grid;
}

// Points inside the control where the shown frame differs from some other
// frame, and where the picture is smooth enough that a half-pixel shift of
// the filter does not matter.
std::vector<Probe> FindProbes(const TestControl& row, int frame, const SourceImage& strip,
                              const SourceImage& background)
{
  struct Candidate
  {
    Probe probe;
    float score;
  };
  std::vector<Candidate> candidates;
  for (const Probe& point : GridOf(row, strip))
  {
    // Candidates are judged at scale 0.5, the coarsest averaging.
    const Color shown = Expected(strip, row.frames, frame, row.x, row.y, background, point.x, point.y, 0.5f);
    float distinct = 0.0f;
    for (int other = 0; other < row.frames; ++other)
    {
      // The loop includes the shown frame itself, which adds 0 and leaves the maximum unchanged.
      distinct = std::max(distinct, Difference(shown, Expected(strip, row.frames, other, row.x, row.y, background,
                                                               point.x, point.y, 0.5f)));
    }
    float roughness = 0.0f;
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
    {
      roughness = std::max(roughness, Difference(shown, Expected(strip, row.frames, frame, row.x, row.y, background,
                                                                 point.x + dx, point.y + dy, 0.5f)));
    }
    // The score rewards difference from the most different frame and subtracts four times the
    // largest change one point away. This penalizes edges where a half-pixel shift would move the
    // value.
    candidates.push_back({point, distinct - 4.0f * roughness});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  std::vector<Probe> probes;
  for (const Candidate& candidate : candidates)
  {
    // At most the three best are kept, and none scoring below 32.
    if (probes.size() == 3 || candidate.score < 32.0f)
      break;
    probes.push_back(candidate.probe);
  }
  return probes;
}

// The frame whose picture the rendered control is closest to, over all of it.
int ClosestFrame(const RgbaImage& image, float scale, const TestControl& row, const SourceImage& strip,
                 const SourceImage& background)
{
  const std::vector<Probe> grid = GridOf(row, strip);
  int closest = -1;
  float smallest = 1e30f;
  for (int frame = 0; frame < row.frames; ++frame)
  {
    float error = 0.0f;
    for (const Probe& point : grid)
    {
      error += Difference(Rendered(image, point.x, point.y, scale),
                          Expected(strip, row.frames, frame, row.x, row.y, background, point.x, point.y, scale));
    }
    // The comparison is strict, so on a tie the lower frame wins.
    if (error < smallest)
    {
      smallest = error;
      closest = frame;
    }
  }
  return closest;
}

class RenderFixture : public GraphicsFixture
{
protected:
  RenderFixture()
  {
    plugin.mLayoutFunc = BuildTestLayout;
    // Opening the window builds the test layout before each test.
    graphics->OpenWindow(nullptr);
  }

  OffscreenSurface surface;
};

} // namespace

TEST_F(RenderFixture, EveryControlShowsItsFrameAtEveryScale)
{
  ASSERT_TRUE(surface.IsValid());
  // A frame in the middle of each strip, or the last one of a switch.
  plugin.WriteParamValue(TestPlugin::kGain, 7.5);
  plugin.WriteParamValue(TestPlugin::kOutput, -6.0);
  plugin.WriteParamValue(TestPlugin::kChoice, 2.0);
  plugin.WriteParamValue(TestPlugin::kHighFreq, 5.0);
  plugin.WriteParamValue(TestPlugin::kAttenFreq, 1.0);
  plugin.WriteParamValue(TestPlugin::kInOut, 0.0);
  plugin.WriteParamValue(TestPlugin::kLink, 1.0);
  plugin.WriteParamValue(TestPlugin::kOversampling, 1.0);
  plugin.PushParamValuesToEditor();
  graphics->ProcessFrame();

  const SourceImage background("BG.png");
  // 2050 pixels is twice the 1025 points, the doubling that Expected assumes.
  ASSERT_EQ(background.width, 2050);

  struct Scale
  {
    float scale;
    int width;
    int height;
    float tolerance;
  };
  // Tolerance per scale, loosest at 0.5. The expected sizes are 1024 x 638 points times the scale,
  // truncated: 638 x 0.5 = 319.
  const Scale scales[] = {{0.5f, 512, 319, 24.0f}, {1.0f, 1024, 638, 12.0f}, {2.0f, 2048, 1276, 4.0f}};
  std::vector<RgbaImage> images;
  for (const Scale& s : scales)
  {
    ASSERT_TRUE(surface.DrawFrame(*graphics, s.scale));
    images.push_back(surface.ReadImage());
    EXPECT_EQ(images.back().width, s.width);
    EXPECT_EQ(images.back().height, s.height);
    const std::string path = "render-" + std::to_string(s.width) + ".png";
    // Each PNG must be written, and its header read back must give the same size.
    EXPECT_TRUE(surface.WritePng(path));
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(path.c_str(), &width, &height, &channels));
    EXPECT_EQ(width, s.width);
    EXPECT_EQ(height, s.height);
  }

  for (size_t i = 0; i < std::size(kTestControls); ++i)
  {
    const TestControl& row = kTestControls[i];
    // Control i + 1 corresponds to row i of kTestControls, since control 0 is skipped.
    const int frame = static_cast<IBitmapControl*>(graphics->GetControl(static_cast<int>(i) + 1))->GetFrame();
    const SourceImage strip(row.bitmap);
    const std::vector<Probe> probes = FindProbes(row, frame, strip, background);
    // Without a probe the control's frame could not be checked point by point.
    ASSERT_FALSE(probes.empty()) << row.bitmap << ": no point tells its frames apart";
    for (size_t s = 0; s < std::size(scales); ++s)
    {
      EXPECT_EQ(ClosestFrame(images[s], scales[s].scale, row, strip, background), frame)
        << row.bitmap << " at scale " << scales[s].scale;
      for (const Probe& probe : probes)
      {
        const Color rendered = Rendered(images[s], probe.x, probe.y, scales[s].scale);
        const Color expected =
          Expected(strip, row.frames, frame, row.x, row.y, background, probe.x, probe.y, scales[s].scale);
        EXPECT_LE(Difference(rendered, expected), scales[s].tolerance)
          << row.bitmap << " frame " << frame << " at " << probe.x << ", " << probe.y << " scale " << scales[s].scale;
      }
    }
  }
}

TEST_F(RenderFixture, BubbleAndCornerHandleAreDrawnOverTheControls)
{
  ASSERT_TRUE(surface.IsValid());
  const SourceImage background("BG.png");
  IControl* knob = graphics->GetControl(1);
  graphics->OnMouseDown(knob->GetRECT().MW(), knob->GetRECT().MH(), {});
  // The upward drag changes the knob's value, which shows the bubble asserted below.
  graphics->OnMouseDrag(knob->GetRECT().MW(), 0, 0, -188, {});
  IBubbleControl* bubble = graphics->GetBubbleControl();
  ASSERT_TRUE(bubble->IsShown());
  ASSERT_TRUE(surface.DrawFrame(*graphics, 2.0f));
  RgbaImage image = surface.ReadImage();
  EXPECT_TRUE(WritePngFile("render-bubble.png", image));

  const IRECT content = bubble->GetContentRECT();
  // A point 2 in from the box's left edge, at mid-height, should be plain white.
  const Color fill = Rendered(image, static_cast<int>(content.L) + 2, static_cast<int>(content.MH()), 2.0f);
  EXPECT_LE(Difference(fill, Color{255, 255, 255, 255}), 1.0f) << "the bubble's white box";
  float darkest = 255.0f;
  // Half-point steps at scale 2 visit every pixel within 8 points of the box's centre. The darkest
  // red channel found there stands for the text.
  for (float x = content.MW() - 8; x < content.MW() + 8; x += 0.5f)
  {
    for (float y = content.T + 2; y < content.B - 2; y += 0.5f)
    {
      const uint8_t* p = image.Pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
      darkest = std::min(darkest, static_cast<float>(p[0]));
    }
  }
  EXPECT_LT(darkest, 64.0f) << "black text in the middle of the box";

  // The handle's lower right half, at rest: black at alpha 10 over the background.
  const Color back = background.Mean(2 * 1021, 2 * 635, 1);
  const Color handle = Rendered(image, 1021, 635, 2.0f);
  for (size_t c = 0; c < 3; ++c)
    EXPECT_NEAR(handle[c], back[c] * (245.0f / 255.0f), 2.0f);
  graphics->OnMouseUp(knob->GetRECT().MW(), 0, {});
  // After release, hovering over the handle makes it draw in solid black.
  graphics->OnMouseOver(1021, 635, {});
  ASSERT_TRUE(surface.DrawFrame(*graphics, 2.0f));
  image = surface.ReadImage();
  EXPECT_LE(Difference(Rendered(image, 1021, 635, 2.0f), Color{0, 0, 0, 255}), 1.0f) << "under the mouse";
}

TEST_F(RenderFixture, NothingIsDrawnWhenNothingChanged)
{
  ASSERT_TRUE(surface.IsValid());
  EXPECT_TRUE(surface.DrawFrameIfChanged(*graphics, 1.0f));
  // Nothing changed since the first draw, so no frame is drawn.
  EXPECT_FALSE(surface.DrawFrameIfChanged(*graphics, 1.0f));
  plugin.PushParamValuesToEditor();
  EXPECT_FALSE(surface.DrawFrameIfChanged(*graphics, 1.0f)) << "the same values again";
  plugin.WriteParamValue(TestPlugin::kLink, 1.0);
  plugin.PushParamValuesToEditor();
  // A real value change marks the editor dirty again. Two frames in all are drawn: the first and
  // this one.
  EXPECT_TRUE(surface.DrawFrameIfChanged(*graphics, 1.0f));
  EXPECT_EQ(graphics->FramesDrawn(), 2);
}
