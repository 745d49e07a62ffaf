#ifndef KX_GEOMETRY_KXCIRCLESPHERE_H
#define KX_GEOMETRY_KXCIRCLESPHERE_H

#include "base/kxdefs.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Closed-form constructions on triangles and tetrahedra: circumscribed and inscribed
// circles and spheres, triangle and face normals, and the meeting of two or three spheres.
// A tetrahedron is four points, as an array or as an array of four pointers. Pure
// functions: they allocate nothing and may run on any thread; failures are KXERR only.

KXRESULT KxGetCircumCircle(KxVec2 &cen, double &rad, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &p3);            // circle through three points
KXRESULT KxGetInscribedCircle(KxVec2 &cen, double &rad, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &p3);         // circle touching the three edges
KXRESULT KxGetCircumSphere(KxVec3 &cen, double &rad, const KxVec3 tet[4]);                                             // sphere through four points
KXRESULT KxGetCircumSphere(KxVec3 &cen, double &rad, const KxVec3 *const tet[4]);                                      // the same from pointers
KXRESULT KxGetCircumSphereRadius(double &rad, const KxVec3 tet[4]);                                                    // its radius, by a 3×3 solve
KXRESULT KxGetCircumSphereRadius(double &rad, const KxVec3 *const tet[4]);                                             // its radius, in closed form
KXRESULT KxGetCircumSphereOfTriangle(KxVec3 &cen, double &rad, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &p3);  // circle through a space triangle
KXRESULT KxGetInscribedSphere(KxVec3 &cen, double &rad, const KxVec3 tet[4]);                                          // sphere touching the four faces
KXRESULT KxGetInscribedSphere(KxVec3 &cen, double &rad, const KxVec3 *const tet[4]);                                   // the same from pointers
KXRESULT KxGetInscribedSphereRadius(double &rad, const KxVec3 tet[4]);                                                 // its radius
KXRESULT KxGetInscribedSphereRadius(double &rad, const KxVec3 *const tet[4]);                                          // its radius, from pointers
KXRESULT KxGetInscribedSphereOfTriangle(KxVec3 &cen, double &rad, const KxVec3 &p0, const KxVec3 &p1,
                                        const KxVec3 &p2);  // circle touching a space triangle's edges

KXRESULT KxComputeNormalOfTriangle(KxVec3 &nom, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &p3);  // unit normal by the right-hand rule
KXRESULT KxComputeNormalOfTriangleOfTet(KxVec3 &nom, const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &p3,
                                        const KxVec3 &inside);         // face normal pointing away from inside
KXRESULT KxGetNormalOfTet(KxVec3 nom[4], const KxVec3 tet[4]);         // outward normal of the face opposite each corner
KXRESULT KxGetNormalOfTet(KxVec3 nom[4], const KxVec3 *const tet[4]);  // the same from pointers

KXRESULT KxComputeTwoSphereIntersection(KxVec3 &cen, KxVec3 &nom, double &rad, const KxVec3 &c1, const double r1, const KxVec3 &c2,
                                        const double r2);  // circle where two spheres meet
KXRESULT KxComputeThreeSphereIntersection(KxVec3 &p1, KxVec3 &p2, const KxVec3 &c1, const double r1, const KxVec3 &c2, const double r2, const KxVec3 &c3,
                                          const double r3);  // the two points three spheres share

#endif
