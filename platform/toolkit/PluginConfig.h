#pragma once

#include <cstdint>

namespace iplug {

// The record a plug-in hands its base at construction. Texts must outlive the
// instance (they are constants).
struct PluginConfig
{
  int32_t parameterCount;
  int32_t presetCount;
  const char* channelIoSpec;
  const char* effectName;
  const char* productTitle;
  const char* makerName;
  int32_t versionNumber;
  int32_t effectCode;
  int32_t makerCode;
  int32_t initialLatency;
  bool receivesMidi;
  bool sendsMidi;
  bool handlesMpe;
  bool savesStateChunk;
  int32_t effectKind;
  bool hasEditor;
  int32_t editorWidth;
  int32_t editorHeight;
  int32_t editorMinWidth;
  int32_t editorMaxWidth;
  int32_t editorMinHeight;
  int32_t editorMaxHeight;
  bool hostResizesEditor;
  const char* bundleIdentifier;
};

// Packs a four-character code with its first character in the most significant byte.
constexpr int32_t FourCharCode(const char (&code)[5])
{
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

} // namespace iplug
