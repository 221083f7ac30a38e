/*
 * Loads a TrueType font with stb_truetype from its own copy of the bytes, which must outlive mInfo
 * because mInfo points into them. FromBytes records the unscaled ascent and descent and gives each
 * font that loads a new id from a counter that all fonts share. Measurements scale font units by
 * stbtt_ScaleForPixelHeight for the size asked.
 */
#include "platform/graphics/Font.h"

#include <atomic>

namespace iplug {

std::shared_ptr<Font> Font::FromBytes(const unsigned char* bytes, size_t size)
{
  // A font that fails to load takes no id, since the id is drawn only after stbtt_InitFont
  // succeeds.
  static std::atomic<uint64_t> nextId{1};

  auto font = std::make_shared<Font>();
  font->mBytes.assign(bytes, bytes + size);
  // Only the first font of a collection is used; a negative offset means the bytes hold none.
  const int offset = stbtt_GetFontOffsetForIndex(font->mBytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->mInfo, font->mBytes.data(), offset))
    return nullptr;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&font->mInfo, &font->mAscent, &font->mDescent, &lineGap);
  font->mId = nextId.fetch_add(1);
  return font;
}

float Font::MeasureWidth(const char* text, float size) const
{
  const float scale = stbtt_ScaleForPixelHeight(&mInfo, size);
  int advanceSum = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
  {
    // Bytes outside 32 to 126 add no width, such as a tab or any byte of 128 or above.
    if (*c < kFirstChar || *c >= kFirstChar + kCharCount)
      continue;
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&mInfo, *c, &advance, &leftBearing);
    // Advances are summed in unscaled units without kerning, then scaled once at the end.
    advanceSum += advance;
  }
  return static_cast<float>(advanceSum) * scale;
}

float Font::Ascent(float size) const { return static_cast<float>(mAscent) * stbtt_ScaleForPixelHeight(&mInfo, size); }

float Font::Descent(float size) const { return static_cast<float>(mDescent) * stbtt_ScaleForPixelHeight(&mInfo, size); }

} // namespace iplug
