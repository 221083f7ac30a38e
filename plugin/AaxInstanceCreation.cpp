/*
 * Creation callbacks for AAX go through the shared creation lock, and the editor is made with
 * nothrow new, so any failure gives null.
 */
#include "plugin/AaxInstanceCreation.h"

#include <new>

#include "plugin/InstanceCreation.h"

iplug::IPlugAAX* CreatePluginInstance(const iplug::InstanceInfo& info)
{
  return CreateTavrelUnderCreationLock(info);
}

AAX_CEffectParameters* CreateAaxEffectParameters()
{
  return CreatePluginInstance(iplug::InstanceInfo{});
}

AAX_IEffectGUI* CreateAaxEditorObject()
{
  return new (std::nothrow) AAX_CEffectGUI_IPLUG;
}
