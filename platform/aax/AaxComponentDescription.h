#pragma once

#include "platform/aax/AAX_IEffectDescriptor.h"
#include "platform/aax/AaxSetupInfo.h"

// Makes one component on the descriptor from the record and adds it. Returns
// AAX_SUCCESS; the first step that fails throws an AaxResultError instead.
AAX_Result DescribeAaxComponent(AAX_IEffectDescriptor* descriptor, const AaxSetupInfo& setupInfo);
