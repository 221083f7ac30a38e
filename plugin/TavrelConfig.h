#pragma once

#include "platform/toolkit/PluginConfig.h"
#include "plugin/ParamIndex.h"
#include "plugin/TavrelVersion.h"

// Identity and configuration of the plug-in, the same in both formats.
inline constexpr iplug::PluginConfig kTavrelConfig = {
  .parameterCount = kParamCount,
  .presetCount = 1,
  .channelIoSpec = "1-1 2-2",
  .effectName = "Tavrel",
  .productTitle = "Tavrel",
  .makerName = "Morvanth",
  .versionNumber = kTavrelVersionNumber,
  .effectCode = iplug::FourCharCode("Tvr1"),
  .makerCode = iplug::FourCharCode("Mrvn"),
  .initialLatency = 0,
  .receivesMidi = false,
  .sendsMidi = false,
  .handlesMpe = false,
  .savesStateChunk = true,
  .effectKind = 0,
  .hasEditor = true,
  .editorWidth = 1024,
  .editorHeight = 638,
  .editorMinWidth = 512,
  .editorMaxWidth = 2048,
  .editorMinHeight = 319,
  .editorMaxHeight = 1276,
  .hostResizesEditor = false,
  .bundleIdentifier = "",
};
