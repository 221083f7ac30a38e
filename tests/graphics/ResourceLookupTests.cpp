/*
 * Tests how a resource name is formed for a scale, the order in which scales are tried, lookup in
 * the plug-in module's own resource table, and image and font loading built on these.
 * ScreenScaleGraphics fixes the screen scale, which is where the scale order starts.
 * TemporaryFolder writes PNG files under scale-suffixed names, so the file fallback can be checked
 * against the same order as the module resources.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/ResourceLookup.h"
#include "platform/os/ModuleResources.h"
#include "tests/graphics/GraphicsFixture.h"

using namespace iplug;

namespace {

// Differs from IGraphics only in the screen scale it reports.
class ScreenScaleGraphics : public IGraphics
{
public:
  ScreenScaleGraphics(IGEditorDelegate& delegate, float screenScale)
    : IGraphics(delegate, 1024, 638, 60, 1.0f)
    , mScreenScale(screenScale)
  {
  }
  float GetScreenScale() const override { return mScreenScale; }

private:
  float mScreenScale;
};

// A folder of its own for image files, removed afterwards.
class TemporaryFolder
{
public:
  TemporaryFolder()
  {
    // mkdtemp rewrites the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/tavrel-lookup-XXXXXX";
    path = mkdtemp(pattern);
  }
  // Removes the folder and everything written into it, through the shell.
  ~TemporaryFolder() { std::system(("rm -rf '" + path + "'").c_str()); }

  // A square grey image of the given side.
  void WriteImage(const std::string& name, int side) const
  {
    // RGBA, so 4 bytes a pixel, all set to 128; the row stride passed below is side × 4.
    const std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4), 128);
    ASSERT_TRUE(stbi_write_png((path + "/" + name).c_str(), side, side, 4, pixels.data(), side * 4));
  }

  std::string path;
};

} // namespace

TEST(ResourceNames, ScaledNameFollowsTheFormat)
{
  // Scale 1 keeps the name. Other scales insert "@Nx" before the extension, or at the end when the
  // last path part has none: the dot in "art.v1" is in a folder name. The type is the extension in
  // upper case, or empty.
  EXPECT_EQ(ScaledResourceName("KNOB.png", 1), "KNOB.png");
  EXPECT_EQ(ScaledResourceName("KNOB.png", 2), "KNOB@2x.png");
  EXPECT_EQ(ScaledResourceName("Roboto-Regular.ttf", 3), "Roboto-Regular@3x.ttf");
  EXPECT_EQ(ScaledResourceName("art.v1/BG", 2), "art.v1/BG@2x");
  EXPECT_EQ(ResourceTypeOf("KNOB@2x.png"), "PNG");
  EXPECT_EQ(ResourceTypeOf("Roboto-Regular.ttf"), "TTF");
  EXPECT_EQ(ResourceTypeOf("art.v1/BG"), "");
}

TEST(ResourceNames, ScaleOrderTriesTheTargetThenLargerThenSmaller)
{
  // The target comes first, then the larger scales from largest down, then the smaller ones from
  // largest down.
  EXPECT_EQ(ResourceScaleOrder(1), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(ResourceScaleOrder(2), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(ResourceScaleOrder(3), (std::vector<int>{3, 2, 1}));
}

TEST(EditorResourceTable, StoredNamesCarryQuotesAndMatchInAnyCase)
{
  const ModuleHandle module = GetPluginModuleHandle();
  // Lookup ignores case, while the stored name is upper case inside quotes. The data begins with
  // the PNG signature.
  const ModuleResource* knob = FindModuleResource(module, "PNG", "knob@2x.PNG");
  ASSERT_NE(knob, nullptr);
  EXPECT_STREQ(knob->name, "\"KNOB@2X.PNG\"");
  EXPECT_EQ(knob->language, 2057);
  EXPECT_EQ(std::memcmp(knob->data, "\x89PNG", 4), 0);

  const ModuleResource* font = FindModuleResource(module, "TTF", "Roboto-Regular.ttf");
  ASSERT_NE(font, nullptr);
  EXPECT_STREQ(font->name, "\"ROBOTO-REGULAR.TTF\"");

  EXPECT_EQ(FindModuleResource(module, "PNG", "KNOB.png"), nullptr) << "only the scale-2 image is stored";
  EXPECT_EQ(FindModuleResource(module, "TTF", "KNOB@2x.png"), nullptr) << "the type must match";
  EXPECT_EQ(FindModuleResource(module, "PNG", "\"KNOB@2X.PNG\""), nullptr) << "asked for without quotes";
  // A handle for the library that holds strlen, not for the plug-in.
  EXPECT_EQ(FindModuleResource(ModuleHandleOf(reinterpret_cast<const void*>(&std::strlen)), "PNG", "KNOB@2x.png"),
            nullptr)
    << "another library's handle finds nothing of ours";
  EXPECT_EQ(FindModuleResource(nullptr, "PNG", "KNOB@2x.png"), nullptr);
}

TEST_F(GraphicsFixture, EveryImageEndsAtItsScale2ResourceWhateverTheScreenScale)
{
  // Only the scale-2 knob image exists in the module, so every scale order ends on it.
  for (float screenScale : {1.0f, 1.5f, 2.0f, 3.0f})
  {
    ScreenScaleGraphics scaled(plugin, screenScale);
    scaled.SetModuleHandle(GetPluginModuleHandle());
    const IBitmap bitmap = scaled.LoadFramedBitmap("KNOB.png", 61, false, 0);
    EXPECT_EQ(bitmap.GetScale(), 2) << screenScale;
    EXPECT_EQ(bitmap.GetResourceName(), "KNOB@2x.png") << screenScale;
    EXPECT_EQ(bitmap.W(), 94) << screenScale;
  }
}

TEST_F(GraphicsFixture, FilesAreTheFallbackInTheSameScaleOrder)
{
  struct Case
  {
    std::vector<int> scalesPresent;
    float screenScale;
    int expectedScale;
  };
  // When the target is missing, a larger scale wins over a smaller one: {2, 3} at screen scale 1
  // gives 3, and {1, 3} at scale 2 also gives 3.
  const Case cases[] = {
    {{1, 2, 3}, 1.0f, 1}, {{2, 3}, 1.0f, 3}, {{2}, 1.0f, 2}, {{1, 3}, 2.0f, 3}, {{1}, 2.0f, 1}, {{1, 2, 3}, 2.0f, 2},
  };
  for (const Case& c : cases)
  {
    TemporaryFolder folder;
    for (int scale : c.scalesPresent)
      folder.WriteImage(ScaledResourceName("T.png", scale), 10 * scale);
    ScreenScaleGraphics scaled(plugin, c.screenScale);
    const IBitmap bitmap = scaled.LoadFramedBitmap((folder.path + "/T.png").c_str(), 1, false, 0);
    EXPECT_EQ(bitmap.GetScale(), c.expectedScale) << "screen scale " << c.screenScale;
    EXPECT_EQ(bitmap.W(), 10);
    EXPECT_EQ(bitmap.H(), 10);
  }
}

TEST_F(GraphicsFixture, FontLoadsFromTheModuleUnderItsPlainName)
{
  // The font is found by its plain file name in the module resources; a name with no resource
  // fails and registers nothing.
  EXPECT_TRUE(graphics->LoadFontResource("Roboto-Regular", "Roboto-Regular.ttf"));
  EXPECT_NE(graphics->GetFont("Roboto-Regular"), nullptr);
  EXPECT_FALSE(graphics->LoadFontResource("Missing", "Missing.ttf"));
  EXPECT_EQ(graphics->GetFont("Missing"), nullptr);
}
