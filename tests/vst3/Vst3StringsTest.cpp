#include "platform/vst3/Vst3Strings.h"
#include "platform/vst3/Vst3Structures.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg;

namespace {

struct TextCase
{
  const char* utf8;
  std::u16string utf16;
};

// Texts that survive the trip unchanged, one per encoded length.
const TextCase kRoundTrips[] = {
  {"", u""},
  {"L/M Low Frequency", u"L/M Low Frequency"},
  {"12.5 \xC2\xB5s", u"12.5 \u00B5s"},
  {"+3 dB \xE2\x82\xAC", u"+3 dB \u20AC"},
  {"clef \xF0\x9D\x84\x9E", u"clef \U0001D11E"},
};

TEST(Vst3Strings, RoundTripsEveryEncodedLength)
{
  for (const TextCase& c : kRoundTrips) {
    Vst::String128 wide;
    const int32 units = Vst3Utf8ToUtf16(c.utf8, wide);
    EXPECT_EQ(std::u16string(wide), c.utf16) << c.utf8;
    EXPECT_EQ(units, static_cast<int32>(c.utf16.size())) << c.utf8;

    char8 narrow[512];
    const int32 bytes = Vst3Utf16ToUtf8(wide, narrow);
    EXPECT_STREQ(narrow, c.utf8);
    EXPECT_EQ(bytes, static_cast<int32>(std::string(c.utf8).size())) << c.utf8;
  }
}

TEST(Vst3Strings, MalformedUtf8BecomesReplacementCharacters)
{
  const TextCase cases[] = {
    {"a\x80" "b", u"a\uFFFDb"},          // stray continuation byte
    {"a\xE2\x82" "b", u"a\uFFFDb"},      // sequence cut short
    {"a\xC0\xAF" "b", u"a\uFFFDb"},      // overlong '/'
    {"a\xED\xA0\x80" "b", u"a\uFFFDb"},  // UTF-16 surrogate encoded in UTF-8
    {"a\xF4\x90\x80\x80" "b", u"a\uFFFDb"}, // beyond U+10FFFF
    {"a\xFF" "b", u"a\uFFFDb"},
    {"a\xE2", u"a\uFFFD"},               // cut short by the terminator
  };
  for (const TextCase& c : cases) {
    Vst::String128 wide;
    Vst3Utf8ToUtf16(c.utf8, wide);
    EXPECT_EQ(std::u16string(wide), c.utf16);
  }
}

TEST(Vst3Strings, LoneSurrogatesBecomeReplacementCharacters)
{
  const char16 highAlone[] = {u'a', 0xD834, u'b', 0};
  const char16 lowAlone[] = {u'a', 0xDD1E, 0};
  char8 narrow[16];
  Vst3Utf16ToUtf8(highAlone, narrow);
  EXPECT_STREQ(narrow, "a\xEF\xBF\xBD" "b");
  Vst3Utf16ToUtf8(lowAlone, narrow);
  EXPECT_STREQ(narrow, "a\xEF\xBF\xBD");
}

TEST(Vst3Strings, TruncatesOnWholeCharactersAndAlwaysTerminates)
{
  // 127 units fit a String128 beside the terminator.
  const std::string longText(200, 'x');
  Vst::String128 wide;
  EXPECT_EQ(Vst3Utf8ToUtf16(longText.c_str(), wide), 127);
  EXPECT_EQ(wide[127], 0);

  // A surrogate pair that would need the terminator's unit is left out whole.
  const std::string pairAtEnd = std::string(126, 'x') + "\xF0\x9D\x84\x9E";
  EXPECT_EQ(Vst3Utf8ToUtf16(pairAtEnd.c_str(), wide), 126);
  EXPECT_EQ(wide[126], 0);

  // Same for a three-byte character that would split in a 4-byte UTF-8 buffer.
  char8 narrow[4];
  EXPECT_EQ(Vst3Utf16ToUtf8(u"a\u20AC", narrow), 1);
  EXPECT_STREQ(narrow, "a");

  // The UTF-16 fields of PClassInfoW are 64 units.
  PClassInfoW info{};
  EXPECT_EQ(Vst3Utf8ToUtf16(longText.c_str(), info.name), 63);
  EXPECT_EQ(info.name[63], 0);
}

TEST(Vst3Strings, NullSourceGivesEmptyTextAndNoRoomWritesNothing)
{
  Vst::String128 wide;
  wide[0] = u'z';
  EXPECT_EQ(Vst3Utf8ToUtf16(nullptr, wide), 0);
  EXPECT_EQ(wide[0], 0);

  char8 narrow[2] = {'z', 'z'};
  EXPECT_EQ(Vst3Utf16ToUtf8(u"abc", narrow, 0), 0);
  EXPECT_EQ(narrow[0], 'z');
  EXPECT_EQ(Vst3Utf16ToUtf8(nullptr, narrow), 0);
  EXPECT_EQ(narrow[0], 0);
}

} // namespace
