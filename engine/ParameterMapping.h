#pragma once

#include "engine/EngineSettings.h"

// Converts one parameter's new plain value into the settings that depend on
// it. An index outside the parameter list changes nothing.
void ApplySettingChange(EngineSettings& settings, int paramIdx, double value);
