#pragma once

#include <cstdint>

// Primitive types of the VST3 binary interface as a Linux x86_64 build lays them out.
// Methods use the ordinary System V member-function convention, so no calling-convention
// attribute appears anywhere in these declarations.

namespace Steinberg {

using int8 = char;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using tchar = char16;
using TSize = int64;
using TPtrInt = uint64;
using UCoord = int32;

using tresult = int32;

// 16 raw ID bytes; decays to a char pointer wherever it is passed.
using TUID = int8[16];
using FIDString = const char8*;
using CString = const char8*;

// Without the COM switch the codes are a plain sequence from -1; success is kResultOk only.
inline constexpr tresult kNoInterface = -1;
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = kResultOk;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = 2;
inline constexpr tresult kNotImplemented = 3;
inline constexpr tresult kInternalError = 4;
inline constexpr tresult kNotInitialized = 5;
inline constexpr tresult kOutOfMemory = 6;

namespace Vst {

using TChar = char16;
using String128 = TChar[128];

using ParamID = uint32;
using ParamValue = double;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using CtrlNumber = int16;
using TQuarterNotes = double;
using TSamples = int64;
using ColorSpec = uint32;
using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using KnobMode = int32;

} // namespace Vst

namespace Linux {

using TimerInterval = uint64;
using FileDescriptor = int;

} // namespace Linux

static_assert(sizeof(TUID) == 16 && alignof(TUID) == 1);
static_assert(sizeof(Vst::String128) == 256 && alignof(Vst::String128) == 2);
static_assert(sizeof(TBool) == 1);
static_assert(sizeof(char16) == 2);
static_assert(sizeof(tresult) == 4);
static_assert(sizeof(TSize) == 8 && alignof(TSize) == 8);
static_assert(sizeof(TPtrInt) == 8);
static_assert(sizeof(Vst::ParamValue) == 8 && alignof(Vst::ParamValue) == 8);
static_assert(sizeof(Vst::SpeakerArrangement) == 8 && alignof(Vst::SpeakerArrangement) == 8);
static_assert(sizeof(Vst::TSamples) == 8 && sizeof(Vst::Sample32) == 4 && sizeof(Vst::Sample64) == 8);
static_assert(sizeof(Linux::TimerInterval) == 8 && sizeof(Linux::FileDescriptor) == 4);
static_assert(sizeof(FIDString) == 8);

} // namespace Steinberg
