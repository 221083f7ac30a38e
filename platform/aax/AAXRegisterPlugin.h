#pragma once

#include "platform/aax/AAX_ICollection.h"

// The plug-in's description of itself; the plug-in defines it.
AAX_Result DescribeAaxEffect(AAX_ICollection* collection);

// Describes the plug-in to the host's collection. A thrown AAX result error
// becomes a trace to the host and the registration's result.
AAX_Result AAXRegisterPlugin(const TavrelAaxHostCollection* host);
