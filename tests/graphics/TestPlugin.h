/*
 * A test plug-in with eight parameters, built on kTavrelConfig with the parameter count cut down
 * to match. It defines the ranges and value texts that the editor controls and tests rely on. Its
 * host notifications and change handler each append a line to `log`, and EditorResized counts its
 * calls in `resizes`. The change handler and EditorResized forward to the base class after
 * recording, so the plug-in's normal handling still runs.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/IPlugAPIBase.h"
#include "plugin/TavrelConfig.h"

// A plug-in base with one parameter of each kind the editor's controls show,
// which records what reaches the host and the change handler.
class TestPlugin : public iplug::IPlugAPIBase
{
public:
  // kParamCount, 8, sets the configured parameter count.
  enum Param { kGain, kChoice, kInOut, kOversampling, kHighFreq, kAttenFreq, kOutput, kLink, kParamCount };

  // The plug-in's own record, with fewer parameters.
  static constexpr iplug::PluginConfig kConfig = [] {
    iplug::PluginConfig config = kTavrelConfig;
    config.parameterCount = kParamCount;
    return config;
  }();

  TestPlugin() : IPlugAPIBase(kConfig)
  {
    // A range of 0 to 10 means a value of 5.0 normalises to 0.5, and a quarter of the range is
    // 2.5.
    GetParam(kGain)->DefineDoubleParam("Gain", 0.0, 0.0, 10.0, 0.1, "", 0, "", iplug::ShapeLinear(),
                                       iplug::IParam::kUnitCustom, nullptr);
    GetParam(kChoice)->DefineIntParam("Choice", 0, 0, 3, "", 0, "");
    const char* choices[] = {"20Hz", "40Hz", "70Hz", "100Hz"};
    // Value texts are keyed by index 0 to 3, matching the range defined above.
    for (int i = 0; i < 4; ++i)
      GetParam(kChoice)->AddValueText(i, choices[i]);
    GetParam(kInOut)->DefineIntParam("In", 1, 0, 1, "", 0, "");
    GetParam(kOversampling)->DefineIntParam("Oversampling", 0, 0, 1, "", 0, "");
    GetParam(kOversampling)->AddValueText(0, "Oversampling Off");
    GetParam(kOversampling)->AddValueText(1, "Oversampling On");
    GetParam(kHighFreq)->DefineIntParam("High", 0, 0, 6, "", 0, "");
    GetParam(kAttenFreq)->DefineIntParam("Atten", 0, 0, 2, "", 0, "");
    GetParam(kOutput)->DefineDoubleParam("Output", 0.0, -12.0, 12.0, 0.1, "dB", 0, "", iplug::ShapeLinear(),
                                         iplug::IParam::kUnitCustom, nullptr);
    GetParam(kLink)->DefineIntParam("Link", 0, 0, 1, "", 0, "");
  }

  // Entries such as "begin 0" record the calls in order, by parameter index.
  void BeginInformHostOfParamChange(int paramIdx) override { log.push_back("begin " + std::to_string(paramIdx)); }
  void InformHostOfParamChange(int paramIdx, double) override { log.push_back("inform " + std::to_string(paramIdx)); }
  void EndInformHostOfParamChange(int paramIdx) override { log.push_back("end " + std::to_string(paramIdx)); }
  void OnParamChange(int paramIdx, iplug::EParamSource source, int sampleOffset) override
  {
    // Tags each change as coming from the UI or anything else, then lets the base class handle it.
    log.push_back("change " + std::to_string(paramIdx) + (source == iplug::kUI ? " ui" : " other"));
    IPlugAPIBase::OnParamChange(paramIdx, source, sampleOffset);
  }
  void EditorResized(int width, int height, float scale) override
  {
    // Counted before the base class handles it, including resizes that the editor reports when it
    // opens.
    ++resizes;
    IPlugAPIBase::EditorResized(width, height, scale);
  }

  std::vector<std::string> log;
  int resizes = 0;
};
