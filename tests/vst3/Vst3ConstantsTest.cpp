/*
 * Pins, at compile time, the result codes, flag bits, class and category strings, key codes and
 * entry-point signatures that the plug-in's headers declare. Every check is a static_assert, so
 * nothing runs and the file only has to compile. A changed value then breaks the build instead of
 * passing unnoticed.
 */
#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Controller.h"
#include "platform/vst3/Vst3Module.h"
#include "platform/vst3/Vst3Structures.h"
#include "platform/vst3/Vst3View.h"

#include <string_view>
#include <type_traits>

// Values a host compares against; wrong ones compile but fail only inside a host.

using namespace Steinberg;
using namespace std::string_view_literals;

// kResultOk and kResultTrue share the value 0, so a success check may compare against either.
static_assert(kResultOk == 0 && kResultTrue == 0 && kResultFalse == 1);
static_assert(kNoInterface == -1 && kInvalidArgument == 2 && kNotImplemented == 3);
static_assert(kInternalError == 4 && kNotInitialized == 5 && kOutOfMemory == 6);

static_assert(Vst::SpeakerArr::kMono == 0x80000 && Vst::SpeakerArr::kStereo == 0x3);
static_assert(PFactoryInfo::kUnicode == 16 && Vst::kDefaultFactoryFlags == 16);
static_assert(PClassInfo::kManyInstances == 0x7FFFFFFF);
static_assert(Vst::kDistributable == 1 && Vst::kSimpleModeSupported == 2);
static_assert(Vst::ParameterInfo::kCanAutomate == 0x1 && Vst::ParameterInfo::kIsBypass == 0x10000);
static_assert(Vst::kLatencyChanged == 0x8);
static_assert(Vst::kSample32 == 0 && Vst::kSample64 == 1);
static_assert(Vst::kRealtime == 0 && Vst::kPrefetch == 1 && Vst::kOffline == 2);
static_assert(Vst::kRootUnitId == 0 && Vst::kNoParentUnitId == -1 && Vst::kNoProgramListId == -1);
static_assert(Vst::ProcessContext::kPlaying == 0x2 && Vst::ProcessContext::kTempoValid == 0x400 &&
              Vst::ProcessContext::kContTimeValid == 0x20000);
static_assert(Vst::kVstVersion == 0x03070E);

// A static_assert against a string_view literal needs the class strings to be constant character
// data, and the comparison is by content.
static_assert(Vst::kVstAudioEffectClass == "Audio Module Class"sv);
static_assert(Vst::kVstComponentControllerClass == "Component Controller Class"sv);
static_assert(Vst::PlugType::kFxEQ == "Fx|EQ"sv);
static_assert(Vst::ViewType::kEditor == "editor"sv);
static_assert(kPlatformTypeX11EmbedWindowID == "X11EmbedWindowID"sv);
static_assert(Vst::kVstVersionString == "VST 3.7.14"sv);

// KEY_SUPER is the last key code, equal to VKEY_LAST_CODE, and ASCII-based codes start above it at
// 128.
static_assert(KEY_BACK == 1 && KEY_F1 == 40 && KEY_F13 == 65 && KEY_SUPER == 77);
static_assert(VKEY_LAST_CODE == 77 && VKEY_FIRST_ASCII == 128);

// decltype of a function name yields its exact type, so a changed parameter, return type or an
// added noexcept fails these.
static_assert(std::is_same_v<decltype(ModuleEntry), bool(void*)>);
static_assert(std::is_same_v<decltype(ModuleExit), bool()>);
static_assert(std::is_same_v<decltype(GetPluginFactory), IPluginFactory*()>);
