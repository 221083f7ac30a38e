/*
 * Checks, for each interface a Linux host may call, that its ID has the expected sixteen bytes,
 * that its vtable has the expected number of slots and that the type is nothing but a table: one
 * pointer in size, abstract and without a virtual destructor. Each row of kInterfaces is built by
 * the INTERFACE macro, which computes the length and the table check when the array is defined,
 * and the tests then walk the rows. Vst3IidEquals is checked for distinct IDs across all rows and
 * for copies, altered bytes and null.
 */
#include "platform/vst3/Vst3Controller.h"
#include "platform/vst3/Vst3HostContext.h"
#include "platform/vst3/Vst3Processor.h"
#include "platform/vst3/Vst3View.h"
#include "tests/vst3/VtableSlot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>

using namespace Steinberg;

namespace {

// What a host relies on for every interface: one vptr, no data, no destructor slot.
template <class Interface>
constexpr bool isPureTable()
{
  // 8 bytes is one vptr on a 64-bit target, so any data member or second base makes this false; a
  // virtual destructor would add slots of its own to the table.
  return sizeof(Interface) == 8 && std::is_abstract_v<Interface> &&
         !std::has_virtual_destructor_v<Interface>;
}

std::string hexBytes(const int8* id)
{
  std::string text;
  for (int i = 0; i < 16; ++i) {
    char byte[4];
    // The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended into more
    // than two digits; the buffer of 4 holds a space, two digits and the terminator. Only the
    // first byte has no leading space, so the text is sixteen pairs separated by single spaces.
    std::snprintf(byte, sizeof(byte), i == 0 ? "%02X" : " %02X", static_cast<unsigned char>(id[i]));
    text += byte;
  }
  return text;
}

struct InterfaceCase
{
  const char* name;
  const int8* iid;
  const char* linuxBytes;
  // vtableLength is computed from the type by vtableLengthOf; expectedLength is the row's fixed
  // count, and the test compares the two.
  std::ptrdiff_t vtableLength;
  std::ptrdiff_t expectedLength;
  bool pureTable;
};

#define INTERFACE(I, bytes, length)                                                               \
  InterfaceCase { #I, I::iid, bytes, vtableLengthOf<I>(), length, isPureTable<I>() }

// IDs and vtable lengths as a Linux build of the reference declarations has them.
const InterfaceCase kInterfaces[] = {
  INTERFACE(FUnknown, "00 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 46", 3),
  INTERFACE(IPluginBase, "22 88 8D DB 15 6E 45 AE 83 58 B3 48 08 19 06 25", 5),
  INTERFACE(IPluginFactory, "7A 4D 81 1C 52 11 4A 1F AE D9 D2 EE 0B 43 BF 9F", 7),
  INTERFACE(IPluginFactory2, "00 07 B6 50 F2 4B 4C 0B A4 64 ED B9 F0 0B 2A BB", 8),
  INTERFACE(IPluginFactory3, "45 55 A2 AB C1 23 4E 57 9B 12 29 10 36 87 89 31", 10),
  INTERFACE(IBStream, "C3 BF 6E A2 30 99 47 52 9B 6B F9 90 1E E3 3E 9B", 7),
  INTERFACE(ISizeableStream, "04 F9 54 9E E0 2F 4E 6E 87 E8 6A 87 47 F4 E1 7F", 5),
  INTERFACE(Vst::IComponent, "E8 31 FF 31 F2 D5 43 01 92 8E BB EE 25 69 78 02", 14),
  INTERFACE(Vst::IAudioProcessor, "42 04 3F 99 B7 DA 45 3C A5 69 E7 9D 9A AE C3 3D", 11),
  INTERFACE(Vst::IProcessContextRequirements, "2A 65 43 03 EF 76 4E 3D 95 B5 FE 83 73 0E F6 D0", 4),
  INTERFACE(Vst::IAudioPresentationLatency, "30 9E CE 78 EB 7D 4F AE 8B 22 25 D9 09 FD 08 B6", 4),
  INTERFACE(Vst::IConnectionPoint, "70 A4 15 6F 6E 6E 40 26 98 91 48 BF AA 60 D8 D1", 6),
  INTERFACE(Vst::IMessage, "93 6F 03 3B C6 C0 47 DB BB 08 82 F8 13 C1 E6 13", 6),
  INTERFACE(Vst::IAttributeList, "1E 5F 0A EB CC 7F 45 33 A2 54 40 11 38 AD 5E E4", 11),
  INTERFACE(Vst::IStreamAttributes, "D6 CE 2F FC EF AF 4B 8C 9E 74 F1 BB 12 DA 44 B4", 5),
  INTERFACE(Vst::IHostApplication, "58 E5 95 CC DB 2D 49 69 8B 6A AF 8C 36 A6 64 E5", 5),
  INTERFACE(Vst::IPlugInterfaceSupport, "4F B5 8B 9E 9E AA 4E 0F AB 36 1C 1C CC B5 6F EA", 4),
  INTERFACE(Vst::IParameterChanges, "A4 77 96 63 0B B6 4A 56 B4 43 84 A8 46 6F EB 9D", 6),
  INTERFACE(Vst::IParamValueQueue, "01 26 3A 18 ED 07 4F 6F 98 C9 D3 56 46 86 F9 BA", 7),
  INTERFACE(Vst::IEventList, "3A 2C 42 14 34 63 49 FE B2 C4 F3 97 B9 69 5A 44", 6),
  INTERFACE(Vst::IEditController, "DC D7 BB E3 77 42 44 8D A8 74 AA CC 97 9C 75 9E", 18),
  INTERFACE(Vst::IEditController2, "7F 4E FE 59 F3 20 49 67 AC 27 A3 AE AF B6 30 38", 6),
  INTERFACE(Vst::IComponentHandler, "93 A0 BE A3 0B D0 45 DB 8E 89 0B 0C C1 E4 6A C6", 7),
  INTERFACE(Vst::IComponentHandler2, "F0 40 B4 B3 A3 60 45 EC AB CD C0 45 B4 D5 A2 CC", 7),
  INTERFACE(Vst::IMidiMapping, "DF 0F F9 F7 49 B7 46 69 B6 3A B7 32 7A DB F5 E5", 4),
  INTERFACE(Vst::IUnitInfo, "3D 4B D6 B5 91 3A 4F D2 A8 86 E7 68 A5 EB 92 C1", 15),
  INTERFACE(Vst::ChannelContext::IInfoListener, "0F 19 47 81 8D 98 4A DA BB A0 C1 EF C0 11 D8 D0", 4),
  INTERFACE(IPlugView, "5B C3 25 07 D0 60 49 EA A6 15 1B 52 2B 75 5B 29", 15),
  INTERFACE(IPlugFrame, "36 7F AF 01 AF A9 46 93 8D 4D A2 A0 ED 08 82 A3", 4),
  INTERFACE(IPlugViewContentScaleSupport, "65 ED 96 90 8A C4 45 25 8A AD EF 7A 72 EA 70 3F", 4),
  INTERFACE(Linux::IRunLoop, "18 C3 53 66 97 76 4F 1A 9C 5B 83 85 7A 87 13 89", 7),
  INTERFACE(Linux::IEventHandler, "56 1E 65 C9 13 A0 49 6F 81 3A 2C 35 65 4D 79 83", 4),
  INTERFACE(Linux::ITimerHandler, "10 BD D9 4F 41 42 47 74 82 1F AD 8F EC A7 2C A9", 4),
};

#undef INTERFACE

TEST(Vst3Interfaces, IidsHaveTheLinuxBytes)
{
  for (const InterfaceCase& c : kInterfaces)
    EXPECT_EQ(hexBytes(c.iid), c.linuxBytes) << c.name;
}

TEST(Vst3Interfaces, VtablesHaveTheirLengthAndNothingElse)
{
  for (const InterfaceCase& c : kInterfaces) {
    // Lengths include inherited slots: FUnknown has 3, and IPluginBase, which adds initialize and
    // terminate, has 5.
    EXPECT_EQ(c.vtableLength, c.expectedLength) << c.name;
    EXPECT_TRUE(c.pureTable) << c.name;
  }
}

TEST(Vst3Interfaces, NoTwoInterfacesShareAnId)
{
  for (const InterfaceCase& a : kInterfaces)
    for (const InterfaceCase& b : kInterfaces) {
      // Rows are told apart by address, so every ordered pair of distinct rows is compared, each
      // unordered pair twice.
      if (&a != &b) {
        EXPECT_FALSE(Vst3IidEquals(a.iid, b.iid)) << a.name << " " << b.name;
      }
    }
}

TEST(Vst3Interfaces, IidEqualsComparesAllSixteenBytes)
{
  TUID copy;
  std::memcpy(copy, Vst::IComponent::iid, sizeof(copy));
  EXPECT_TRUE(Vst3IidEquals(copy, Vst::IComponent::iid));
  // The Windows form of the same words differs only in bytes 0..7.
  constexpr TUID windowsOrder = {'\x31', '\xFF', '\x31', '\xE8', '\xD5', '\xF2', '\x01', '\x43',
                                 '\x92', '\x8E', '\xBB', '\xEE', '\x25', '\x69', '\x78', '\x02'};
  EXPECT_FALSE(Vst3IidEquals(windowsOrder, Vst::IComponent::iid));
  // Flipping one bit of the last byte shows the comparison reaches byte 15 and does not stop at a
  // prefix.
  copy[15] ^= 1;
  EXPECT_FALSE(Vst3IidEquals(copy, Vst::IComponent::iid));
  // A null ID on either side must compare unequal.
  EXPECT_FALSE(Vst3IidEquals(nullptr, Vst::IComponent::iid));
  EXPECT_FALSE(Vst3IidEquals(Vst::IComponent::iid, nullptr));
}

} // namespace
