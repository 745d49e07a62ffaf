#ifndef KX_BASE_KXPLANE_H
#define KX_BASE_KXPLANE_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

// An infinite plane: an origin point and a normal. The normal is made unit length by the
// constructor and Set unless it is already of unit length within the tolerance or is not
// longer than the tolerance. d(p) = normal · (p - origin) is the signed distance of p.
class KxPlane {
public:
    KxPlane() = default;                                  // origin and normal zero: not set
    KxPlane(const KxVec3 &origin, const KxVec3 &normal);  // as Set

    void Set(const KxVec3 &origin, const KxVec3 &normal);  // stores both, the normal normalised
    const KxVec3 &GetOrigin() const { return org; }        // the origin point
    const KxVec3 &GetNormal() const { return nom; }        // the normal

    const KxPlane &XYPlane();  // through the origin of coordinates, normal (0, 0, 1)
    const KxPlane &XZPlane();  // through the origin of coordinates, normal (0, 1, 0)
    const KxPlane &YZPlane();  // through the origin of coordinates, normal (1, 0, 0)

    KXRESULT GetNearestPoint(KxVec3 &out, const KxVec3 &p) const;               // foot of p; KXERR (reported) without a unit normal
    KxVec3 GetNearestPoint(const KxVec3 &p) const;                              // foot of p; the origin of coordinates when it fails
    KXRESULT GetNearestPointHighPrecision(KxVec3 &out, const KxVec3 &p) const;  // foot of p, refined iteratively
    KXBOOL CheckOnPlane(const KxVec3 &p) const;                                 // p within the tolerance of its foot
    int GetSideOfPlane(const KxVec3 &p) const;                                  // 1 the normal's side, -1 the other, 0 on the plane
    double GetDistance(const KxVec3 &p) const;                                  // |d(p)|

    KXRESULT GetIntersection(KxVec3 &crs, const KxVec3 &o, const KxVec3 &v) const;                // line o + t v meets the plane; KXERR when parallel
    KXRESULT GetIntersectionHighPrecision(KxVec3 &crs, const KxVec3 &o, const KxVec3 &v) const;   // the same, refined iteratively
    KXRESULT GetPenetration(KxVec3 &crs, const KxVec3 &p1, const KxVec3 &p2) const;               // segment p1 p2 crosses strictly inside
    KXRESULT GetPenetrationHighPrecision(KxVec3 &crs, const KxVec3 &p1, const KxVec3 &p2) const;  // the same, refined iteratively

    KXRESULT MakeBestFitPlane(long n, const KxVec3 points[]);                              // plane through the points; origin the first
    KXRESULT MakePlaneFromTriangle(const KxVec3 &p1, const KxVec3 &p2, const KxVec3 &p3);  // plane of a triangle, normal along (p2-p1)×(p3-p1)

private:
    double SignedDistance(const KxVec3 &p) const { return nom * (p - org); }
    bool HasUnitNormal() const;

    KxVec3 org;  // origin point
    KxVec3 nom;  // normal, unit length once set
};

#endif
