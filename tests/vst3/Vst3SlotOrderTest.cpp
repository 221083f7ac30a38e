/*
 * Checks that every method of the VST3 interfaces this host declares sits at the vtable slot that
 * hosts and plug-ins call it through. Each table row pairs a method's name with two slots: the one
 * vtableSlotOf reports for the member pointer, and the one the binary interface fixes. A single
 * test compares the two for each row and prints the name when they differ. The expected numbers
 * follow inheritance. FUnknown's three methods fill slots 0 to 2, so an interface deriving
 * straight from it starts at 3. One built on IPluginBase starts at 5, and IPluginFactory2
 * continues IPluginFactory's count at 7.
 */
#include "platform/vst3/Vst3Controller.h"
#include "platform/vst3/Vst3HostContext.h"
#include "platform/vst3/Vst3Processor.h"
#include "platform/vst3/Vst3View.h"
#include "tests/vst3/VtableSlot.h"

#include <gtest/gtest.h>

using namespace Steinberg;

namespace {

// One row of the table: a readable method name, the slot measured from the declarations, and the
// slot the interface must use.
struct SlotCase
{
  // SLOT stringizes this as interface, then two colons, then method, e.g.
  // "Vst::IComponent::getBusCount". It is only used to label a failing expectation.
  const char* method;
  // Measured from the included headers when kSlots is initialized. A reordered or inserted
  // declaration there shows up as a difference from expectedSlot.
  std::ptrdiff_t slot;
  // Counted from 0 within the interface's whole vtable, inherited methods included.
  // Vst::IComponent::getControllerClassId is 5 because FUnknown's three methods and IPluginBase's
  // initialize and terminate occupy 0 to 4.
  std::ptrdiff_t expectedSlot;
};

#define SLOT(I, method, expected) SlotCase{#I "::" #method, vtableSlotOf(&I::method), expected}

// Every method of every declared interface, in the slot hosts call it through.
const SlotCase kSlots[] = {
  SLOT(FUnknown, queryInterface, 0),
  SLOT(FUnknown, addRef, 1),
  SLOT(FUnknown, release, 2),
  SLOT(IPluginBase, initialize, 3),
  SLOT(IPluginBase, terminate, 4),
  SLOT(IPluginFactory, getFactoryInfo, 3),
  SLOT(IPluginFactory, countClasses, 4),
  SLOT(IPluginFactory, getClassInfo, 5),
  SLOT(IPluginFactory, createInstance, 6),
  SLOT(IPluginFactory2, getClassInfo2, 7),
  SLOT(IPluginFactory3, getClassInfoUnicode, 8),
  SLOT(IPluginFactory3, setHostContext, 9),
  SLOT(IBStream, read, 3),
  SLOT(IBStream, write, 4),
  SLOT(IBStream, seek, 5),
  SLOT(IBStream, tell, 6),
  SLOT(ISizeableStream, getStreamSize, 3),
  SLOT(ISizeableStream, setStreamSize, 4),
  SLOT(Vst::IComponent, getControllerClassId, 5),
  SLOT(Vst::IComponent, setIoMode, 6),
  SLOT(Vst::IComponent, getBusCount, 7),
  SLOT(Vst::IComponent, getBusInfo, 8),
  SLOT(Vst::IComponent, getRoutingInfo, 9),
  SLOT(Vst::IComponent, activateBus, 10),
  SLOT(Vst::IComponent, setActive, 11),
  SLOT(Vst::IComponent, setState, 12),
  SLOT(Vst::IComponent, getState, 13),
  SLOT(Vst::IAudioProcessor, setBusArrangements, 3),
  SLOT(Vst::IAudioProcessor, getBusArrangement, 4),
  SLOT(Vst::IAudioProcessor, canProcessSampleSize, 5),
  SLOT(Vst::IAudioProcessor, getLatencySamples, 6),
  SLOT(Vst::IAudioProcessor, setupProcessing, 7),
  SLOT(Vst::IAudioProcessor, setProcessing, 8),
  SLOT(Vst::IAudioProcessor, process, 9),
  SLOT(Vst::IAudioProcessor, getTailSamples, 10),
  SLOT(Vst::IProcessContextRequirements, getProcessContextRequirements, 3),
  SLOT(Vst::IAudioPresentationLatency, setAudioPresentationLatencySamples, 3),
  SLOT(Vst::IConnectionPoint, connect, 3),
  SLOT(Vst::IConnectionPoint, disconnect, 4),
  SLOT(Vst::IConnectionPoint, notify, 5),
  SLOT(Vst::IMessage, getMessageID, 3),
  SLOT(Vst::IMessage, setMessageID, 4),
  SLOT(Vst::IMessage, getAttributes, 5),
  SLOT(Vst::IAttributeList, setInt, 3),
  SLOT(Vst::IAttributeList, getInt, 4),
  SLOT(Vst::IAttributeList, setFloat, 5),
  SLOT(Vst::IAttributeList, getFloat, 6),
  SLOT(Vst::IAttributeList, setString, 7),
  SLOT(Vst::IAttributeList, getString, 8),
  SLOT(Vst::IAttributeList, setBinary, 9),
  SLOT(Vst::IAttributeList, getBinary, 10),
  SLOT(Vst::IStreamAttributes, getFileName, 3),
  SLOT(Vst::IStreamAttributes, getAttributes, 4),
  SLOT(Vst::IHostApplication, getName, 3),
  SLOT(Vst::IHostApplication, createInstance, 4),
  SLOT(Vst::IPlugInterfaceSupport, isPlugInterfaceSupported, 3),
  SLOT(Vst::IParameterChanges, getParameterCount, 3),
  SLOT(Vst::IParameterChanges, getParameterData, 4),
  SLOT(Vst::IParameterChanges, addParameterData, 5),
  SLOT(Vst::IParamValueQueue, getParameterId, 3),
  SLOT(Vst::IParamValueQueue, getPointCount, 4),
  SLOT(Vst::IParamValueQueue, getPoint, 5),
  SLOT(Vst::IParamValueQueue, addPoint, 6),
  SLOT(Vst::IEventList, getEventCount, 3),
  SLOT(Vst::IEventList, getEvent, 4),
  SLOT(Vst::IEventList, addEvent, 5),
  SLOT(Vst::IEditController, setComponentState, 5),
  SLOT(Vst::IEditController, setState, 6),
  SLOT(Vst::IEditController, getState, 7),
  SLOT(Vst::IEditController, getParameterCount, 8),
  SLOT(Vst::IEditController, getParameterInfo, 9),
  SLOT(Vst::IEditController, getParamStringByValue, 10),
  SLOT(Vst::IEditController, getParamValueByString, 11),
  SLOT(Vst::IEditController, normalizedParamToPlain, 12),
  SLOT(Vst::IEditController, plainParamToNormalized, 13),
  SLOT(Vst::IEditController, getParamNormalized, 14),
  SLOT(Vst::IEditController, setParamNormalized, 15),
  SLOT(Vst::IEditController, setComponentHandler, 16),
  SLOT(Vst::IEditController, createView, 17),
  SLOT(Vst::IEditController2, setKnobMode, 3),
  SLOT(Vst::IEditController2, openHelp, 4),
  SLOT(Vst::IEditController2, openAboutBox, 5),
  SLOT(Vst::IComponentHandler, beginEdit, 3),
  SLOT(Vst::IComponentHandler, performEdit, 4),
  SLOT(Vst::IComponentHandler, endEdit, 5),
  SLOT(Vst::IComponentHandler, restartComponent, 6),
  SLOT(Vst::IComponentHandler2, setDirty, 3),
  SLOT(Vst::IComponentHandler2, requestOpenEditor, 4),
  SLOT(Vst::IComponentHandler2, startGroupEdit, 5),
  SLOT(Vst::IComponentHandler2, finishGroupEdit, 6),
  SLOT(Vst::IMidiMapping, getMidiControllerAssignment, 3),
  SLOT(Vst::IUnitInfo, getUnitCount, 3),
  SLOT(Vst::IUnitInfo, getUnitInfo, 4),
  SLOT(Vst::IUnitInfo, getProgramListCount, 5),
  SLOT(Vst::IUnitInfo, getProgramListInfo, 6),
  SLOT(Vst::IUnitInfo, getProgramName, 7),
  SLOT(Vst::IUnitInfo, getProgramInfo, 8),
  SLOT(Vst::IUnitInfo, hasProgramPitchNames, 9),
  SLOT(Vst::IUnitInfo, getProgramPitchName, 10),
  SLOT(Vst::IUnitInfo, getSelectedUnit, 11),
  SLOT(Vst::IUnitInfo, selectUnit, 12),
  SLOT(Vst::IUnitInfo, getUnitByBus, 13),
  SLOT(Vst::IUnitInfo, setUnitProgramData, 14),
  SLOT(Vst::ChannelContext::IInfoListener, setChannelContextInfos, 3),
  SLOT(IPlugView, isPlatformTypeSupported, 3),
  SLOT(IPlugView, attached, 4),
  SLOT(IPlugView, removed, 5),
  SLOT(IPlugView, onWheel, 6),
  SLOT(IPlugView, onKeyDown, 7),
  SLOT(IPlugView, onKeyUp, 8),
  SLOT(IPlugView, getSize, 9),
  SLOT(IPlugView, onSize, 10),
  SLOT(IPlugView, onFocus, 11),
  SLOT(IPlugView, setFrame, 12),
  SLOT(IPlugView, canResize, 13),
  SLOT(IPlugView, checkSizeConstraint, 14),
  SLOT(IPlugFrame, resizeView, 3),
  SLOT(IPlugViewContentScaleSupport, setContentScaleFactor, 3),
  SLOT(Linux::IRunLoop, registerEventHandler, 3),
  SLOT(Linux::IRunLoop, unregisterEventHandler, 4),
  SLOT(Linux::IRunLoop, registerTimer, 5),
  SLOT(Linux::IRunLoop, unregisterTimer, 6),
  SLOT(Linux::IEventHandler, onFDIsSet, 3),
  SLOT(Linux::ITimerHandler, onTimer, 3),
};

#undef SLOT

// A method one slot off would make a caller through the vtable run a different function with the
// wrong arguments. This test catches that for every listed method without loading a plug-in.
TEST(Vst3SlotOrder, EveryMethodSitsInItsSlot)
{
  // EXPECT_EQ is non-fatal, so the loop goes on past a mismatch and one run names every misplaced
  // method.
  for (const SlotCase& c : kSlots)
    EXPECT_EQ(c.slot, c.expectedSlot) << c.method;
}

} // namespace
