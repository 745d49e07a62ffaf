/*
 * Builds closed and flat test meshes from a few parameters: spheres, a pair of spheres, a disc and
 * a prism. The sphere and the prism create their vertices first and then the faces from those
 * handles, so neighbouring faces share vertices and the mesh is closed. A sphere needs nStack of
 * at least 2, since the caps read the first and last ring.
 */
#include <math.h>

#include <vector>

#include "kxshellfixture.h"

// Poles on the y axis; rings of nLon vertices at nStack - 1 latitudes between them. Each
// loop runs counter-clockwise seen from outside.
void KxMakeTestSphere(KxShell &shell, int nLon, int nStack, double r)
{
    const KxShellVertexHandle south = shell.AddVertexH(KxVec3(0.0, -r, 0.0));
    std::vector<KxShellVertexHandle> ring;
    for (int s = 1; s < nStack; ++s) {
        // With nStack 4, s runs from 1 to 3 and gives latitudes of -45, 0 and 45 degrees; the
        // poles are separate vertices.
        const double lat = M_PI * s / nStack - M_PI / 2.0;
        for (int i = 0; i < nLon; ++i) {
            const double lon = 2.0 * M_PI * i / nLon;
            ring.push_back(shell.AddVertexH(KxVec3(r * cos(lat) * cos(lon), r * sin(lat), -r * cos(lat) * sin(lon))));
        }
    }
    const KxShellVertexHandle north = shell.AddVertexH(KxVec3(0.0, r, 0.0));
    // Rings count from 0 at the south. The remainder wraps i + 1 on the last column back to column
    // 0, which closes the seam.
    const auto at = [&](int s, int i) { return ring[(size_t)(s * nLon + (i % nLon))]; };
    for (int i = 0; i < nLon; ++i) {
        const KxShellVertexHandle tri[3] = {south, at(0, i + 1), at(0, i)};
        shell.AddPolygonH(3, tri);
    }
    // The nStack - 1 rings have nStack - 2 bands between them, each cell split into two triangles.
    // With nStack 2 there is one ring and no band.
    for (int s = 0; s + 1 < nStack - 1; ++s) {
        for (int i = 0; i < nLon; ++i) {
            const KxShellVertexHandle lower[3] = {at(s, i), at(s, i + 1), at(s + 1, i + 1)};
            const KxShellVertexHandle upper[3] = {at(s, i), at(s + 1, i + 1), at(s + 1, i)};
            shell.AddPolygonH(3, lower);
            shell.AddPolygonH(3, upper);
        }
    }
    for (int i = 0; i < nLon; ++i) {
        const KxShellVertexHandle tri[3] = {north, at(nStack - 2, i), at(nStack - 2, i + 1)};
        shell.AddPolygonH(3, tri);
    }
}

void KxMakeTestSpherePair(KxShell &a, KxShell &b, int nLon, int nStack, const KxVec3 &offset)
{
    KxMakeTestSphere(a, nLon, nStack, 1.0);
    KxMakeTestSphere(b, nLon, nStack, 1.0);
    KxMatrix4x4 mat;
    mat.Translate(offset);
    // The offset lives only in the matrix, so the vertices of b are added with the same
    // coordinates as those of a.
    b.SetMatrix(mat);
}

KxShellPolygonHandle KxMakeTestDisc(KxShell &shell, int n, double r)
{
    std::vector<KxVec3> pos;
    for (int i = 0; i < n; ++i) {
        pos.push_back(KxVec3(r * cos(2.0 * M_PI * i / n), r * sin(2.0 * M_PI * i / n), 0.0));
    }
    return shell.AddPolygonVertexH(n, pos.data());
}

void KxMakeTestPrism(KxShell &shell, int n, double height)
{
    std::vector<KxShellVertexHandle> low, high;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        low.push_back(shell.AddVertexH(KxVec3(cos(a), sin(a), 0.0)));
        high.push_back(shell.AddVertexH(KxVec3(cos(a), sin(a), height)));
    }
    for (int i = 0; i < n; ++i) {
        const KxShellVertexHandle side[4] = {low[i], low[(i + 1) % n], high[(i + 1) % n], high[i]};
        shell.AddPolygonH(4, side);
    }
    // The low ring runs counter-clockwise seen from above, so it is reversed to make the bottom
    // face outward; the top takes its ring as it is.
    std::vector<KxShellVertexHandle> bottom(low.rbegin(), low.rend());
    shell.AddPolygonH(n, bottom.data());
    shell.AddPolygonH(n, high.data());
}
