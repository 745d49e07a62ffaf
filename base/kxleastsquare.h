#ifndef KX_BASE_KXLEASTSQUARE_H
#define KX_BASE_KXLEASTSQUARE_H

#include "base/kxdefs.h"
#include "base/kxmatrixtemplate.h"
#include "base/kxvec3.h"

// Least-squares planes of point sets and the row balancing of the 3×3 systems they solve.

// Scales each row of the system (and its right-hand entry) so that the mean magnitude of
// its entries becomes that of the whole matrix. KXERR when a row's mean is below the
// tolerance (rows already scaled stay scaled).
KXRESULT KxBalanceEquation(KxMatrixTemplate<3, 3> &matrix, KxMatrixTemplate<3, 1> &rhs);

// The plane a·x + b·y + c·z + d = 0 with (a, b, c) of unit length: of the fits with z, y or
// x as the dependent coordinate, the one whose largest squared residual is smallest. KXERR
// when none can be solved (fewer than three points, collinear points).
KXRESULT KxFindLeastSquareFittingPlane(double &a, double &b, double &c, double &d, long n, const KxVec3 p[]);
// The unit normal of that plane; (0, 0, 0) and KXERR when the fit fails.
KXRESULT KxFindLeastSquareFittingPlaneNormal(KxVec3 &normal, long n, const KxVec3 p[]);
// That plane as the points' centroid moved onto it and its unit normal.
KXRESULT KxFindLeastSquareFittingPlane(KxVec3 &origin, KxVec3 &normal, long n, const KxVec3 p[]);

#endif
