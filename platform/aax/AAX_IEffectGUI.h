#pragma once

#include "platform/aax/AaxPluginApi.h"
#include "platform/aax/CACFUnknown.h"

// An effect's editor object as the host holds it, through its C handle: tied
// to one effect, it shows that effect's view inside the host's view container
// and runs on the host's user-interface run loop. Until a kind of editor says
// otherwise it has no effect and no view.
class AAX_IEffectGUI : public CACFUnknown
{
public:
  AAX_IEffectGUI();

  TavrelAaxEffectGui* HostHandle() { return &mHandle; }
  // The object behind a handle that HostHandle gave out; null for null.
  static AAX_IEffectGUI* FromHostHandle(TavrelAaxEffectGui* handle);

  virtual AAX_Result Initialize(TavrelAaxEffectParameters* effect);
  virtual AAX_Result SetViewContainer(const TavrelAaxViewContainer* container);
  virtual AAX_Result GetViewSize(int32_t& width, int32_t& height) const;
  virtual int32_t GetEventDescriptor() const { return -1; }
  virtual void ProcessEvents() {}
  virtual void TimerWakeup() {}

private:
  struct Handle : TavrelAaxEffectGui
  {
    AAX_IEffectGUI* owner;
  };

  Handle mHandle;
};
