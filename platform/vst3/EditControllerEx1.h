/*
 * Declares a controller that adds the unit-info interface to the plain edit controller, reporting
 * one root unit and no program lists. The reference-count calls forward to EditController, so
 * every interface of the object shares one count.
 */
#pragma once

#include "platform/vst3/EditController.h"

namespace Steinberg::Vst {

// An edit controller whose parameters all sit in the one root unit, with no program lists.
class EditControllerEx1 : public EditController, public IUnitInfo
{
public:
  // Answers IUnitInfo first, then falls back to the controller's interfaces.
  tresult queryInterface(const TUID _iid, void** obj) override;
  uint32 addRef() override { return EditController::addRef(); }
  uint32 release() override { return EditController::release(); }

  // Fixed at one to match getUnitInfo, which accepts only index 0.
  int32 getUnitCount() override { return 1; }
  tresult getUnitInfo(int32 unitIndex, UnitInfo& info) override;
  // Zero lists, so getProgramListInfo refuses every index.
  int32 getProgramListCount() override { return 0; }
  tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
  tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
  tresult getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                         String128 attributeValue) override;
  tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
  tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch, String128 name) override;
  // Always the root unit, since selectUnit accepts no other.
  UnitID getSelectedUnit() override { return kRootUnitId; }
  tresult selectUnit(UnitID unitId) override;
  tresult getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel, UnitID& unitId) override;
  tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;
};

} // namespace Steinberg::Vst
