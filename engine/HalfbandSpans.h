#pragma once

// The sums of `count` consecutive outputs of one phase of a half-band filter
// (HalfbandSums.h), output i having its newest sample at same[i], side by
// side on the widest lanes the processor offers. The results are the same
// bits on every processor.
void DecimatorSums(const double* same, const double* other, int count, double* sums);
void FirSums(const double* same, const double* other, int count, double* sums);
