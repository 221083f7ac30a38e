#pragma once

#include <algorithm>
#include <iterator>

// The recent samples of a double-rate signal, split by phase: samples at even
// positions in one array, those at odd positions in the other, each oldest
// first. Two consecutive samples form a frame. So the windows of every other
// output lie one entry apart in both arrays, and the sums of many outputs can
// run side by side in vector lanes. Samples are appended, never moved, until
// the room runs out; then the frames still in reach slide to the front.
template <int kFramesKept, int kFramesOfRoom>
struct HalfbandHistory
{
  static constexpr int kFrames = kFramesKept + kFramesOfRoom;

  double phases[2][kFrames] = {};
  // Where the next sample goes, counted in samples: frame next / 2, phase
  // next % 2. Every window reaches back kFramesKept frames from its newest.
  int next = 2 * kFramesKept;

  double* Slot(int position) { return &phases[position & 1][position >> 1]; }
  const double* Slot(int position) const { return &phases[position & 1][position >> 1]; }

  // Entry n counted from the newest sample (n = 0) back, 0 to 2 * kFramesKept.
  // Until a whole window has been pushed since a clear, its oldest entries
  // lie before the arrays: they are the zeros the clear left.
  double operator[](int n) const
  {
    const int position = next - 1 - n;
    return position < 0 ? 0.0 : *Slot(position);
  }

  // Makes sure the next `samples` samples fit; their positions start at
  // `next` after the call.
  void Reserve(int samples)
  {
    if (((next + samples - 1) >> 1) >= kFrames)
      Slide();
  }

  void Push(double x)
  {
    Reserve(1);
    *Slot(next) = x;
    ++next;
  }

  void Clear()
  {
    for (double(&phase)[kFrames] : phases)
      std::fill(std::begin(phase), std::end(phase), 0.0);
    next = 2 * kFramesKept;
  }

private:
  // Whole frames, so every sample keeps its phase; a frame that already
  // holds its even sample moves too.
  void Slide()
  {
    const int frame = next >> 1;
    const int first = frame - kFramesKept;
    const int count = kFramesKept + (next & 1);
    for (double(&phase)[kFrames] : phases)
      std::copy(phase + first, phase + first + count, phase);
    next -= 2 * first;
  }
};
