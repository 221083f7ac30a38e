#pragma once

#include <cstdint>

// Delays one channel's unprocessed input by the engine's latency, so that a
// switched-out channel stays aligned with the processed one.
struct DryDelayLine
{
  static constexpr int32_t kCapacity = 44100;

  // The entry the next step reads and overwrites, unless it wraps first.
  int32_t writeIndex = 0;
  double lastOutput = 0.0;
  // Only entries 0 to length - 1 form the ring; the capacity is not a power
  // of two, so the ring wraps by comparison.
  double buffer[kCapacity] = {};
  float gain = 1.0f;

  // Wrapping before the access lets a change of length carry on from the
  // current index. The caller keeps length within 1 to kCapacity.
  double Step(double input, int32_t length)
  {
    if (writeIndex >= length)
      writeIndex = 0;
    lastOutput = buffer[writeIndex];
    buffer[writeIndex] = static_cast<double>(gain) * input;
    writeIndex = writeIndex + 1;
    return lastOutput;
  }

  // The stored samples stay: after a rewind the line replays them from entry 0.
  void Rewind()
  {
    writeIndex = 0;
    lastOutput = 0.0;
  }
};
