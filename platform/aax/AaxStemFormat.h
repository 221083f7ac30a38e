#pragma once

#include "platform/aax/AaxTypes.h"
#include "platform/toolkit/ChannelIoSpec.h"

enum class AaxBusSide { kInput, kOutput };

// The stem format of a channel count: the kit knows 1 to 10 and 16 channels;
// any other count has none.
AAX_EStemFormat AaxStemFormatForChannelCount(int channelCount);

// The stem format of one bus of a configuration. The bus must exist.
AAX_EStemFormat AaxStemFormatForBus(AaxBusSide side, int busIndex, const iplug::IOConfig& config);
