#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

enum SvfResponse : int32_t
{
  kSvfLowPass = 0,
  kSvfBandPass = 1,
  kSvfHighPass = 2,
  kSvfNotch = 3,
  kSvfPeak = 4,
  kSvfAllPass = 5,
  kSvfBell = 6,
  kSvfLowShelf = 7,
  kSvfHighShelf = 8,
};

// Trapezoidal state-variable filter in topology-preserving form. A design
// writes only the coefficients and the output mix, so a filter redesigned
// every block carries its state on.
struct StateVariableFilter
{
  // Coefficients and output mix: written by a design only.
  double a1 = 0.0, a2 = 0.0, a3 = 0.0;
  double m0 = 0.0, m1 = 0.0, m2 = 0.0;
  // Gain factors: set by the owner before designing a bell or a shelf.
  double A = 1.0, sqrtA = 1.0;
  // Integrator states: advanced by a tick only.
  double ic1eq = 0.0, ic2eq = 0.0;
  // The latest tick's nodes, kept for inspection; no tick reads them back.
  double node1 = 0.0, node2 = 0.0, node3 = 0.0;

  // At and above half the sample rate the pre-warped frequency passes pi/2
  // and the filter turns unstable; designs stop just short of it. No design
  // frequency of the engine comes near this at 32 kHz and above.
  static constexpr double kMaxFrequencyRatio = 0.49;

  void DesignResponse(double frequency, double Q, int response, double sampleRate)
  {
    if (response < kSvfLowPass || response > kSvfHighShelf)
      return;

    double ratio = frequency / sampleRate;
    if (ratio > kMaxFrequencyRatio)
      ratio = kMaxFrequencyRatio;
    double g = std::tan(std::numbers::pi * ratio);
    const double k = response == kSvfBell ? 1.0 / (Q * A) : 1.0 / Q;
    if (response == kSvfLowShelf)
      g = g / sqrtA;
    else if (response == kSvfHighShelf)
      g = g * sqrtA;

    a1 = 1.0 / ((g + k) * g + 1.0);
    a2 = g * a1;
    a3 = g * a2;

    switch (response)
    {
      case kSvfLowPass: SetMix(0.0, 0.0, 1.0); break;
      case kSvfBandPass: SetMix(0.0, 1.0, 0.0); break;
      case kSvfHighPass: SetMix(1.0, -k, -1.0); break;
      case kSvfNotch: SetMix(1.0, -k, 0.0); break;
      case kSvfPeak: SetMix(1.0, -k, -2.0); break;
      case kSvfAllPass: SetMix(1.0, -2.0 * k, 0.0); break;
      case kSvfBell: SetMix(1.0, k * (A * A - 1.0), 0.0); break;
      case kSvfLowShelf: SetMix(1.0, k * (A - 1.0), A * A - 1.0); break;
      case kSvfHighShelf: SetMix(A * A, k * (1.0 - A) * A, 1.0 - A * A); break;
    }
  }

  double Tick(double x)
  {
    node3 = x - ic2eq;
    node1 = a1 * ic1eq + a2 * node3;
    node2 = ic2eq + a2 * ic1eq + a3 * node3;
    ic1eq = 2.0 * node1 - ic1eq;
    ic2eq = 2.0 * node2 - ic2eq;
    return m0 * x + m1 * node1 + m2 * node2;
  }

private:
  void SetMix(double input, double band, double low)
  {
    m0 = input;
    m1 = band;
    m2 = low;
  }
};
