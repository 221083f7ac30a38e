#pragma once

#include "platform/vst3/Vst3Base.h"

// The edit-controller side and the host's handler through which it reports edits.

namespace Steinberg {
class IPlugView;
}

namespace Steinberg::Vst {

class IAttributeList;

namespace ViewType {
inline constexpr char8 kEditor[] = "editor";
}

class IComponentHandler : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

  virtual tresult beginEdit(ParamID id) = 0;
  virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult endEdit(ParamID id) = 0;
  // `flags` combines the restart flags (kLatencyChanged, ...).
  virtual tresult restartComponent(int32 flags) = 0;
};

// Same object as IComponentHandler, where the host offers it.
class IComponentHandler2 : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);

  virtual tresult setDirty(TBool state) = 0;
  virtual tresult requestOpenEditor(FIDString name = ViewType::kEditor) = 0;
  virtual tresult startGroupEdit() = 0;
  virtual tresult finishGroupEdit() = 0;
};

class IEditController : public IPluginBase
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

  // The stream the component wrote in its getState, so that the controller can mirror it.
  virtual tresult setComponentState(IBStream* state) = 0;
  virtual tresult setState(IBStream* state) = 0;
  virtual tresult getState(IBStream* state) = 0;
  virtual int32 getParameterCount() = 0;
  virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                        String128 string) = 0;
  virtual tresult getParamValueByString(ParamID id, TChar* string,
                                        ParamValue& valueNormalized) = 0;
  virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue getParamNormalized(ParamID id) = 0;
  // Updates the controller only; it must not be reported back through the handler.
  virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
  // Returns a new view carrying one reference for the caller, or null.
  virtual IPlugView* createView(FIDString name) = 0;
};

// Same object as IEditController.
class IEditController2 : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);

  virtual tresult setKnobMode(KnobMode mode) = 0;
  virtual tresult openHelp(TBool onlyCheck) = 0;
  virtual tresult openAboutBox(TBool onlyCheck) = 0;
};

// Same object as IEditController.
class IMidiMapping : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);

  // kResultTrue with `id` set when the controller number drives a parameter.
  virtual tresult getMidiControllerAssignment(int32 busIndex, int16 channel,
                                              CtrlNumber midiControllerNumber, ParamID& id) = 0;
};

// Same object as IEditController.
class IUnitInfo : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);

  virtual int32 getUnitCount() = 0;
  virtual tresult getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
  virtual int32 getProgramListCount() = 0;
  virtual tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
  virtual tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
  virtual tresult getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                 String128 attributeValue) = 0;
  virtual tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
  virtual tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                      String128 name) = 0;
  virtual UnitID getSelectedUnit() = 0;
  virtual tresult selectUnit(UnitID unitId) = 0;
  virtual tresult getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                               UnitID& unitId) = 0;
  virtual tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;
};

namespace ChannelContext {

// Same object as IEditController. The list's keys are the kChannel...Key constants.
class IInfoListener : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x0F194781, 0x8D984ADA, 0xBBA0C1EF, 0xC011D8D0);

  virtual tresult setChannelContextInfos(IAttributeList* list) = 0;
};

} // namespace ChannelContext

} // namespace Steinberg::Vst
