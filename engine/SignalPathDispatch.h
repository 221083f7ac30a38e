#pragma once

#include "engine/SignalPath.h"

// The signal path's stages for a vector width of 2, 4 or 8 lanes, or null
// where this processor cannot run that width. Blocks run on the widest; the
// tests run every width the processor has.
const signal_path::Stages* SignalPathStages(int lanes);
