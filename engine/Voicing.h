#pragma once

#include <cmath>
#include <cstdint>

// The numbers that give the equaliser its sound, in one place. The filter
// designs and the parameter mapping read them by name; the order in which
// they enter each design is fixed, and so are the output bits.
namespace voicing {

// The selector positions name the choices; these are the corners that give
// each low-frequency choice its sound.
struct LowCorners
{
  double boost;
  double atten;
};
inline constexpr LowCorners kLowCorners[] = {{420.0, 1450.0}, {900.0, 2600.0}, {1750.0, 6075.0}, {2750.0, 10000.0}};
// The bell's centre for each high-frequency choice; "16kHz", the last, is
// voiced at 16 kHz itself.
inline constexpr int32_t kBellFrequencies[] = {2963, 3995, 5012, 7994, 10032, 12061, 16000};
// The shelf's corner for each high-attenuation choice.
inline constexpr int32_t kShelfFrequencies[] = {2000, 4000, 7000};

// The low boost's Q factor runs from this at no boost down by the range at
// full boost; it scales the boost's corner and its Q alike.
inline constexpr double kLowBoostQAtNoBoost = 2.0;
inline constexpr double kLowBoostQRange = 1.0;
// The low boost's Q is its Q factor times this.
inline constexpr double kLowBoostQPerFactor = 0.05;
// +12 dB as an amplitude ratio: the low boost at full turn.
inline const double kLowBoostFullGain = std::exp(1.3815510557964);
inline constexpr double kLowAttenQ = 0.12;

// The high-boost bell's Q: from this at bandwidth 0 down by the range at 10.
inline constexpr double kBellQAtNarrowest = 0.8;
inline constexpr double kBellQRange = 0.4;
// The bell ticks twice per frame: designed at the host rate, half the chosen
// frequency puts its centre there at the double rate.
inline constexpr double kBellFrequencyFactor = 0.5;
// The bell's gain in dB is the high boost times its Q times this, so a
// narrower bell boosts more.
inline constexpr double kBellGainPerQ = 1.1;
// dB per knob step of the high boost and the high attenuation.
inline constexpr double kHighBoostDbPerStep = 2.2;
inline constexpr double kHighAttenDbPerStep = -2.0;
inline constexpr double kShelfQ = 0.42;
// The low-pass that follows the bell, ticking with it twice per frame.
inline constexpr double kBellLowPassFrequency = 15000.0;
inline constexpr double kBellLowPassQ = 0.707;
// The high-pass after the shelf takes off DC.
inline constexpr double kDcHighPassFrequency = 2.0;
inline constexpr double kDcHighPassQ = 0.6;

// The latency, in frames, that the dry path is delayed by: the decimator's
// 16, with oversampling on the two FIRs' 64 on top.
inline constexpr int32_t kLatency = 16;
inline constexpr int32_t kOversampledLatency = 80;
// The double-rate passes per frame with oversampling on.
inline constexpr int32_t kOversamplingPasses = 2;

} // namespace voicing
