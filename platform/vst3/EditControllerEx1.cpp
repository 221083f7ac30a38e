/*
 * Answers unit and program-list queries for a controller that has a single root unit and no
 * program lists. Index 0 is the only unit, described with the root ID, no parent and no program
 * list. Every program query is refused.
 */
#include "platform/vst3/EditControllerEx1.h"

#include <cstring>

#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Strings.h"

namespace Steinberg::Vst {

tresult EditControllerEx1::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (Vst3QueryAs<IUnitInfo>(_iid, obj, this))
    return kResultOk;
  return EditController::queryInterface(_iid, obj);
}

tresult EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  if (unitIndex != 0)
    return kInvalidArgument;
  // Zeroing clears the unused tail of the name and every field not set below.
  std::memset(&info, 0, sizeof info);
  info.id = kRootUnitId;
  info.parentUnitId = kNoParentUnitId;
  Vst3Utf8ToUtf16("Root", info.name);
  info.programListId = kNoProgramListId;
  return kResultOk;
}

tresult EditControllerEx1::getProgramListInfo(int32, ProgramListInfo&)
{
  // There are no lists, so every list index is out of range.
  return kInvalidArgument;
}

tresult EditControllerEx1::getProgramName(ProgramListID, int32, String128)
{
  return kInvalidArgument;
}

tresult EditControllerEx1::getProgramInfo(ProgramListID, int32, CString, String128)
{
  return kInvalidArgument;
}

tresult EditControllerEx1::hasProgramPitchNames(ProgramListID, int32)
{
  return kResultFalse;
}

tresult EditControllerEx1::getProgramPitchName(ProgramListID, int32, int16, String128)
{
  return kResultFalse;
}

tresult EditControllerEx1::selectUnit(UnitID unitId)
{
  // Only the root unit can be selected, and it is always the selected one.
  return unitId == kRootUnitId ? kResultOk : kInvalidArgument;
}

tresult EditControllerEx1::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
  // No bus is assigned to a unit.
  return kResultFalse;
}

tresult EditControllerEx1::setUnitProgramData(int32, int32, IBStream*)
{
  return kResultFalse;
}

} // namespace Steinberg::Vst
