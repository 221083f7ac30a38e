#pragma once

#include "platform/vst3/Vst3Types.h"

// Constants of the audio layer that belong to no single structure or interface.

namespace Steinberg {

inline constexpr char8 kPlatformStringLinux[] = "Linux";

namespace Vst {

// The interface revision these declarations follow. It is not what a class record
// states as its SDK version: each plug-in's factory writes its own text there.
inline constexpr int32 kVstVersionMajor = 3;
inline constexpr int32 kVstVersionMinor = 7;
inline constexpr int32 kVstVersionSub = 14;
inline constexpr int32 kVstVersion =
  (kVstVersionMajor << 16) | (kVstVersionMinor << 8) | kVstVersionSub;
inline constexpr char8 kVstVersionString[] = "VST 3.7.14";

inline constexpr char8 kVstAudioEffectClass[] = "Audio Module Class";
inline constexpr char8 kVstComponentControllerClass[] = "Component Controller Class";

namespace PlugType {
inline constexpr char8 kFx[] = "Fx";
inline constexpr char8 kFxEQ[] = "Fx|EQ";
} // namespace PlugType

// Factory flags every factory of the audio layer reports.
inline constexpr int32 kDefaultFactoryFlags = 1 << 4;

// Class flags of an audio-module class (PClassInfo2::classFlags).
inline constexpr uint32 kDistributable = 1 << 0;
inline constexpr uint32 kSimpleModeSupported = 1 << 1;

inline constexpr MediaType kAudio = 0;
inline constexpr MediaType kEvent = 1;
inline constexpr int32 kNumMediaTypes = 2;

inline constexpr BusDirection kInput = 0;
inline constexpr BusDirection kOutput = 1;

inline constexpr BusType kMain = 0;
inline constexpr BusType kAux = 1;

inline constexpr IoMode kSimple = 0;
inline constexpr IoMode kAdvanced = 1;
inline constexpr IoMode kOfflineProcessing = 2;

inline constexpr int32 kRealtime = 0;
inline constexpr int32 kPrefetch = 1;
inline constexpr int32 kOffline = 2;

inline constexpr int32 kSample32 = 0;
inline constexpr int32 kSample64 = 1;

inline constexpr uint32 kNoTail = 0;
inline constexpr uint32 kInfiniteTail = 0xFFFFFFFF;

// Arguments of IComponentHandler::restartComponent, combined bitwise.
inline constexpr int32 kReloadComponent = 1 << 0;
inline constexpr int32 kIoChanged = 1 << 1;
inline constexpr int32 kParamValuesChanged = 1 << 2;
inline constexpr int32 kLatencyChanged = 1 << 3;
inline constexpr int32 kParamTitlesChanged = 1 << 4;
inline constexpr int32 kMidiCCAssignmentChanged = 1 << 5;
inline constexpr int32 kNoteExpressionChanged = 1 << 6;
inline constexpr int32 kIoTitlesChanged = 1 << 7;
inline constexpr int32 kPrefetchableSupportChanged = 1 << 8;
inline constexpr int32 kRoutingInfoChanged = 1 << 9;
inline constexpr int32 kKeyswitchChanged = 1 << 10;
inline constexpr int32 kParamIDMappingChanged = 1 << 11;

inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;
inline constexpr int32 kAllProgramInvalid = -1;

inline constexpr ParamID kNoParamId = 0xFFFFFFFF;
inline constexpr ParamID kMinParamId = 0;
inline constexpr ParamID kMaxParamId = 0x7FFFFFFF;

inline constexpr KnobMode kCircularMode = 0;
inline constexpr KnobMode kRelativCircularMode = 1;
inline constexpr KnobMode kLinearMode = 2;

// An arrangement is the set of its speakers; its channel count is the number of bits set.
inline constexpr Speaker kSpeakerL = 1ull << 0;
inline constexpr Speaker kSpeakerR = 1ull << 1;
inline constexpr Speaker kSpeakerC = 1ull << 2;
inline constexpr Speaker kSpeakerLfe = 1ull << 3;
inline constexpr Speaker kSpeakerLs = 1ull << 4;
inline constexpr Speaker kSpeakerRs = 1ull << 5;
inline constexpr Speaker kSpeakerM = 1ull << 19;

namespace SpeakerArr {
inline constexpr SpeakerArrangement kEmpty = 0;
inline constexpr SpeakerArrangement kMono = kSpeakerM;
inline constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;
} // namespace SpeakerArr

namespace ChannelContext {

// Keys of the attribute list handed to IInfoListener::setChannelContextInfos.
inline constexpr char8 kChannelUIDKey[] = "channel uid";
inline constexpr char8 kChannelUIDLengthKey[] = "channel uid length";
inline constexpr char8 kChannelRuntimeIDKey[] = "channel runtime id";
inline constexpr char8 kChannelNameKey[] = "channel name";
inline constexpr char8 kChannelNameLengthKey[] = "channel name length";
inline constexpr char8 kChannelColorKey[] = "channel color";
inline constexpr char8 kChannelIndexKey[] = "channel index";
inline constexpr char8 kChannelIndexNamespaceOrderKey[] = "channel index namespace order";
inline constexpr char8 kChannelIndexNamespaceKey[] = "channel index namespace";
inline constexpr char8 kChannelIndexNamespaceLengthKey[] = "channel index namespace length";
inline constexpr char8 kChannelImageKey[] = "channel image";
inline constexpr char8 kChannelPluginLocationKey[] = "channel plugin location";

inline constexpr int32 kPreVolumeFader = 0;
inline constexpr int32 kPostVolumeFader = 1;
inline constexpr int32 kUsedAsPanner = 2;

} // namespace ChannelContext

} // namespace Vst
} // namespace Steinberg
