/*
 * Checks the parameter table that DefineParameterTable builds against the kExpectedParameters
 * list, and how its entries behave. The fixture gives each test a fresh delegate with kParamCount
 * entries that has just been defined, so values written in one test never leak into another. The
 * tests cover the stored definitions, the display texts, the rounding and clamping of writes, the
 * normalised mapping, text parsing and labelled display.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/toolkit/IEditorDelegate.h"
#include "plugin/ParamIndex.h"
#include "plugin/ParameterTable.h"
#include "tests/support/ExpectedParameters.h"

using iplug::IParam;

namespace {

class ParameterTable : public ::testing::Test
{
protected:
  ParameterTable() { DefineParameterTable(delegate); }
  IParam& Param(int index) { return *delegate.GetParam(index); }
  iplug::IEditorDelegate delegate{kParamCount};
};

TEST_F(ParameterTable, EveryEntryIsDefinedAsStoredAndStartsAtItsDefault)
{
  for (const ExpectedParameter& d : kExpectedParameters)
  {
    SCOPED_TRACE(d.name);
    IParam& p = Param(d.index);
    EXPECT_STREQ(p.GetName(), d.name);
    // Stepped entries are integers with step 1, display precision 0 and the stepped flag.
    // Continuous entries are doubles with step 0.1, precision 1 and no flags.
    EXPECT_EQ(p.Type(), d.stepped ? IParam::kTypeInt : IParam::kTypeDouble);
    EXPECT_EQ(p.GetMin(), d.min);
    EXPECT_EQ(p.GetMax(), d.max);
    EXPECT_EQ(p.GetStep(), d.stepped ? 1.0 : 0.1);
    EXPECT_EQ(p.GetDefault(), d.defaultValue);
    EXPECT_EQ(p.Value(), d.defaultValue);
    EXPECT_EQ(p.GetNormalized(), d.normalizedDefault);
    EXPECT_STREQ(p.GetLabel(), d.label);
    EXPECT_STREQ(p.GetGroup(), "");
    EXPECT_EQ(p.Unit(), IParam::kUnitCustom);
    EXPECT_EQ(p.GetDisplayPrecision(), d.stepped ? 0 : 1);
    EXPECT_EQ(p.GetStepped(), d.stepped);
    EXPECT_EQ(p.GetFlags(), d.stepped ? IParam::kFlagStepped : 0);
    EXPECT_EQ(p.GetDisplayFunc(), nullptr);
  }
}

TEST_F(ParameterTable, ValueTextsAreListedInAscendingOrder)
{
  struct Texts { int index; std::vector<std::string> texts; };
  const Texts expected[] = {
    {kLmLowFreq, {"20Hz", "30Hz", "60Hz", "100Hz"}},
    {kRsLowFreq, {"20Hz", "30Hz", "60Hz", "100Hz"}},
    {kLmHighFreq, {"3kHz", "4kHz", "5kHz", "8kHz", "10kHz", "12kHz", "16kHz"}},
    {kRsHighFreq, {"3kHz", "4kHz", "5kHz", "8kHz", "10kHz", "12kHz", "16kHz"}},
    {kLmHighAttenFreq, {"5kHz", "10kHz", "20kHz"}},
    {kRsHighAttenFreq, {"5kHz", "10kHz", "20kHz"}},
    {kOversampling, {"Oversampling Off", "Oversampling On"}},
  };
  int withTexts = 0;
  for (const Texts& e : expected)
  {
    IParam& p = Param(e.index);
    ASSERT_EQ(p.NumDisplayTexts(), static_cast<int>(e.texts.size())) << p.GetName();
    for (int i = 0; i < p.NumDisplayTexts(); ++i)
    {
      EXPECT_EQ(p.GetDisplayTextAtIdx(i).value, i);
      EXPECT_EQ(p.GetDisplayTextAtIdx(i).text, e.texts[static_cast<size_t>(i)]);
    }
  }
  // Counts every entry that has any display text; the total must equal the seven listed, so no
  // other entry may gain texts.
  for (int i = 0; i < kParamCount; ++i)
    withTexts += Param(i).NumDisplayTexts() > 0;
  EXPECT_EQ(withTexts, static_cast<int>(std::size(expected)));
  // Link and mid-side have no texts, so they display their plain number; mid-side shows "1"
  // straight after definition.
  EXPECT_EQ(Param(kLink).GetDisplay(), "0");
  EXPECT_EQ(Param(kMidSide).GetDisplay(), "1");
}

TEST_F(ParameterTable, WritesRoundAndClampAsTheEntryDemands)
{
  struct Case { int index; double written; double stored; const char* display; };
  // Stepped entries round (2.5 becomes 3) and clamp (9 becomes 6, the last of seven texts). Output
  // clamps to ±12, infinity included. -0.04 is stored as written but displays "0.0". A NaN lands
  // on a value that depends on the entry: 0.0 for high boost, 10.0 for bandwidth.
  const Case cases[] = {
    {kLmLowBoost, 3.14159, 3.14159, "3.1"},
    {kLmLowFreq, 2.5, 3.0, "100Hz"},
    {kLmHighFreq, 9.0, 6.0, "16kHz"},
    {kLink, -0.4, 0.0, "0"},
    {kLmOutput, 15.0, 12.0, "12.0"},
    {kLmOutput, -1e300, -12.0, "-12.0"},
    {kLmOutput, INFINITY, 12.0, "12.0"},
    {kLmOutput, -0.04, -0.04, "0.0"},
    {kLmHighBoost, NAN, 0.0, "0.0"},
    {kLmHighBandwidth, NAN, 10.0, "10.0"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.index) + " <- " + std::to_string(c.written));
    delegate.WriteParamValue(c.index, c.written);
    EXPECT_EQ(delegate.ReadParamValue(c.index), c.stored);
    EXPECT_EQ(Param(c.index).GetDisplay(), c.display);
  }
}

TEST_F(ParameterTable, ShapesMapBothWays)
{
  // Low boost follows a square law over 0 to 10: normalised 0.5 gives 10 × 0.25 = 2.5, and 5.0
  // maps back to sqrt(0.5).
  IParam& lowBoost = Param(kLmLowBoost);
  EXPECT_EQ(lowBoost.FromNormalized(0.5), 2.5);
  EXPECT_DOUBLE_EQ(lowBoost.ToNormalized(5.0), std::sqrt(0.5));
  EXPECT_EQ(lowBoost.ToNormalized(0.0), 0.0);
  EXPECT_EQ(lowBoost.ToNormalized(10.0), 1.0);
  EXPECT_EQ(lowBoost.FromNormalized(1.0), 10.0);

  // Output is linear over -12 to 12; a normalised 1.5 and a value of 40 are both clamped to the
  // ends.
  IParam& output = Param(kRsOutput);
  EXPECT_EQ(output.FromNormalized(0.5), 0.0);
  EXPECT_EQ(output.FromNormalized(0.0), -12.0);
  EXPECT_EQ(output.FromNormalized(1.0), 12.0);
  EXPECT_EQ(output.FromNormalized(1.5), 12.0);
  EXPECT_EQ(output.ToNormalized(40.0), 1.0);

  // Integer entries land on whole numbers from any normalised value.
  EXPECT_EQ(Param(kLmHighFreq).FromNormalized(0.55), 3.0);
}

TEST_F(ParameterTable, TextsTurnIntoValues)
{
  struct Case { int index; const char* text; double value; };
  // Text is matched against an entry's display texts ("10kHz" gives index 1), or else parsed as a
  // number that is then rounded ("2.6" gives 3) or clamped ("12.34" and "15" both give 12).
  const Case cases[] = {
    {kLmHighAttenFreq, "10kHz", 1.0},
    {kLmLowFreq, "2.6", 3.0},
    {kLmOutput, "12.34", 12.0},
    {kLmOutput, "15", 12.0},
    {kLmOutput, "-3.5", -3.5},
    {kOversampling, "Oversampling On", 1.0},
    {kLmHighFreq, "16kHz", 6.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Param(c.index).StringToValue(c.text), c.value) << c.text;
}

TEST_F(ParameterTable, DisplayWithLabelAddsTheUnitOnlyToNumbers)
{
  // Only the output entry gains its " dB" unit; a texted entry shows its text alone, and low boost
  // shows its bare number.
  const std::pair<int, double> settings[] = {{kLmOutput, -3.5}, {kLmHighFreq, 3}, {kLmLowBoost, 5}};
  const char* const expected[] = {"-3.5 dB", "8kHz", "5.0"};
  for (size_t i = 0; i < std::size(settings); ++i)
  {
    delegate.WriteParamValue(settings[i].first, settings[i].second);
    std::string text;
    iplug::FormatDisplayWithLabel(Param(settings[i].first), text);
    EXPECT_EQ(text, expected[i]);
  }
}

} // namespace
