#pragma once

#include <stb/stb_truetype.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace iplug {

// A TrueType font loaded for drawing and measuring text. Sizes are the height
// from descender to ascender, in points.
class Font
{
public:
  // The glyphs the editor draws: printable ASCII.
  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 95;

  // Null when the bytes hold no usable font.
  static std::shared_ptr<Font> FromBytes(const unsigned char* bytes, size_t size);

  float MeasureWidth(const char* text, float size) const;
  float Ascent(float size) const;
  float Descent(float size) const;

  const stbtt_fontinfo& Info() const { return mInfo; }
  const unsigned char* Data() const { return mBytes.data(); }
  uint64_t Id() const { return mId; }

private:
  std::vector<unsigned char> mBytes;
  stbtt_fontinfo mInfo{};
  int mAscent = 0;
  int mDescent = 0;
  uint64_t mId = 0;
};

} // namespace iplug
