/*
 * Calls a mock plug-in object the way a Linux host does, by raw vtable slot instead of C++ virtual
 * dispatch, and checks that each slot reaches the intended method with its arguments intact.
 * callSlot reads the vptr of whichever base pointer it is given and calls the entry as a free
 * function taking that pointer first, so calls through later bases go through this-adjusting
 * thunks. HostFacingObject derives from six interfaces and mocks every method. The fixture holds
 * it as a StrictMock together with one pointer per interface, so any call the test did not expect
 * fails. A static_assert at the end pins the size of a five-interface object.
 */
#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Controller.h"
#include "platform/vst3/Vst3Processor.h"
#include "platform/vst3/Vst3View.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace Steinberg;
using testing::_;
using testing::Ref;
using testing::Return;
using testing::StrEq;

namespace {

// What a host does: read the vptr, take slot n, pass the interface pointer as the first argument.
// References travel as pointers, TBool as one byte, doubles in the vector registers.
template <typename Result, typename Interface, typename... Args>
Result callSlot(Interface* object, int slot, Args... args)
{
  using Function = Result (*)(void*, Args...);
  // The vptr is the object's first word; for a base other than the first, the pointer already
  // points at that base's own vptr, so the right table is read.
  void** vtable = *reinterpret_cast<void***>(object);
  // Casting the entry to a plain function pointer and passing object as the leading argument
  // follows the Itanium C++ ABI used on Linux, where this is an ordinary first parameter.
  return reinterpret_cast<Function>(vtable[slot])(object, args...);
}

// One object behind every interface called here; all bases but the first are reached through
// this-adjusting thunks, as in a single-component effect.
class HostFacingObject : public Vst::IComponent,
                         public Vst::IAudioProcessor,
                         public Vst::IEditController,
                         public IPluginFactory,
                         public IPlugView,
                         public Linux::IRunLoop
{
public:
  // Slots 0 to 2 of every table belong to these three FUnknown methods; the tests below count the
  // other slots on from 3.
  MOCK_METHOD(tresult, queryInterface, (const int8* _iid, void** obj), (override));
  MOCK_METHOD(uint32, addRef, (), (override));
  MOCK_METHOD(uint32, release, (), (override));

  // IComponent and IEditController both inherit IPluginBase, so initialize and terminate each fill
  // a slot in both of those tables.
  MOCK_METHOD(tresult, initialize, (FUnknown * context), (override));
  MOCK_METHOD(tresult, terminate, (), (override));

  MOCK_METHOD(tresult, getControllerClassId, (int8 * classId), (override));
  MOCK_METHOD(tresult, setIoMode, (Vst::IoMode mode), (override));
  MOCK_METHOD(int32, getBusCount, (Vst::MediaType type, Vst::BusDirection dir), (override));
  MOCK_METHOD(tresult, getBusInfo,
              (Vst::MediaType type, Vst::BusDirection dir, int32 index, Vst::BusInfo& bus),
              (override));
  MOCK_METHOD(tresult, getRoutingInfo, (Vst::RoutingInfo & inInfo, Vst::RoutingInfo& outInfo),
              (override));
  MOCK_METHOD(tresult, activateBus,
              (Vst::MediaType type, Vst::BusDirection dir, int32 index, TBool state), (override));
  MOCK_METHOD(tresult, setActive, (TBool state), (override));
  MOCK_METHOD(tresult, setState, (IBStream * state), (override));
  MOCK_METHOD(tresult, getState, (IBStream * state), (override));

  MOCK_METHOD(tresult, setBusArrangements,
              (Vst::SpeakerArrangement * inputs, int32 numIns, Vst::SpeakerArrangement* outputs,
               int32 numOuts),
              (override));
  MOCK_METHOD(tresult, getBusArrangement,
              (Vst::BusDirection dir, int32 index, Vst::SpeakerArrangement& arr), (override));
  MOCK_METHOD(tresult, canProcessSampleSize, (int32 symbolicSampleSize), (override));
  MOCK_METHOD(uint32, getLatencySamples, (), (override));
  MOCK_METHOD(tresult, setupProcessing, (Vst::ProcessSetup & setup), (override));
  MOCK_METHOD(tresult, setProcessing, (TBool state), (override));
  MOCK_METHOD(tresult, process, (Vst::ProcessData & data), (override));
  MOCK_METHOD(uint32, getTailSamples, (), (override));

  MOCK_METHOD(tresult, setComponentState, (IBStream * state), (override));
  MOCK_METHOD(int32, getParameterCount, (), (override));
  MOCK_METHOD(tresult, getParameterInfo, (int32 paramIndex, Vst::ParameterInfo& info),
              (override));
  MOCK_METHOD(tresult, getParamStringByValue,
              (Vst::ParamID id, Vst::ParamValue valueNormalized, Vst::TChar* string), (override));
  MOCK_METHOD(tresult, getParamValueByString,
              (Vst::ParamID id, Vst::TChar* string, Vst::ParamValue& valueNormalized),
              (override));
  MOCK_METHOD(Vst::ParamValue, normalizedParamToPlain,
              (Vst::ParamID id, Vst::ParamValue valueNormalized), (override));
  MOCK_METHOD(Vst::ParamValue, plainParamToNormalized,
              (Vst::ParamID id, Vst::ParamValue plainValue), (override));
  MOCK_METHOD(Vst::ParamValue, getParamNormalized, (Vst::ParamID id), (override));
  MOCK_METHOD(tresult, setParamNormalized, (Vst::ParamID id, Vst::ParamValue value), (override));
  MOCK_METHOD(tresult, setComponentHandler, (Vst::IComponentHandler * handler), (override));
  MOCK_METHOD(IPlugView*, createView, (FIDString name), (override));

  MOCK_METHOD(tresult, getFactoryInfo, (PFactoryInfo * info), (override));
  MOCK_METHOD(int32, countClasses, (), (override));
  MOCK_METHOD(tresult, getClassInfo, (int32 index, PClassInfo* info), (override));
  MOCK_METHOD(tresult, createInstance, (FIDString cid, FIDString _iid, void** obj), (override));

  MOCK_METHOD(tresult, isPlatformTypeSupported, (FIDString type), (override));
  MOCK_METHOD(tresult, attached, (void* parent, FIDString type), (override));
  MOCK_METHOD(tresult, removed, (), (override));
  MOCK_METHOD(tresult, onWheel, (float distance), (override));
  MOCK_METHOD(tresult, onKeyDown, (char16 key, int16 keyCode, int16 modifiers), (override));
  MOCK_METHOD(tresult, onKeyUp, (char16 key, int16 keyCode, int16 modifiers), (override));
  MOCK_METHOD(tresult, getSize, (ViewRect * size), (override));
  MOCK_METHOD(tresult, onSize, (ViewRect * newSize), (override));
  MOCK_METHOD(tresult, onFocus, (TBool state), (override));
  MOCK_METHOD(tresult, setFrame, (IPlugFrame * frame), (override));
  MOCK_METHOD(tresult, canResize, (), (override));
  MOCK_METHOD(tresult, checkSizeConstraint, (ViewRect * rect), (override));

  MOCK_METHOD(tresult, registerEventHandler,
              (Linux::IEventHandler * handler, Linux::FileDescriptor fd), (override));
  MOCK_METHOD(tresult, unregisterEventHandler, (Linux::IEventHandler * handler), (override));
  MOCK_METHOD(tresult, registerTimer,
              (Linux::ITimerHandler * handler, Linux::TimerInterval milliseconds), (override));
  MOCK_METHOD(tresult, unregisterTimer, (Linux::ITimerHandler * handler), (override));
};

// Each pointer below is the one object converted to that interface, which applies that base's
// offset; this adjusted pointer is what a host holds.
class Vst3HostCall : public testing::Test
{
protected:
  // StrictMock turns any call without a matching EXPECT_CALL into a failure, so a slot that lands
  // on the wrong method is caught even when that method would return the same value.
  testing::StrictMock<HostFacingObject> object;
  Vst::IComponent* component = &object;
  Vst::IAudioProcessor* processor = &object;
  Vst::IEditController* controller = &object;
  IPluginFactory* factory = &object;
  IPlugView* view = &object;
  Linux::IRunLoop* runLoop = &object;
};

TEST_F(Vst3HostCall, ProcessorSlotsReachTheirMethods)
{
  Vst::ProcessData data{};
  EXPECT_CALL(object, process(Ref(data))).WillOnce(Return(kResultOk));
  // process sits at slot 9: three FUnknown slots, then setBusArrangements through setProcessing at
  // 3 to 8. The reference parameter travels as &data, and Ref(data) checks that address.
  EXPECT_EQ(callSlot<tresult>(processor, 9, &data), kResultOk);

  EXPECT_CALL(object, setActive(TBool{1})).WillOnce(Return(kResultOk));
  // Reached through component, the first base, so no thunk is involved; slot 11 follows
  // IPluginBase's two methods and IComponent's first six.
  EXPECT_EQ(callSlot<tresult>(component, 11, TBool{1}), kResultOk);

  EXPECT_CALL(object, getTailSamples()).WillOnce(Return(Vst::kInfiniteTail));
  // getTailSamples is the last of IAudioProcessor's 11 slots and returns uint32, so the result
  // type given to callSlot must match it.
  EXPECT_EQ(callSlot<uint32>(processor, 10), Vst::kInfiniteTail);
}

TEST_F(Vst3HostCall, ControllerSlotsCarryDoublesBothWays)
{
  EXPECT_CALL(object, normalizedParamToPlain(7u, 0.25)).WillOnce(Return(440.0));
  // Passing the ID as ParamID and the value as double makes Args match the method's real
  // parameters; slot 12 is normalizedParamToPlain, counted on from initialize at 3.
  EXPECT_EQ(callSlot<double>(controller, 12, Vst::ParamID{7}, 0.25), 440.0);

  EXPECT_CALL(object, setParamNormalized(65536u, 0.5)).WillOnce(Return(kResultOk));
  // 65536 needs more than 16 bits, so the ID must travel as a full 32-bit value to match.
  EXPECT_EQ(callSlot<tresult>(controller, 15, Vst::ParamID{65536}, 0.5), kResultOk);

  EXPECT_CALL(object, createView(StrEq(Vst::ViewType::kEditor))).WillOnce(Return(view));
  // The host passes its own "editor" literal; StrEq compares characters, so the match does not
  // depend on sharing the kEditor pointer.
  EXPECT_EQ(callSlot<IPlugView*>(controller, 17, static_cast<FIDString>("editor")), view);
}

// IComponent and IEditController both declare setState(IBStream*): one override fills the
// slot of each, so a single object cannot keep processor and controller state apart this way.
TEST_F(Vst3HostCall, SharedStateMethodFillsBothTables)
{
  // One call arrives through each table, slot 12 of IComponent and slot 6 of IEditController, and
  // both resolve to the same mock method.
  EXPECT_CALL(object, setState(nullptr)).Times(2).WillRepeatedly(Return(kResultOk));
  EXPECT_EQ(callSlot<tresult>(component, 12, static_cast<IBStream*>(nullptr)), kResultOk);
  EXPECT_EQ(callSlot<tresult>(controller, 6, static_cast<IBStream*>(nullptr)), kResultOk);
}

TEST_F(Vst3HostCall, FactoryAndQueryInterfaceTakeIdAddresses)
{
  void* instance = nullptr;
  // The ID arguments are matched as pointers, so both must arrive as the address of
  // IComponent::iid itself, not a copy of its bytes.
  EXPECT_CALL(object, createInstance(Vst::IComponent::iid, Vst::IComponent::iid, &instance))
    .WillOnce(Return(kResultOk));
  EXPECT_EQ(callSlot<tresult>(factory, 6, static_cast<FIDString>(Vst::IComponent::iid),
                              static_cast<FIDString>(Vst::IComponent::iid), &instance),
            kResultOk);

  EXPECT_CALL(object, queryInterface(Linux::IRunLoop::iid, &instance))
    .WillOnce(Return(kNoInterface));
  // queryInterface is slot 0 of every table; reached through runLoop, the last base, the thunk
  // must adjust the pointer back to the whole object before the mock sees the call.
  EXPECT_EQ(callSlot<tresult>(runLoop, 0, static_cast<const int8*>(Linux::IRunLoop::iid),
                              &instance),
            kNoInterface);
}

TEST_F(Vst3HostCall, ViewAndRunLoopSlotsReachTheirMethods)
{
  // The parent is the X11 window ID itself, not a pointer to one.
  void* parent = reinterpret_cast<void*>(std::uintptr_t{0x3A00007});
  EXPECT_CALL(object, attached(parent, StrEq(kPlatformTypeX11EmbedWindowID)))
    .WillOnce(Return(kResultOk));
  // attached is slot 4, right after isPlatformTypeSupported; the literal is matched by its text
  // against kPlatformTypeX11EmbedWindowID.
  EXPECT_EQ(callSlot<tresult>(view, 4, parent, static_cast<FIDString>("X11EmbedWindowID")),
            kResultOk);

  EXPECT_CALL(object, onKeyDown(u'q', int16{KEY_ESCAPE}, kShiftKey)).WillOnce(Return(kResultFalse));
  // char16 and int16 are passed as their own types, so the function pointer's parameter list
  // matches onKeyDown's; the mock's kResultFalse reaches the caller unchanged.
  EXPECT_EQ(callSlot<tresult>(view, 7, char16{u'q'}, int16{KEY_ESCAPE}, kShiftKey), kResultFalse);

  // The handler pointer is never dereferenced; the registerTimer matcher only compares it.
  auto* timer = reinterpret_cast<Linux::ITimerHandler*>(std::uintptr_t{0x1000});
  EXPECT_CALL(object, registerTimer(timer, 16u)).WillOnce(Return(kResultOk));
  // registerTimer is slot 5, after registerEventHandler and unregisterEventHandler.
  EXPECT_EQ(callSlot<tresult>(runLoop, 5, timer, Linux::TimerInterval{16}), kResultOk);
}

// The layout the sheet measured for this base list plus one int: a vptr per base, in order.
struct SingleComponentShape : Vst::IComponent,
                              Vst::IAudioProcessor,
                              Vst::IProcessContextRequirements,
                              Vst::IEditController,
                              Vst::IConnectionPoint
{
  int member;
};
// Five vptrs of 8 bytes give 40, the int adds 4, and the total of 44 rounds up to pointer
// alignment, 48; any further hidden data would break this.
static_assert(sizeof(SingleComponentShape) == 48);

} // namespace
