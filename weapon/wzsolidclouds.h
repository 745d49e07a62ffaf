#ifndef WZ_WEAPON_WZSOLIDCLOUDS_H
#define WZ_WEAPON_WZSOLIDCLOUDS_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"

class KxMatrix4x4;

// The solid clouds of a flight. So far only the overlay that hides the distance while the
// eye is inside a cloud: five grey squares across the line of sight, 400 to 200 m ahead,
// each letting 0.4 of what lies behind it through, depth-tested like the world so that
// everything nearer than 200 m stays clear. Main thread, OpenGL context current.
class WzSolidClouds {
public:
    enum { numOverlayVtx = 30 };

    // The overlay's triangles in world coordinates: the squares at eye-space depths 400, 350,
    // 300, 250 and 200 m, each as two triangles, mapped by the inverse of the view matrix
    // (world to eye, the view looking along +z).
    static void MakeOverlayVertexArray(float vtx[numOverlayVtx * 3], const KxMatrix4x4 &viewMat);
    static void GetOverlayColor(float rgba[4], const KxColor &color);  // the colour's red, green and blue / 255, alpha 0.6

    // Draws the overlay with the shared flat renderer in the fog colour; the transparency
    // flag changes nothing. No depth, blending or culling state is changed.
    void ReduceVisibilityByPolygon(const KxMatrix4x4 &viewMat, const KxColor &color, KXBOOL transparency) const;
};

#endif
