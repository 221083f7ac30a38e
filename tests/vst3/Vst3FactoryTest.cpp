/*
 * Loads the bundle's shared library and calls its exported entry points and plug-in factory as a
 * host does. The fixture enters the module with the library's own handle on construction and exits
 * it on destruction, so each test runs inside one entry. The tests cover how first factory calls
 * share one factory and count references, and the byte layout of the vendor and class records.
 * They also cover which class IDs and interfaces createInstance accepts, creation from many
 * threads, entry counting under both export names, and, through nm, the exact set of exported
 * symbols.
 */
#include <gtest/gtest.h>

#include <array>
#include <barrier>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Processor.h"
#include "platform/vst3/Vst3View.h"
#include "tools/host/Vst3Module.h"

// The module's exports and its factory, called as a host calls them through dlopen.

using namespace Steinberg;
using vst3host::Vst3Library;

namespace {

// createInstance must reject this ID with any single bit flipped.
constexpr unsigned char kClassId[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                        'M',  'r',  'v',  'n',  'T',  'v',  'r',  '1'};

// The array has no terminating zero, so it is only ever passed where 16 bytes are read.
const char* ClassId() { return reinterpret_cast<const char*>(kClassId); }

// The text, then zeros to the end of the field.
template <class Char, size_t N>
void ExpectText(const Char (&field)[N], const Char* text)
{
  // N zeros with the text copied over the start; the text must fit in N elements.
  std::vector<Char> expected(N, 0);
  std::copy(text, text + std::char_traits<Char>::length(text), expected.begin());
  // Comparing the whole field also checks the zeros after the text, which the 0xAB prefill would
  // otherwise expose.
  EXPECT_EQ(std::memcmp(field, expected.data(), sizeof field), 0) << sizeof(Char) << "-byte field of " << N;
}

// The class record, with its display texts 8-bit or, in the Unicode copy, 16-bit.
template <class Info, class Char>
void ExpectTavrelClass(const Info& info, const Char* name, const Char* version, const Char* sdkVersion)
{
  // An empty text of the right character type, so the vendor field must be all zeros.
  const Char none[1] = {};
  EXPECT_EQ(std::memcmp(info.cid, kClassId, 16), 0);
  // These equal PClassInfo::kManyInstances and Vst::kSimpleModeSupported, as the constants test
  // pins them.
  EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
  EXPECT_EQ(info.classFlags, 2u);
  ExpectText(info.category, "Audio Module Class");
  ExpectText(info.subCategories, "Fx|EQ");
  ExpectText(info.name, name);
  ExpectText(info.vendor, none);
  ExpectText(info.version, version);
  ExpectText(info.sdkVersion, sdkVersion);
}

class Vst3Factory : public testing::Test
{
protected:
  // Every test therefore starts with the module entered exactly once.
  Vst3Factory() { EXPECT_TRUE(library.moduleEntry(library.Handle())); }
  ~Vst3Factory() override { library.moduleExit(); }

  Vst3Library library{TAVREL_VST3_BUNDLE};
};

TEST_F(Vst3Factory, SecondCallSharesTheFactoryAndFreshOneFollowsTheLastRelease)
{
  IPluginFactory* first = library.getPluginFactory();
  IPluginFactory* second = library.getPluginFactory();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // Two getPluginFactory calls gave two references, so this addRef returns 3.
  EXPECT_EQ(first->addRef(), 3u);
  EXPECT_EQ(first->release(), 2u);
  EXPECT_EQ(second->release(), 1u);
  EXPECT_EQ(first->release(), 0u);

  // After the count reached 0, a new call must still give a working factory with one reference;
  // its address is not compared.
  IPluginFactory* fresh = library.getPluginFactory();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->addRef(), 2u);
  EXPECT_EQ(fresh->release(), 1u);
  EXPECT_EQ(fresh->countClasses(), 1);
  PClassInfo2 info{};
  ASSERT_EQ(static_cast<IPluginFactory2*>(fresh)->getClassInfo2(0, &info), kResultOk);
  EXPECT_EQ(std::memcmp(info.cid, kClassId, 16), 0);
  EXPECT_EQ(fresh->release(), 0u);
}

TEST_F(Vst3Factory, ConcurrentFirstCallsMakeOneFactory)
{
  // Many rounds, each from no factory at all, to give two first calls a chance to meet.
  constexpr int kCallers = 8;
  // Every round ends with all references released, so each round's calls race to create the
  // factory anew.
  constexpr int kRounds = 300;
  std::array<IPluginFactory*, kCallers> factories{};
  // Both barriers count the callers plus the main thread, so the main thread reads factories only
  // while the callers are parked.
  std::barrier roundStart(kCallers + 1);
  std::barrier roundEnd(kCallers + 1);
  std::vector<std::thread> callers;
  for (int i = 0; i < kCallers; ++i)
    callers.emplace_back([&, i] {
      for (int round = 0; round < kRounds; ++round)
      {
        roundStart.arrive_and_wait();
        factories[i] = library.getPluginFactory();
        roundEnd.arrive_and_wait();
      }
    });
  int splitRounds = 0;
  for (int round = 0; round < kRounds; ++round)
  {
    roundStart.arrive_and_wait();
    roundEnd.arrive_and_wait();
    const std::set<IPluginFactory*> distinct(factories.begin(), factories.end());
    splitRounds += distinct.size() != 1;
    // With one shared factory the eight callers hold eight references, so addRef returns 9; on a
    // split it still adds one, which the release below balances.
    if (distinct.size() == 1)
      EXPECT_EQ(factories[0]->addRef(), kCallers + 1u);
    else
      factories[0]->addRef();
    EXPECT_EQ(factories[0]->countClasses(), 1);
    factories[0]->release();
    // Drops each caller's reference, so every factory returns to zero before the next round.
    for (IPluginFactory* factory : factories)
      factory->release();
  }
  for (std::thread& caller : callers)
    caller.join();
  EXPECT_EQ(splitRounds, 0);
}

TEST_F(Vst3Factory, RecordsHoldTheMakerAndTheClassByteForByte)
{
  IPluginFactory* factory = library.getPluginFactory();
  void* object = nullptr;
  // queryInterface hands out a reference of its own, released at the end alongside the factory's.
  ASSERT_EQ(factory->queryInterface(IPluginFactory3::iid, &object), kResultOk);
  auto* factory3 = static_cast<IPluginFactory3*>(object);

  PFactoryInfo maker{};
  ASSERT_EQ(factory->getFactoryInfo(&maker), kResultOk);
  ExpectText(maker.vendor, "Morvanth");
  ExpectText(maker.url, "https://www.morvanth.example");
  ExpectText(maker.email, "support@morvanth.example");
  // kUnicode tells a host to read the 16-bit records from getClassInfoUnicode.
  EXPECT_EQ(maker.flags, PFactoryInfo::kUnicode);

  PClassInfo2 info;
  // Prefilling with 0xAB makes any byte the factory leaves unwritten fail the comparisons.
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_EQ(factory3->getClassInfo2(0, &info), kResultOk);
  ExpectTavrelClass(info, "Tavrel", "1.0.0", "VST 3.7.6");

  PClassInfo first{};
  ASSERT_EQ(factory->getClassInfo(0, &first), kResultOk);
  // PClassInfo2 begins with the same fields as PClassInfo, so the older record must match its
  // leading bytes exactly.
  EXPECT_EQ(std::memcmp(&first, &info, sizeof first), 0);

  PClassInfoW wide;
  std::memset(&wide, 0xAB, sizeof wide);
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
  ExpectTavrelClass(wide, u"Tavrel", u"1.0.0", u"VST 3.7.6");

  // Indices 1 and -1 lie outside the single class; any failing code is accepted.
  EXPECT_NE(factory3->getClassInfo2(1, &info), kResultOk);
  EXPECT_NE(factory3->getClassInfoUnicode(-1, &wide), kResultOk);
  EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
  factory3->release();
  factory->release();
}

TEST_F(Vst3Factory, OnlyTheExactClassIdAndAnOfferedInterfaceCreateAnInstance)
{
  IPluginFactory* factory = library.getPluginFactory();
  for (int byte = 0; byte < 16; ++byte)
  {
    // Flips the lowest and then the highest bit of each of the 16 bytes, giving 32 near-miss IDs.
    for (unsigned char flip : {0x01, 0x80})
    {
      unsigned char other[16];
      std::memcpy(other, kClassId, 16);
      other[byte] ^= flip;
      // object starts non-null, so the check below proves that a failed call clears it.
      void* object = &object;
      EXPECT_EQ(factory->createInstance(reinterpret_cast<const char*>(other), Vst::IComponent::iid, &object),
                kNoInterface)
        << "byte " << byte;
      EXPECT_EQ(object, nullptr);
    }
  }

  void* object = &object;
  EXPECT_EQ(factory->createInstance(ClassId(), IPlugView::iid, &object), kNoInterface);
  EXPECT_EQ(object, nullptr);
  // A null class ID is refused like an unknown one, and a null out-pointer is refused as an
  // invalid argument.
  EXPECT_EQ(factory->createInstance(nullptr, Vst::IComponent::iid, &object), kNoInterface);
  EXPECT_EQ(factory->createInstance(ClassId(), Vst::IComponent::iid, nullptr), kInvalidArgument);

  ASSERT_EQ(factory->createInstance(ClassId(), Vst::IAudioProcessor::iid, &object), kResultOk);
  auto* processor = static_cast<Vst::IAudioProcessor*>(object);
  // The creation reference was dropped: the host's is the only one.
  EXPECT_EQ(processor->addRef(), 2u);
  EXPECT_EQ(processor->release(), 1u);
  EXPECT_EQ(processor->release(), 0u);
  factory->release();
}

TEST_F(Vst3Factory, InstancesRequestedFromManyThreadsAtOnceAreEachTheirOwn)
{
  constexpr int kThreads = 8;
  constexpr int kEach = 4;
  IPluginFactory* factory = library.getPluginFactory();
  std::vector<Vst::IComponent*> made(kThreads * kEach, nullptr);
  // Only the workers wait on this barrier, so all eight start creating at the same moment.
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int i = 0; i < kEach; ++i)
      {
        void* object = nullptr;
        // A failed creation leaves its slot null, which the ASSERT below reports.
        if (factory->createInstance(ClassId(), Vst::IComponent::iid, &object) == kResultOk)
          made[t * kEach + i] = static_cast<Vst::IComponent*>(object);
      }
    });
  for (std::thread& thread : threads)
    thread.join();

  const std::set<Vst::IComponent*> distinct(made.begin(), made.end());
  // 32 distinct pointers means no two callers received the same object.
  EXPECT_EQ(distinct.size(), made.size());
  for (Vst::IComponent* component : made)
  {
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->initialize(nullptr), kResultOk);
    EXPECT_EQ(component->getBusCount(Vst::kAudio, Vst::kOutput), 1);
    component->terminate();
    // Reaching 0 shows that neither the factory nor initialize kept a reference.
    EXPECT_EQ(component->release(), 0u);
  }
  factory->release();
}

TEST_F(Vst3Factory, ModuleEntriesAreCountedUnderEitherName)
{
  // The fixture's entry is the first.
  EXPECT_TRUE(library.moduleEntry(library.Handle()));
  // Trace of the count: the fixture's entry 1, moduleEntry 2, initDll 3; exitDll 2, moduleExit 1,
  // moduleExit 0.
  EXPECT_TRUE(library.initDll());
  EXPECT_TRUE(library.exitDll());
  EXPECT_TRUE(library.moduleExit());
  EXPECT_TRUE(library.moduleExit());
  // At zero entries a further exit fails under either name.
  EXPECT_FALSE(library.exitDll());
  // Re-enters once, so the fixture's destructor has an entry to exit.
  EXPECT_TRUE(library.initDll());
}

TEST(Vst3BundleLibrary, ExportsTheFiveEntryPointsAndNothingElse)
{
  const std::string path = Vst3Library::LibraryPathOf(TAVREL_VST3_BUNDLE);
  // -D reads the dynamic symbol table, --defined-only drops imported names, and just-symbols
  // prints one name per line.
  const std::string command = std::string(TAVREL_NM) + " -D --defined-only --format=just-symbols " + path;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr)
    symbols.insert(std::string(line, std::strcspn(line, "\n")));
  // pclose returns nm's exit status, so a failed nm run fails here.
  EXPECT_EQ(pclose(pipe), 0);
  // Exactly these five names, so any extra export fails the test.
  EXPECT_EQ(symbols, (std::set<std::string>{"ExitDll", "GetPluginFactory", "InitDll", "ModuleEntry", "ModuleExit"}));
}

} // namespace
