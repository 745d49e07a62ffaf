#ifndef KX_GEOMETRY_KXPROJECTIONTRANSFORMATION_H
#define KX_GEOMETRY_KXPROJECTIONTRANSFORMATION_H

#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"

// A perspective or orthogonal projection and its 4×4 matrix (applied to column vectors,
// the eye at the origin looking along -z, depth -1 at the near and +1 at the far distance).
// The matrix is built on first use after a change and kept; GetProjectionMatrix, although
// const, fills that cache, so one object belongs to one thread at a time.
class KxProjectionTransformation {
public:
    enum PROJMODE { PERSPECTIVE = 0, ORTHOGONAL = 1 };

    KxProjectionTransformation();  // perspective, near 1, far 10, aspect 1, FOVY π/4, height 2, zoom 1

    void SetProjectionMode(PROJMODE mode);                     // the mode; a change of mode only clears the cached matrix
    PROJMODE GetProjectionMode(void) const;                    // the mode
    void SetAspectRatio(const double &aspect);                 // width over height
    double GetAspectRatio(void) const;                         // width over height
    void SetFOVY(const double &fovy);                          // half the vertical field of view, radians
    double GetFOVY(void) const;                                // half the vertical field of view, radians
    void SetOrthogonalProjectionHeight(const double &h);       // world height shown by the orthogonal projection at zoom 1
    double GetOrthogonalProjectionHeight(void) const;          // world height shown by the orthogonal projection at zoom 1
    void SetZoom(const double &zoom);                          // magnification
    const double &GetZoom(void) const;                         // magnification
    void SetNearFar(double nearDist, double farDist);          // distances of the near and far planes
    void GetNearFar(double &nearDist, double &farDist) const;  // distances of the near and far planes

    void GetOrthogonalRangeWithZoom(double &left, double &right, double &top, double &bottom) const;  // orthogonal view rectangle
    const KxMatrix4x4 &GetProjectionMatrix(void) const;                                               // the matrix, rebuilt after a change

private:
    void MakePerspectiveMatrix(KxMatrix4x4 &mat) const;
    void MakeOrthogonalMatrix(KxMatrix4x4 &mat) const;

    PROJMODE mode;                   // perspective or orthogonal
    double nearDist;                 // distance of the near plane
    double farDist;                  // distance of the far plane
    double aspect;                   // width over height
    double fovy;                     // half the vertical field of view, radians
    double orthogonalHeight;         // world height of the orthogonal view at zoom 1
    double zoom;                     // magnification
    mutable KXBOOL matrixCached;     // KXTRUE while projMatrix is up to date
    mutable KxMatrix4x4 projMatrix;  // the cached matrix
};

#endif
