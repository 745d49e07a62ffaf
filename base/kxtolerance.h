#ifndef KX_BASE_KXTOLERANCE_H
#define KX_BASE_KXTOLERANCE_H

// The one length against which every geometric comparison of the library is made: two
// points coincide, a vector is zero or of unit length, a point lies on a plane, a pivot is
// too small. Where a squared quantity is tested, the bound is KxTolerance squared.

extern double KxTolerance;  // 1e-05 at start-up; the simulator never changes it

void KxSetToleranceFromDimension(double factor, double dimension);  // KxTolerance = factor * dimension

#endif
