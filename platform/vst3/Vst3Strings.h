#pragma once

#include "platform/vst3/Vst3Types.h"

#include <cstddef>

// Text crossing the interface: UTF-16 (String128, TChar*) one way, 8-bit UTF-8 the other.
// Both copies stop before a character that would not fit whole, always terminate, turn
// malformed input into U+FFFD and return the code units written, terminator not counted.
// A String128 parameter arrives as a bare pointer: pass it with capacity 128.

namespace Steinberg {

namespace Vst3StringsDetail {

inline constexpr char32_t kReplacement = 0xFFFD;

// Reads one character at `in` (not at the terminator) and returns where the next one starts;
// a malformed sequence is skipped up to its first offending byte.
inline const unsigned char* decodeUtf8(const unsigned char* in, char32_t& codePoint) noexcept
{
  const unsigned lead = in[0];
  int continuations = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return in + 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    continuations = 1;
    minimum = 0x80;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    continuations = 2;
    minimum = 0x800;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    continuations = 3;
    minimum = 0x10000;
    codePoint = lead & 0x07;
  } else {
    codePoint = kReplacement;
    return in + 1;
  }
  for (int i = 1; i <= continuations; ++i) {
    // The terminator is no continuation byte, so this never reads past it.
    if ((in[i] & 0xC0) != 0x80) {
      codePoint = kReplacement;
      return in + i;
    }
    codePoint = (codePoint << 6) | (in[i] & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
    codePoint = kReplacement;
  return in + continuations + 1;
}

} // namespace Vst3StringsDetail

inline int32 Vst3Utf8ToUtf16(const char8* utf8, char16* destination, int32 capacity) noexcept
{
  if (destination == nullptr || capacity <= 0)
    return 0;
  const auto* in = reinterpret_cast<const unsigned char*>(utf8 != nullptr ? utf8 : "");
  int32 length = 0;
  while (*in != 0) {
    char32_t codePoint = 0;
    const unsigned char* next = Vst3StringsDetail::decodeUtf8(in, codePoint);
    const int32 units = codePoint >= 0x10000 ? 2 : 1;
    if (length + units > capacity - 1)
      break;
    if (units == 2) {
      codePoint -= 0x10000;
      destination[length++] = static_cast<char16>(0xD800 + (codePoint >> 10));
      destination[length++] = static_cast<char16>(0xDC00 + (codePoint & 0x3FF));
    } else {
      destination[length++] = static_cast<char16>(codePoint);
    }
    in = next;
  }
  destination[length] = 0;
  return length;
}

template <std::size_t N>
int32 Vst3Utf8ToUtf16(const char8* utf8, char16 (&destination)[N]) noexcept
{
  return Vst3Utf8ToUtf16(utf8, destination, static_cast<int32>(N));
}

inline int32 Vst3Utf16ToUtf8(const char16* utf16, char8* destination, int32 capacity) noexcept
{
  if (destination == nullptr || capacity <= 0)
    return 0;
  const char16* in = utf16 != nullptr ? utf16 : u"";
  int32 length = 0;
  while (*in != 0) {
    char32_t codePoint = *in++;
    const bool high = codePoint >= 0xD800 && codePoint <= 0xDBFF;
    if (high && *in >= 0xDC00 && *in <= 0xDFFF)
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*in++ - 0xDC00);
    else if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
      codePoint = Vst3StringsDetail::kReplacement;
    const int32 bytes = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    if (length + bytes > capacity - 1)
      break;
    static constexpr unsigned char kLeadMarks[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
    auto* out = reinterpret_cast<unsigned char*>(destination + length);
    for (int32 i = bytes - 1; i > 0; --i) {
      out[i] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
      codePoint >>= 6;
    }
    out[0] = static_cast<unsigned char>(kLeadMarks[bytes] | codePoint);
    length += bytes;
  }
  destination[length] = 0;
  return length;
}

template <std::size_t N>
int32 Vst3Utf16ToUtf8(const char16* utf16, char8 (&destination)[N]) noexcept
{
  return Vst3Utf16ToUtf8(utf16, destination, static_cast<int32>(N));
}

} // namespace Steinberg
