/*
 * Builds the whole T3D model in memory and writes it to the file in one go. The bytes run in a
 * fixed order: a 16-byte text, two constants, the radius, the vertex count and positions, one
 * record for each polygon, and a closing 0. Polygon records name vertices by id, so the order of
 * the positions has to agree with those ids.
 */
#include "shellext/kxshellextfmtownswriter.h"

#include <climits>
#include <cmath>

#include "base/kxarray.h"

namespace {

// Collects the file's bytes, so that one write decides the result.
class T3dBytes {
public:
    void Int(long long v)
    {
        // Clamping comes before the narrowing cast, which would otherwise wrap: 3000000000 becomes
        // 2147483647, written FF FF FF 7F. Going through unsigned gives -2 as FE FF FF FF.
        const uint32_t u = (uint32_t)(int32_t)(v < INT_MIN ? INT_MIN : (INT_MAX < v ? INT_MAX : v));
        for (int i = 0; i < 4; ++i) {
            bytes.AppendItem((unsigned char)((u >> (8 * i)) & 0xFF));
        }
    }
    void Real(double v)  // truncated toward zero; NaN gives 0
    {
        // Converting NaN or a double out of range to an integer is undefined, so both are sorted
        // out first. NaN needs its own test because it fails both comparisons.
        Int(std::isnan(v) ? 0 : (v < (double)INT_MIN ? INT_MIN : ((double)INT_MAX < v ? INT_MAX : (long long)v)));
    }
    void Text(const char *t, int n)
    {
        for (int i = 0; i < n; ++i) {
            bytes.AppendItem((unsigned char)t[i]);
        }
    }
    KxArray<unsigned char, 256> bytes;
};

}  // namespace

KXRESULT KxShellExtFMTOWNSWriter::WriteFMTOWNST3D(FILE *fp, const KxShellExt &shl, const WriteOption &)
{
    if (fp == nullptr) {
        return KXERR;
    }
    shl.Encache();
    T3dBytes t3d;
    // The length is passed explicitly because the eight zero bytes after the eight letters belong
    // to the output.
    t3d.Text("FM-TOWNS\0\0\0\0\0\0\0\0", 16);
    t3d.Int(1);
    t3d.Int(2147483647);
    double radius = 0.0;
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, v);
        // The distance is taken from the origin, not from the mesh's centre: a farthest vertex at
        // (3, 4, 0) gives 5, stored as 500.
        radius = (radius < pos.GetLength() ? pos.GetLength() : radius);
    }
    t3d.Real(100.0 * radius);
    t3d.Int(shl.GetNumVertex());
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, v);
        t3d.Real(100.0 * pos.x);
        t3d.Real(100.0 * pos.y);
        t3d.Real(100.0 * pos.z);
    }
    for (KxShell::PolygonHandle p; shl.MoveToNextPolygon(p) == KXTRUE;) {
        t3d.Int(3);
        t3d.Int(shl.KxShell::GetColor(p).Get15BitColor());
        const KxVec3 cen = shl.GetCenter(p), nom = shl.GetNormal(p);
        t3d.Real(100.0 * cen.x);
        t3d.Real(100.0 * cen.y);
        t3d.Real(100.0 * cen.z);
        // Scaling before truncation keeps the fraction: a component of 0.5 is stored as 256, where
        // unscaled it would be 0.
        t3d.Real(512.0 * nom.x);
        t3d.Real(512.0 * nom.y);
        t3d.Real(512.0 * nom.z);
        int n;
        const KxShell::VertexHandle *loop;
        shl.GetVertexListOfPolygon(n, loop, p);
        t3d.Int(n);
        for (int k = 0; k < n; ++k) {
            t3d.Int(shl.GetVertexIdFromHandle(loop[k]));
        }
    }
    t3d.Int(0);
    const size_t size = (size_t)t3d.bytes.GetN();
    // The flush brings a late write failure into this result, since the caller closes the file.
    return (fwrite(t3d.bytes.GetArray(), 1, size, fp) == size && fflush(fp) == 0 ? KXOK : KXERR);
}
