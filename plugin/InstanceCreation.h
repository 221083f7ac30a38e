#pragma once

#include "plugin/Tavrel.h"

// Makes one instance under the module's creation lock, so no two
// constructions in one module overlap. Null when it cannot be made.
Tavrel* CreateTavrelUnderCreationLock(const iplug::InstanceInfo& info);
