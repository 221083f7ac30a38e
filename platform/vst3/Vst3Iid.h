#pragma once

#include "platform/vst3/Vst3Types.h"

#include <cstring>

// An ID is declared as four 32-bit words. A Linux build stores them one after another, each
// most significant byte first, so the bytes read as hex are the 32 digits of the words.
// The result is a braced initialiser for a TUID:
//   static constexpr Steinberg::TUID iid = TAVREL_VST3_TUID(0xE831FF31, 0xF2D54301, ...);
#define TAVREL_VST3_TUID_WORD(word)                                                               \
  static_cast<::Steinberg::int8>(((word) >> 24) & 0xFF),                                          \
    static_cast<::Steinberg::int8>(((word) >> 16) & 0xFF),                                        \
    static_cast<::Steinberg::int8>(((word) >> 8) & 0xFF),                                         \
    static_cast<::Steinberg::int8>((word) & 0xFF)

#define TAVREL_VST3_TUID(l1, l2, l3, l4)                                                          \
  {                                                                                               \
    TAVREL_VST3_TUID_WORD(l1), TAVREL_VST3_TUID_WORD(l2), TAVREL_VST3_TUID_WORD(l3),              \
      TAVREL_VST3_TUID_WORD(l4)                                                                   \
  }

namespace Steinberg {

// IDs arrive as bare addresses from the host; a null one matches nothing.
inline bool Vst3IidEquals(const int8* a, const int8* b) noexcept
{
  return a != nullptr && b != nullptr && std::memcmp(a, b, sizeof(TUID)) == 0;
}

} // namespace Steinberg
