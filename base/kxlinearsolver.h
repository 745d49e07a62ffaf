#ifndef KX_BASE_KXLINEARSOLVER_H
#define KX_BASE_KXLINEARSOLVER_H

#include "base/kxdefs.h"

// Fixed-size inversion and solving by elimination with partial pivoting, on plain arrays
// of doubles stored row after row. A pivot whose magnitude is below KxTolerance (or not
// finite) makes the matrix count as singular: KXERR, and the output is not meaningful.
// The test is absolute, so a regular matrix of tiny entries counts as singular too. An
// input or a result holding an infinite or not-a-number entry gives KXERR as well.

KXRESULT KxInvertMatrix2x2(double out[4], const double in[4]);                   // out = in⁻¹; out may be in
KXRESULT KxInvertMatrix3x3(double out[9], const double in[9]);                   // out = in⁻¹; out may be in
KXRESULT KxInvertMatrix4x4(double out[16], const double in[16]);                 // out = in⁻¹; out may be in
KXRESULT KxMulInverse3x3(double out[3], const double a[9], const double b[3]);   // out = a⁻¹·b; out may be b
KXRESULT KxMulInverse4x4(double out[4], const double a[16], const double b[4]);  // out = a⁻¹·b; out may be b

// Solves a·x + b·y + c = 0 and d·x + e·y + f = 0; x and y are not written on KXERR.
KXRESULT KxSolveTwoLinearEquation(double &x, double &y, double a, double b, double c, double d, double e, double f);
// Solves three equations a·x + b·y + c·z + d = 0 given row after row; not written on KXERR.
KXRESULT KxSolveThreeLinearEquation(double &x, double &y, double &z, double a1, double b1, double c1, double d1, double a2, double b2, double c2, double d2,
                                    double a3, double b3, double c3, double d3);

// The N×N forms behind the 3×3 and 4×4 functions (N = 3 or 4).
template <int N>
KXRESULT KxInvertMatrixNxN(double out[], const double in[]);  // out = in⁻¹; out may be in
template <int N>
KXRESULT KxMulInverseNxN(double out[], const double a[], const double b[]);  // out = a⁻¹·b; out may be b

#endif
