#pragma once

namespace iplug {

// The system metric that describes the pointing devices, and its bit for a
// device that reports several touches at once.
constexpr int SM_DIGITIZER = 94;
constexpr int NID_MULTI_INPUT = 0x40;

// The value of a system metric; 0 for one this system does not report.
int GetSystemMetrics(int metric);

} // namespace iplug
