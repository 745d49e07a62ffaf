#include <cmath>

#include "weapon/wzsolidclouds.h"

namespace {

// The dome: a pole and five rings of 12 points on a sphere of radius 4.97, 30 degrees apart
// round the y axis, then the floor: a ring of 12 where the sphere meets the floor plane and
// two points inside it. The points are then stretched along each axis onto the box below.
const int ringPoints = 12;
const double sphereRadius = 4.97;
const double ringElevation[5] = {66.0, 42.0, 18.0, -6.0, -25.0};  // degrees above the equator, top first
const double floorInner = 1.6;                                    // m: the two inner floor points at x = +-1.6
const KxVec3 boxMin(-4.883505, WzSolidCloud::templateFloorY, -4.860371), boxMax(4.907726, 4.915536, 4.823691);

enum { pole = 0, firstRing = 1, floorRing = firstRing + 5 * ringPoints, innerEast = floorRing + ringPoints, innerWest = innerEast + 1 };

int RingPoint(int ring, int i)  // ring 0 to 4 on the sphere, 5 the floor's
{
    return (ring < 5 ? firstRing + ring * ringPoints : floorRing) + (i % ringPoints);
}

KxVec3 OnRing(double radius, double y, int i)
{
    const double a = (double)i * 2.0 * M_PI / (double)ringPoints;
    return KxVec3(radius * std::cos(a), y, radius * std::sin(a));
}

void MakePoints(KxVec3 vtx[])
{
    vtx[pole] = KxVec3(0.0, sphereRadius, 0.0);
    for (int r = 0; r < 5; ++r) {
        const double e = ringElevation[r] * M_PI / 180.0;
        for (int i = 0; i < ringPoints; ++i) {
            vtx[RingPoint(r, i)] = OnRing(sphereRadius * std::cos(e), sphereRadius * std::sin(e), i);
        }
    }
    const double floorY = WzSolidCloud::templateFloorY;
    const double floorRadius = std::sqrt(sphereRadius * sphereRadius - floorY * floorY);
    for (int i = 0; i < ringPoints; ++i) {
        vtx[RingPoint(5, i)] = OnRing(floorRadius, floorY, i);
    }
    vtx[innerEast] = KxVec3(floorInner, floorY, 0.0);
    vtx[innerWest] = KxVec3(-floorInner, floorY, 0.0);
}

// Each axis mapped linearly so that the points' box is the template's box.
void StretchOntoBox(KxVec3 vtx[])
{
    KxVec3 mn = vtx[0], mx = vtx[0];
    for (int i = 0; i < WzSolidCloud::numTemplateVtx; ++i) {
        for (int k = 0; k < 3; ++k) {
            mn[k] = std::min(mn[k], vtx[i][k]);
            mx[k] = std::max(mx[k], vtx[i][k]);
        }
    }
    for (int i = 0; i < WzSolidCloud::numTemplateVtx; ++i) {
        for (int k = 0; k < 3; ++k) {
            vtx[i][k] = boxMin[k] + (vtx[i][k] - mn[k]) * (boxMax[k] - boxMin[k]) / (mx[k] - mn[k]);
        }
    }
}

// The triangles in any winding: the pole's fan, the bands between rings, the floor as two
// fans round the inner points (east half and west half) joined by two triangles.
int MakeTriangles(int tri[][3])
{
    int n = 0;
    auto add = [&](int a, int b, int c) {
        tri[n][0] = a;
        tri[n][1] = b;
        tri[n][2] = c;
        ++n;
    };
    for (int i = 0; i < ringPoints; ++i) {
        add(pole, RingPoint(0, i), RingPoint(0, i + 1));
    }
    for (int r = 0; r < 5; ++r) {
        for (int i = 0; i < ringPoints; ++i) {
            add(RingPoint(r, i), RingPoint(r + 1, i), RingPoint(r + 1, i + 1));
            add(RingPoint(r, i), RingPoint(r + 1, i + 1), RingPoint(r, i + 1));
        }
    }
    const int east = ringPoints * 3 / 4;  // the floor ring from point 9 (270 degrees) on round to point 3 (90 degrees) lies east
    for (int k = 0; k < ringPoints / 2; ++k) {
        add(innerEast, RingPoint(5, east + k), RingPoint(5, east + k + 1));
        add(innerWest, RingPoint(5, east + ringPoints / 2 + k), RingPoint(5, east + ringPoints / 2 + k + 1));
    }
    add(innerEast, RingPoint(5, ringPoints / 4), innerWest);
    add(innerWest, RingPoint(5, east), innerEast);
    return n;
}

KxVec3 FaceNormal(const KxVec3 vtx[], const int t[3])
{
    KxVec3 n = (vtx[t[1]] - vtx[t[0]]) ^ (vtx[t[2]] - vtx[t[0]]);
    n.Normalize();
    return n;
}

// Each triangle turned, where needed, to face away from the middle of the box (the dome is
// convex), and given its unit face normal.
void OrientOutward(WzSolidCloud::Template &t)
{
    const KxVec3 middle = (boxMin + boxMax) / 2.0;
    for (int i = 0; i < WzSolidCloud::numTemplateTri; ++i) {
        const KxVec3 centroid = (t.vtx[t.tri[i][0]] + t.vtx[t.tri[i][1]] + t.vtx[t.tri[i][2]]) / 3.0;
        if (FaceNormal(t.vtx, t.tri[i]) * (centroid - middle) < 0.0) {
            std::swap(t.tri[i][1], t.tri[i][2]);
        }
        t.nom[i] = FaceNormal(t.vtx, t.tri[i]);
    }
}

WzSolidCloud::Template MakeTemplate(void)
{
    WzSolidCloud::Template t;
    MakePoints(t.vtx);
    StretchOntoBox(t.vtx);
    MakeTriangles(t.tri);
    OrientOutward(t);
    return t;
}

}  // namespace

const WzSolidCloud::Template &WzSolidCloud::GetTemplate(void)
{
    static const Template t = MakeTemplate();
    return t;
}
