#pragma once

#include "platform/aax/AaxPluginApi.h"
#include "platform/aax/CACFUnknown.h"

// An effect's editor object as the host holds it, through its C handle.
class AAX_IEffectGUI : public CACFUnknown
{
public:
  AAX_IEffectGUI();

  TavrelAaxEffectGui* HostHandle() { return &mHandle; }
  static AAX_IEffectGUI* FromHostHandle(TavrelAaxEffectGui* handle);

private:
  struct Handle : TavrelAaxEffectGui
  {
    AAX_IEffectGUI* owner;
  };

  Handle mHandle;
};
