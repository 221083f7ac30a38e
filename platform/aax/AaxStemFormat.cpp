/*
 * Maps a channel count, or the count of one bus of an IOConfig, to an AAX stem format. Counts
 * outside 1 to 10 and 16, such as 0, 12 or negative ones, give AAX_eStemFormat_None.
 */
#include "platform/aax/AaxStemFormat.h"

#include <cstddef>

AAX_EStemFormat AaxStemFormatForChannelCount(int channelCount)
{
  switch (channelCount)
  {
    case 1: return AAX_eStemFormat_Mono;
    case 2: return AAX_eStemFormat_Stereo;
    case 3: return AAX_eStemFormat_3Channel;
    case 4: return AAX_eStemFormat_4Channel;
    case 5: return AAX_eStemFormat_5Channel;
    case 6: return AAX_eStemFormat_6Channel;
    case 7: return AAX_eStemFormat_7Channel;
    case 8: return AAX_eStemFormat_8Channel;
    case 9: return AAX_eStemFormat_9Channel;
    case 10: return AAX_eStemFormat_10Channel;
    case 16: return AAX_eStemFormat_16Channel;
    default: return AAX_eStemFormat_None;
  }
}

AAX_EStemFormat AaxStemFormatForBus(AaxBusSide side, int busIndex, const iplug::IOConfig& config)
{
  const std::vector<int>& buses = side == AaxBusSide::kInput ? config.inputBuses : config.outputBuses;
  // at() throws std::out_of_range for an index past the end; a negative index turns into a huge
  // size_t and throws too.
  return AaxStemFormatForChannelCount(buses.at(static_cast<std::size_t>(busIndex)));
}
