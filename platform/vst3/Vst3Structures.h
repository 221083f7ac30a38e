/*
 * Declares the plain structures passed across the host interface, with every field order and width
 * fixed so each struct's bytes line up with what the host reads and writes. The static_asserts at
 * the end pin each size, alignment and offset, so a changed field type or order fails to compile
 * instead of misreading memory at run time. Factory and class descriptions hold 8-bit or UTF-16
 * text in fixed arrays, while ProcessData only points at buffers, parameter changes, events and
 * context. The unions in AudioBusBuffers and Event are read by a selector field outside them.
 */
#pragma once

#include "platform/vst3/Vst3Types.h"

#include <cstddef>

// Every structure here has natural System V layout: on x86_64 Linux the interface's pack limit
// of 16 lowers no member's alignment, so no pack pragma is needed (and pack(1) or pack(4) would
// break ProcessSetup and ProcessData).

namespace Steinberg {

// Flags are single bits, so several combine with |; bit 2 has no constant here.
struct PFactoryInfo
{
  static constexpr int32 kNoFlags = 0;
  static constexpr int32 kClassesDiscardable = 1 << 0;
  static constexpr int32 kLicenseCheck = 1 << 1;
  static constexpr int32 kComponentNonDiscardable = 1 << 3;
  static constexpr int32 kUnicode = 1 << 4;

  // Byte capacities: 64 + 256 + 128 = 448 puts flags at offset 448 and makes the size 452.
  static constexpr int kNameSize = 64;
  static constexpr int kURLSize = 256;
  static constexpr int kEmailSize = 128;

  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  int32 flags;
};

// The TUID is 16 bytes, so cardinality starts at 16, category at 20 and name at 20 + 32 = 52,
// ending at 52 + 64 = 116.
struct PClassInfo
{
  // The largest int32 value.
  static constexpr int32 kManyInstances = 0x7FFFFFFF;

  static constexpr int kCategorySize = 32;
  static constexpr int kNameSize = 64;

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
};

// Starts with the same four fields at the same offsets as PClassInfo, then classFlags at 116,
// subCategories at 120 and three 64-byte texts at 248, 312 and 376, ending at 440.
struct PClassInfo2
{
  static constexpr int kVendorSize = 64;
  static constexpr int kVersionSize = 64;
  static constexpr int kSubCategoriesSize = 128;

  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  char8 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];
};

// PClassInfo2 with the display texts in UTF-16; category and sub-categories stay 8-bit.
struct PClassInfoW
{
  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  // 64 UTF-16 units take 128 bytes, so classFlags moves to 52 + 128 = 180, against 116 in
  // PClassInfo2.
  char16 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[PClassInfo2::kSubCategoriesSize];
  // Each of these three is 128 bytes: 312, 440 and 568, ending at 696.
  char16 vendor[PClassInfo2::kVendorSize];
  char16 version[PClassInfo2::kVersionSize];
  char16 sdkVersion[PClassInfo2::kVersionSize];
};

// Physical pixels on Linux.
struct ViewRect
{
  int32 left;
  int32 top;
  int32 right;
  int32 bottom;
};

namespace Vst {

// Only declared, since ProcessData holds pointers to them and nothing here calls them.
class IParameterChanges;
class IEventList;

// Three int32 fields end at 12; the 8-byte sampleRate is aligned to 16, leaving 4 bytes of padding
// and a size of 24, where pack(4) would give offset 12 and size 20.
struct ProcessSetup
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  SampleRate sampleRate;
};

// numChannels is followed by 4 bytes of padding so the 64-bit silenceFlags sits at 8 and the
// pointer union at 16, for 24 bytes.
struct AudioBusBuffers
{
  int32 numChannels;
  uint64 silenceFlags;
  // Which member is live follows ProcessData::symbolicSampleSize.
  union
  {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

struct FrameRate
{
  static constexpr uint32 kPullDownRate = 1 << 0;
  static constexpr uint32 kDropRate = 1 << 1;

  uint32 framesPerSecond;
  uint32 flags;
};

struct Chord
{
  static constexpr int16 kChordMask = 0x0FFF;
  // 0xF000 is above int16's maximum of 32767, hence the cast; it covers the top four bits, which
  // kChordMask's low twelve leave out.
  static constexpr int16 kReservedMask = static_cast<int16>(0xF000);

  uint8 keyNote;
  uint8 rootNote;
  int16 chordMask;
};

struct ProcessContext
{
  // Bits 1 to 3 describe transport and bits 8 to 18 are validity flags; bits 0, 4 to 7 and 16 have
  // no constant here.
  static constexpr uint32 kPlaying = 1 << 1;
  static constexpr uint32 kCycleActive = 1 << 2;
  static constexpr uint32 kRecording = 1 << 3;
  static constexpr uint32 kSystemTimeValid = 1 << 8;
  static constexpr uint32 kProjectTimeMusicValid = 1 << 9;
  static constexpr uint32 kTempoValid = 1 << 10;
  static constexpr uint32 kBarPositionValid = 1 << 11;
  static constexpr uint32 kCycleValid = 1 << 12;
  static constexpr uint32 kTimeSigValid = 1 << 13;
  static constexpr uint32 kSmpteValid = 1 << 14;
  static constexpr uint32 kClockValid = 1 << 15;
  static constexpr uint32 kContTimeValid = 1 << 17;
  static constexpr uint32 kChordValid = 1 << 18;

  // Four bytes of padding follow state so the double sampleRate sits at 8.
  uint32 state;
  double sampleRate;
  TSamples projectTimeSamples;
  int64 systemTime;
  TSamples continousTimeSamples;
  TQuarterNotes projectTimeMusic;
  TQuarterNotes barPositionMusic;
  TQuarterNotes cycleStartMusic;
  TQuarterNotes cycleEndMusic;
  double tempo;
  // From 80: two int32, the 4-byte Chord at 88, smpteOffsetSubframes at 92, the 8-byte FrameRate
  // at 96 and samplesToNextClock at 104; padding rounds 108 up to 112.
  int32 timeSigNumerator;
  int32 timeSigDenominator;
  Chord chord;
  int32 smpteOffsetSubframes;
  FrameRate frameRate;
  int32 samplesToNextClock;
};

// Five int32 fields end at 20; padding moves the first pointer to 24, and seven 8-byte pointers
// fill 24 to 80.
struct ProcessData
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

// The offsets show MediaType, BusDirection and BusType each taking 4 bytes; name, 128 UTF-16
// units, runs 256 bytes from 12 to 268.
struct BusInfo
{
  static constexpr uint32 kDefaultActive = 1 << 0;
  static constexpr uint32 kIsControlVoltage = 1 << 1;

  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  String128 name;
  BusType busType;
  uint32 flags;
};

struct RoutingInfo
{
  MediaType mediaType;
  int32 busIndex;
  int32 channel;
};

// Three 256-byte strings from offset 4 end at 772; stepCount fills 772 to 776, so the double
// default lands at 776 with no padding, and the size 792 is a multiple of 8.
struct ParameterInfo
{
  static constexpr int32 kNoFlags = 0;
  static constexpr int32 kCanAutomate = 1 << 0;
  static constexpr int32 kIsReadOnly = 1 << 1;
  static constexpr int32 kIsWrapAround = 1 << 2;
  static constexpr int32 kIsList = 1 << 3;
  static constexpr int32 kIsHidden = 1 << 4;
  static constexpr int32 kIsProgramChange = 1 << 15;
  static constexpr int32 kIsBypass = 1 << 16;

  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32 stepCount;
  // Parameter's constructor clamps this into 0..1 and uses 0 when it is NaN.
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32 flags;
};

struct UnitInfo
{
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};

struct ProgramListInfo
{
  ProgramListID id;
  String128 name;
  int32 programCount;
};

// The two int16 fields share the first 4 bytes, so tuning starts at 4 and the size is 20.
struct NoteOnEvent
{
  int16 channel;
  int16 pitch;
  float tuning;
  float velocity;
  int32 length;
  int32 noteId;
};

// The order differs from NoteOnEvent: velocity comes before noteId and tuning is last, at 12.
struct NoteOffEvent
{
  int16 channel;
  int16 pitch;
  float velocity;
  int32 noteId;
  float tuning;
};

struct DataEvent
{
  static constexpr uint32 kMidiSysEx = 0;

  // Two uint32 fields fill 8 bytes, so the pointer sits at 8 with no padding.
  uint32 size;
  uint32 type;
  const uint8* bytes;
};

// Payloads an equaliser never reads: only their size and alignment are fixed here, so that an
// Event copied by value carries them whole.
struct PolyPressureEvent
{
  alignas(4) uint8 payload[12];
};

struct ChordEvent
{
  alignas(8) uint8 payload[16];
};

struct ScaleEvent
{
  alignas(8) uint8 payload[16];
};

struct LegacyMIDICCOutEvent
{
  uint8 payload[4];
};

struct NoteExpressionValueEvent
{
  alignas(8) uint8 payload[16];
};

struct NoteExpressionTextEvent
{
  alignas(8) uint8 payload[24];
};

// The header of two int32, a TQuarterNotes at 8 and two uint16 at 16 and 18 ends at 20 and is
// padded to 24, where the 8-aligned union starts; its largest member, NoteExpressionTextEvent at
// 24 bytes, makes the size 48.
struct Event
{
  static constexpr uint16 kIsLive = 1 << 0;
  static constexpr uint16 kUserReserved1 = 1 << 14;
  static constexpr uint16 kUserReserved2 = 1 << 15;

  static constexpr uint16 kNoteOnEvent = 0;
  static constexpr uint16 kNoteOffEvent = 1;
  static constexpr uint16 kDataEvent = 2;
  static constexpr uint16 kPolyPressureEvent = 3;
  static constexpr uint16 kNoteExpressionValueEvent = 4;
  static constexpr uint16 kNoteExpressionTextEvent = 5;
  static constexpr uint16 kChordEvent = 6;
  static constexpr uint16 kScaleEvent = 7;
  // The largest uint16 value, set apart from the consecutive types 0 to 7.
  static constexpr uint16 kLegacyMIDICCOutEvent = 65535;

  int32 busIndex;
  int32 sampleOffset;
  TQuarterNotes ppqPosition;
  uint16 flags;
  uint16 type;
  // `type` selects the member.
  union
  {
    NoteOnEvent noteOn;
    NoteOffEvent noteOff;
    DataEvent data;
    PolyPressureEvent polyPressure;
    NoteExpressionValueEvent noteExpressionValue;
    NoteExpressionTextEvent noteExpressionText;
    ChordEvent chord;
    ScaleEvent scale;
    LegacyMIDICCOutEvent midiCCOut;
  };
};

} // namespace Vst

// Any changed field width, order or array size stops the build here rather than shifting bytes the
// host reads.
static_assert(sizeof(PFactoryInfo) == 452 && alignof(PFactoryInfo) == 4);
static_assert(offsetof(PFactoryInfo, url) == 64);
static_assert(offsetof(PFactoryInfo, email) == 320);
static_assert(offsetof(PFactoryInfo, flags) == 448);

static_assert(sizeof(PClassInfo) == 116 && alignof(PClassInfo) == 4);
static_assert(offsetof(PClassInfo, cardinality) == 16);
static_assert(offsetof(PClassInfo, category) == 20);
static_assert(offsetof(PClassInfo, name) == 52);

static_assert(sizeof(PClassInfo2) == 440 && alignof(PClassInfo2) == 4);
static_assert(offsetof(PClassInfo2, cardinality) == 16);
static_assert(offsetof(PClassInfo2, category) == 20);
static_assert(offsetof(PClassInfo2, name) == 52);
static_assert(offsetof(PClassInfo2, classFlags) == 116);
static_assert(offsetof(PClassInfo2, subCategories) == 120);
static_assert(offsetof(PClassInfo2, vendor) == 248);
static_assert(offsetof(PClassInfo2, version) == 312);
static_assert(offsetof(PClassInfo2, sdkVersion) == 376);

static_assert(sizeof(PClassInfoW) == 696 && alignof(PClassInfoW) == 4);
static_assert(offsetof(PClassInfoW, cardinality) == 16);
static_assert(offsetof(PClassInfoW, category) == 20);
static_assert(offsetof(PClassInfoW, name) == 52);
static_assert(offsetof(PClassInfoW, classFlags) == 180);
static_assert(offsetof(PClassInfoW, subCategories) == 184);
static_assert(offsetof(PClassInfoW, vendor) == 312);
static_assert(offsetof(PClassInfoW, version) == 440);
static_assert(offsetof(PClassInfoW, sdkVersion) == 568);

static_assert(sizeof(ViewRect) == 16 && alignof(ViewRect) == 4);
static_assert(offsetof(ViewRect, top) == 4);
static_assert(offsetof(ViewRect, right) == 8);
static_assert(offsetof(ViewRect, bottom) == 12);

namespace Vst {

static_assert(sizeof(ProcessSetup) == 24 && alignof(ProcessSetup) == 8);
static_assert(offsetof(ProcessSetup, symbolicSampleSize) == 4);
static_assert(offsetof(ProcessSetup, maxSamplesPerBlock) == 8);
static_assert(offsetof(ProcessSetup, sampleRate) == 16);

static_assert(sizeof(AudioBusBuffers) == 24 && alignof(AudioBusBuffers) == 8);
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8);
static_assert(offsetof(AudioBusBuffers, channelBuffers32) == 16);
static_assert(offsetof(AudioBusBuffers, channelBuffers64) == 16);

static_assert(sizeof(ProcessData) == 80 && alignof(ProcessData) == 8);
static_assert(offsetof(ProcessData, symbolicSampleSize) == 4);
static_assert(offsetof(ProcessData, numSamples) == 8);
static_assert(offsetof(ProcessData, numInputs) == 12);
static_assert(offsetof(ProcessData, numOutputs) == 16);
static_assert(offsetof(ProcessData, inputs) == 24);
static_assert(offsetof(ProcessData, outputs) == 32);
static_assert(offsetof(ProcessData, inputParameterChanges) == 40);
static_assert(offsetof(ProcessData, outputParameterChanges) == 48);
static_assert(offsetof(ProcessData, inputEvents) == 56);
static_assert(offsetof(ProcessData, outputEvents) == 64);
static_assert(offsetof(ProcessData, processContext) == 72);

static_assert(sizeof(FrameRate) == 8 && alignof(FrameRate) == 4);
static_assert(offsetof(FrameRate, flags) == 4);
static_assert(sizeof(Chord) == 4 && alignof(Chord) == 2);
static_assert(offsetof(Chord, rootNote) == 1);
static_assert(offsetof(Chord, chordMask) == 2);

static_assert(sizeof(ProcessContext) == 112 && alignof(ProcessContext) == 8);
static_assert(offsetof(ProcessContext, sampleRate) == 8);
static_assert(offsetof(ProcessContext, projectTimeSamples) == 16);
static_assert(offsetof(ProcessContext, systemTime) == 24);
static_assert(offsetof(ProcessContext, continousTimeSamples) == 32);
static_assert(offsetof(ProcessContext, projectTimeMusic) == 40);
static_assert(offsetof(ProcessContext, barPositionMusic) == 48);
static_assert(offsetof(ProcessContext, cycleStartMusic) == 56);
static_assert(offsetof(ProcessContext, cycleEndMusic) == 64);
static_assert(offsetof(ProcessContext, tempo) == 72);
static_assert(offsetof(ProcessContext, timeSigNumerator) == 80);
static_assert(offsetof(ProcessContext, timeSigDenominator) == 84);
static_assert(offsetof(ProcessContext, chord) == 88);
static_assert(offsetof(ProcessContext, smpteOffsetSubframes) == 92);
static_assert(offsetof(ProcessContext, frameRate) == 96);
static_assert(offsetof(ProcessContext, samplesToNextClock) == 104);

static_assert(sizeof(BusInfo) == 276 && alignof(BusInfo) == 4);
static_assert(offsetof(BusInfo, direction) == 4);
static_assert(offsetof(BusInfo, channelCount) == 8);
static_assert(offsetof(BusInfo, name) == 12);
static_assert(offsetof(BusInfo, busType) == 268);
static_assert(offsetof(BusInfo, flags) == 272);

static_assert(sizeof(RoutingInfo) == 12 && alignof(RoutingInfo) == 4);
static_assert(offsetof(RoutingInfo, busIndex) == 4);
static_assert(offsetof(RoutingInfo, channel) == 8);

static_assert(sizeof(ParameterInfo) == 792 && alignof(ParameterInfo) == 8);
static_assert(offsetof(ParameterInfo, title) == 4);
static_assert(offsetof(ParameterInfo, shortTitle) == 260);
static_assert(offsetof(ParameterInfo, units) == 516);
static_assert(offsetof(ParameterInfo, stepCount) == 772);
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776);
static_assert(offsetof(ParameterInfo, unitId) == 784);
static_assert(offsetof(ParameterInfo, flags) == 788);

static_assert(sizeof(UnitInfo) == 268 && alignof(UnitInfo) == 4);
static_assert(offsetof(UnitInfo, parentUnitId) == 4);
static_assert(offsetof(UnitInfo, name) == 8);
static_assert(offsetof(UnitInfo, programListId) == 264);

static_assert(sizeof(ProgramListInfo) == 264 && alignof(ProgramListInfo) == 4);
static_assert(offsetof(ProgramListInfo, name) == 4);
static_assert(offsetof(ProgramListInfo, programCount) == 260);

static_assert(sizeof(NoteOnEvent) == 20 && alignof(NoteOnEvent) == 4);
static_assert(offsetof(NoteOnEvent, pitch) == 2);
static_assert(offsetof(NoteOnEvent, tuning) == 4);
static_assert(offsetof(NoteOnEvent, velocity) == 8);
static_assert(offsetof(NoteOnEvent, length) == 12);
static_assert(offsetof(NoteOnEvent, noteId) == 16);

static_assert(sizeof(NoteOffEvent) == 16 && alignof(NoteOffEvent) == 4);
static_assert(offsetof(NoteOffEvent, pitch) == 2);
static_assert(offsetof(NoteOffEvent, velocity) == 4);
static_assert(offsetof(NoteOffEvent, noteId) == 8);
static_assert(offsetof(NoteOffEvent, tuning) == 12);

static_assert(sizeof(DataEvent) == 16 && alignof(DataEvent) == 8);
static_assert(offsetof(DataEvent, type) == 4);
static_assert(offsetof(DataEvent, bytes) == 8);

static_assert(sizeof(PolyPressureEvent) == 12 && alignof(PolyPressureEvent) == 4);
static_assert(sizeof(ChordEvent) == 16 && alignof(ChordEvent) == 8);
static_assert(sizeof(ScaleEvent) == 16 && alignof(ScaleEvent) == 8);
static_assert(sizeof(LegacyMIDICCOutEvent) == 4 && alignof(LegacyMIDICCOutEvent) == 1);
static_assert(sizeof(NoteExpressionValueEvent) == 16 && alignof(NoteExpressionValueEvent) == 8);
static_assert(sizeof(NoteExpressionTextEvent) == 24 && alignof(NoteExpressionTextEvent) == 8);

// Every union member must start at 24, the same place, for `type` to pick among them.
static_assert(sizeof(Event) == 48 && alignof(Event) == 8);
static_assert(offsetof(Event, sampleOffset) == 4);
static_assert(offsetof(Event, ppqPosition) == 8);
static_assert(offsetof(Event, flags) == 16);
static_assert(offsetof(Event, type) == 18);
static_assert(offsetof(Event, noteOn) == 24);
static_assert(offsetof(Event, noteOff) == 24);
static_assert(offsetof(Event, data) == 24);
static_assert(offsetof(Event, noteExpressionText) == 24);
static_assert(offsetof(Event, midiCCOut) == 24);

} // namespace Vst
} // namespace Steinberg
