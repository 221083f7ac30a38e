/*
 * Defines each parameter on the delegate by its ParamIndex position. Knobs are double parameters
 * with a 0.1 step and a shape, and choices are integers from 0 to a maximum. The frequency and
 * oversampling choices then get one display text per position. Each value-text list's length must
 * equal its choice's maximum plus one.
 */
#include "plugin/ParameterTable.h"

#include "platform/toolkit/IEditorDelegate.h"
#include "plugin/ParamIndex.h"

using iplug::IParam;

namespace {

void DefineKnob(iplug::IEditorDelegate& delegate, int index, const char* name, double defaultValue,
                double min, double max, const char* label, const iplug::IParamShape& shape)
{
  // Step 0.1 and unit kUnitCustom, with an empty group and no display function.
  delegate.GetParam(index)->DefineDoubleParam(name, defaultValue, min, max, 0.1, label, 0, "", shape,
                                              IParam::kUnitCustom, nullptr);
}

void DefineChoice(iplug::IEditorDelegate& delegate, int index, const char* name, int defaultValue, int max)
{
  // Range is 0 to max inclusive, so a max of 3 gives four positions.
  delegate.GetParam(index)->DefineIntParam(name, defaultValue, 0, max, "", 0, "");
}

template <int N>
void AddValueTexts(iplug::IEditorDelegate& delegate, int index, const char* const (&texts)[N])
{
  // N comes from the array's length, and text i labels value i. For example, the four low
  // frequencies cover 0 to 3.
  for (int value = 0; value < N; ++value)
    delegate.GetParam(index)->AddValueText(value, texts[value]);
}

} // namespace

void DefineParameterTable(iplug::IEditorDelegate& delegate)
{
  // The boost and attenuation knobs of the low section turn on a square-law
  // curve, so the first few steps stay gentle.
  const iplug::ShapePowCurve lowShape(2.0);
  const iplug::ShapeLinear linear;

  // The names are the product's own, as hosts and saved sessions know them:
  // "Freqency" and the leading space of " L/M Low Atten" are kept as they
  // stand.
  DefineKnob(delegate, kLmLowBoost, "L/M Low Boost", 0.0, 0.0, 10.0, "", lowShape);
  DefineKnob(delegate, kRsLowBoost, "R/S Low Boost", 0.0, 0.0, 10.0, "", lowShape);
  DefineKnob(delegate, kLmLowAtten, " L/M Low Atten", 0.0, 0.0, 10.0, "", lowShape);
  DefineKnob(delegate, kRsLowAtten, " R/S Low Atten", 0.0, 0.0, 10.0, "", lowShape);
  DefineKnob(delegate, kLmHighBoost, "L/M High Boost", 0.0, 0.0, 10.0, "", linear);
  DefineKnob(delegate, kRsHighBoost, "R/S High Boost", 0.0, 0.0, 10.0, "", linear);
  DefineKnob(delegate, kLmHighAtten, "L/M High Atten", 0.0, 0.0, 10.0, "", linear);
  DefineKnob(delegate, kRsHighAtten, "R/S High Atten", 0.0, 0.0, 10.0, "", linear);
  // Bandwidth starts at its top value, 10.
  DefineKnob(delegate, kLmHighBandwidth, "L/M High Bandwidth", 10.0, 0.0, 10.0, "", linear);
  DefineKnob(delegate, kRsHighBandwidth, "R/S High Bandwidth", 10.0, 0.0, 10.0, "", linear);
  // The output knobs are symmetric around a 0 dB default.
  DefineKnob(delegate, kLmOutput, "L/M Output", 0.0, -12.0, 12.0, "dB", linear);
  DefineKnob(delegate, kRsOutput, "R/S Output", 0.0, -12.0, 12.0, "dB", linear);

  DefineChoice(delegate, kLmLowFreq, "L/M Low Frequency", 0, 3);
  DefineChoice(delegate, kRsLowFreq, "R/S Low Frequency", 0, 3);
  DefineChoice(delegate, kLmHighFreq, "L/M High Freqency", 0, 6);
  DefineChoice(delegate, kRsHighFreq, "R/S High Freqency", 0, 6);
  // The default of 2 is the last position, shown as "20kHz".
  DefineChoice(delegate, kLmHighAttenFreq, "L/M High Atten Freqency", 2, 2);
  DefineChoice(delegate, kRsHighAttenFreq, "R/S High Atten Freqency", 2, 2);
  // Both channels default to passing through the equaliser, linked, with mid/side off and no
  // oversampling.
  DefineChoice(delegate, kLmBypass, "L/M Bypass", kChannelIn, 1);
  DefineChoice(delegate, kRsBypass, "R/S Bypass", kChannelIn, 1);
  DefineChoice(delegate, kLink, "LM/RS Link", kLinkOn, 1);
  DefineChoice(delegate, kMidSide, "Mid/Side", kMidSideOff, 1);
  DefineChoice(delegate, kOversampling, "Oversampling", kOversamplingOff, 1);

  const char* const lowFrequencies[] = {"20Hz", "30Hz", "60Hz", "100Hz"};
  const char* const highFrequencies[] = {"3kHz", "4kHz", "5kHz", "8kHz", "10kHz", "12kHz", "16kHz"};
  const char* const shelfFrequencies[] = {"5kHz", "10kHz", "20kHz"};
  const char* const oversampling[] = {"Oversampling Off", "Oversampling On"};
  // Both channels of a pair share one text list.
  for (int index : {kLmLowFreq, kRsLowFreq})
    AddValueTexts(delegate, index, lowFrequencies);
  for (int index : {kLmHighFreq, kRsHighFreq})
    AddValueTexts(delegate, index, highFrequencies);
  for (int index : {kLmHighAttenFreq, kRsHighAttenFreq})
    AddValueTexts(delegate, index, shelfFrequencies);
  // Bypass, link and mid/side get no value texts, so they show plain integers.
  AddValueTexts(delegate, kOversampling, oversampling);
}
