#pragma once

#include "platform/aax/AAX_IEffectGUI.h"

namespace iplug {
class IPlugAAX;
} // namespace iplug

// The kit's editor object: shows the editor of the kit's effect it is tied to
// inside the host's view container, as a child of the container's X11 window.
// It holds a reference to the effect, so the effect outlives the view. Edits
// made in the view reach the host through the effect's controller.
class AAX_CEffectGUI_IPLUG final : public AAX_IEffectGUI
{
public:
  ~AAX_CEffectGUI_IPLUG() override;

  // Refuses a handle that is not an effect of the kit's.
  AAX_Result Initialize(TavrelAaxEffectParameters* effect) override;
  AAX_Result SetViewContainer(const TavrelAaxViewContainer* container) override;
  AAX_Result GetViewSize(int32_t& width, int32_t& height) const override;
  int32_t GetEventDescriptor() const override;
  void ProcessEvents() override;
  void TimerWakeup() override;

  iplug::IPlugAAX* GetPlug() const { return mPlug; }
  bool IsViewOpen() const { return mViewOpen; }

private:
  AAX_Result OpenView(const TavrelAaxViewContainer& container);
  void CloseView();

  iplug::IPlugAAX* mPlug = nullptr;
  bool mViewOpen = false;
};
