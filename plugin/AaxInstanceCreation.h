#pragma once

#include "platform/aax/AAX_CEffectGUI_IPLUG.h"
#include "platform/aax/IPlugAAX.h"

// The AAX form of instance creation: the new instance itself, or null when
// none can be made.
iplug::IPlugAAX* CreatePluginInstance(const iplug::InstanceInfo& info);

// The creation callbacks the effect description registers: an instance's
// effect-parameters part (creation ID 0) and an editor object (creation ID 1).
AAX_CEffectParameters* CreateAaxEffectParameters();
AAX_IEffectGUI* CreateAaxEditorObject();
