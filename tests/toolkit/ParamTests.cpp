/*
 * Checks the toolkit's IParam and IEditorDelegate. A definition must derive its maximum, display
 * precision and kind, cut its texts to length and keep its default, and values must display and
 * parse the same under any C locale. RecordingDelegate logs each change-handler call with the
 * value stored at that moment. The tests use it to see when the handler runs, in what order, and
 * which indices are ignored.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/toolkit/IEditorDelegate.h"

using iplug::IParam;

namespace {

TEST(Param, DefinitionDerivesMaximumAndPrecisionFromTheStep)
{
  struct Case { double min, max, step; double storedMax; int precision; };
  // A step of 0.25 gives 2 decimals and 0.001 gives 3, but 1e-9 stops at 6; a maximum of 0.5 with
  // step 1 is stored as 1.
  const Case cases[] = {
    {0, 10, 0.1, 10, 1},
    {0, 10, 1, 10, 0},
    {0, 10, 0.25, 10, 2},
    {0, 10, 0.001, 10, 3},
    {0, 1, 1e-9, 1, 6},
    {0, 0.5, 1, 1, 0},
  };
  for (const Case& c : cases)
  {
    IParam p;
    p.DefineDoubleParam("x", 0, c.min, c.max, c.step, "", 0, "", iplug::ShapeLinear(), IParam::kUnitCustom, nullptr);
    EXPECT_EQ(p.GetMax(), c.storedMax) << c.step;
    EXPECT_EQ(p.GetDisplayPrecision(), c.precision) << c.step;
  }
}

TEST(Param, KindIsSetOnlyWhenThereIsNone)
{
  IParam integer;
  integer.DefineIntParam("i", 0, 0, 3, "", 0, "");
  EXPECT_EQ(integer.Type(), IParam::kTypeInt);
  // A later double definition keeps the int kind already set.
  integer.DefineDoubleParam("i", 0, 0, 3, 1, "", 0, "", iplug::ShapeLinear(), IParam::kUnitCustom, nullptr);
  EXPECT_EQ(integer.Type(), IParam::kTypeInt);

  IParam continuous;
  continuous.DefineDoubleParam("d", 0, 0, 3, 0.1, "", 0, "", iplug::ShapeLinear(), IParam::kUnitCustom, nullptr);
  EXPECT_EQ(continuous.Type(), IParam::kTypeDouble);
}

TEST(Param, TextFieldsHoldThirtyOneCharacters)
{
  IParam p;
  const std::string longName(40, 'n');
  p.DefineDoubleParam(longName.c_str(), 0, 0, 1, 0.1, longName.c_str(), 0, longName.c_str(), iplug::ShapeLinear(),
                      IParam::kUnitCustom, nullptr);
  p.AddValueText(0, longName.c_str());
  // Name, label, group and value text each keep the first 31 of the 40 characters.
  EXPECT_EQ(std::string(p.GetName()), std::string(31, 'n'));
  EXPECT_EQ(std::string(p.GetLabel()), std::string(31, 'n'));
  EXPECT_EQ(std::string(p.GetGroup()), std::string(31, 'n'));
  EXPECT_EQ(std::string(p.GetDisplayTextAtIdx(0).text), std::string(31, 'n'));
}

TEST(Param, DefaultPassesTheWriteRule)
{
  IParam p;
  p.DefineIntParam("i", 7, 0, 3, "", 0, "");
  // The default of 7 lies above the maximum of 3: the stored value is clamped to 3, while
  // GetDefault still reports 7.
  EXPECT_EQ(p.Value(), 3.0);
  EXPECT_EQ(p.GetDefault(), 7.0);
}

TEST(Param, WholeNumbersDisplayRoundedHalfAwayFromZero)
{
  IParam p;
  p.DefineDoubleParam("x", 0, -10, 10, 1, "", 0, "", iplug::ShapeLinear(), IParam::kUnitCustom, nullptr);
  // Halves round away from zero, and -0.4 and -0.0 show as 0 with no minus sign.
  EXPECT_EQ(p.GetDisplay(2.5), "3");
  EXPECT_EQ(p.GetDisplay(-2.5), "-3");
  EXPECT_EQ(p.GetDisplay(-0.4), "0");
  EXPECT_EQ(p.GetDisplay(-0.0), "0");
}

class RecordingDelegate : public iplug::IEditorDelegate
{
public:
  RecordingDelegate() : IEditorDelegate(3)
  {
    for (int i = 0; i < NParams(); ++i)
      GetParam(i)->DefineIntParam("p", 0, 0, 5, "", 0, "");
  }
  // Reads the value inside the handler, so a test sees what was stored when the handler ran.
  void ApplyParamChange(int paramIdx) override { seen.push_back({paramIdx, ReadParamValue(paramIdx)}); }
  std::vector<std::pair<int, double>> seen;
};

TEST(EditorDelegate, ChangeHandlerSeesTheStoredValue)
{
  RecordingDelegate delegate;
  delegate.WriteParamValue(1, 4.0);
  delegate.OnParamChange(1, iplug::kHost, 0);
  ASSERT_EQ(delegate.seen.size(), 1u);
  EXPECT_EQ(delegate.seen[0], (std::pair<int, double>{1, 4.0}));
}

TEST(EditorDelegate, ResetPassRunsEveryIndexInOrder)
{
  RecordingDelegate delegate;
  // Each of the 3 parameters is handled once, in index order 0, 1, 2.
  delegate.OnParamReset(iplug::kPresetRecall);
  ASSERT_EQ(delegate.seen.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(delegate.seen[static_cast<size_t>(i)].first, i);
}

TEST(EditorDelegate, IndicesOutsideTheListAreIgnored)
{
  RecordingDelegate delegate;
  // Out-of-range writes change nothing, as the in-range values still reading 0 show below.
  delegate.WriteParamValue(-1, 3.0);
  delegate.WriteParamValue(3, 3.0);
  EXPECT_EQ(delegate.GetParam(3), nullptr);
  EXPECT_EQ(delegate.GetParam(-1), nullptr);
  EXPECT_EQ(delegate.ReadParamValue(3), 0.0);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(delegate.ReadParamValue(i), 0.0);
}

TEST(EditorDelegate, EditorPushIsTakenOnce)
{
  RecordingDelegate delegate;
  EXPECT_FALSE(delegate.TakeEditorPushRequest());
  delegate.PushParamValuesToEditor();
  // Two pushes before a take still yield a single true, because the take clears the request.
  delegate.PushParamValuesToEditor();
  EXPECT_TRUE(delegate.TakeEditorPushRequest());
  EXPECT_FALSE(delegate.TakeEditorPushRequest());
}

} // namespace

namespace {

// Hosts may run with a locale whose decimal mark is a comma; the texts a
// parameter shows and reads stay the same.
TEST(Param, DisplayAndTextEntryIgnoreTheLocale)
{
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // Switches the numeric locale, then proves with snprintf that the comma really is in effect
  // before testing.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "scripts/setup installs the locales";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5");
  IParam p;
  p.DefineDoubleParam("x", 0, -12, 12, 0.1, "dB", 0, "", iplug::ShapeLinear(), IParam::kUnitCustom, nullptr);
  EXPECT_EQ(p.GetDisplay(-3.5), "-3.5");
  EXPECT_EQ(p.StringToValue("-3.5"), -3.5);
  // A leading space and plus sign are accepted and the trailing unit is ignored; text with no
  // number gives 0.
  EXPECT_EQ(p.StringToValue(" +2.25 dB"), 2.25);
  EXPECT_EQ(p.StringToValue("loud"), 0.0);
  // Restores the locale saved at the start, so later tests run under it.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
