/*
 * Builds small meshes with known numbering for the tests, turns meshes and text streams into
 * strings that can be compared, and checks how a reader treats a failing stream. The mesh
 * description starts from the SRF writer's output, puts face-group members in a fixed order and
 * then appends the attributes in the mesh's own order, so handles never enter the text.
 */
#include "kxshellextfixture.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "shellext/kxshellextwriter.h"

KxTestExtCube KxMakeTestExtCube(KxShellExt &shl, double lo, double hi)
{
    KxTestExtCube cube;
    // Bits 0, 1 and 2 of the index choose hi or lo for x, y and z: corner 5 is binary 101, so it
    // lies at (hi, lo, hi).
    for (int i = 0; i < 8; ++i) {
        cube.vtx.push_back(shl.AddVertex(KxVec3((i & 1) ? hi : lo, (i & 2) ? hi : lo, (i & 4) ? hi : lo)));
    }
    // Row f here belongs to entry f of the normals below, so the two must be changed together.
    // Loop 0, 2, 3, 1 goes round the z = lo side counter-clockwise seen from below, matching (0,
    // 0, -1). Loops and normals point outward only while lo is less than hi.
    const int face[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const KxVec3 nom[6] = {KxVec3(0, 0, -1), KxVec3(0, 0, 1), KxVec3(0, -1, 0), KxVec3(0, 1, 0), KxVec3(-1, 0, 0), KxVec3(1, 0, 0)};
    for (int f = 0; f < 6; ++f) {
        KxShell::VertexHandle loop[4];
        for (int k = 0; k < 4; ++k) {
            loop[k] = cube.vtx[face[f][k]];
        }
        cube.plg.push_back(shl.AddPolygon(4, loop));
        shl.SetPolygonNormal(cube.plg.back(), nom[f]);
    }
    return cube;
}

std::vector<KxShell::PolygonHandle> KxMakeTestExtGrid(KxShellExt &shl, int nx, int ny)
{
    std::vector<KxShell::VertexHandle> v;
    for (int y = 0; y <= ny; ++y) {
        for (int x = 0; x <= nx; ++x) {
            v.push_back(shl.AddVertex(KxVec3(x, y, 0)));
        }
    }
    std::vector<KxShell::PolygonHandle> plg;
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            // Index of the quad's corner nearest the origin; a row holds nx + 1 vertices, so
            // adding nx + 1 moves one row up. With nx = 2, the quad at x = 1, y = 1 has i = 4 and
            // the loop 4, 5, 8, 7, counter-clockwise seen from +z.
            const int i = y * (nx + 1) + x;
            const KxShell::VertexHandle loop[4] = {v[i], v[i + 1], v[i + nx + 2], v[i + nx + 1]};
            plg.push_back(shl.AddPolygon(4, loop));
            shl.SetPolygonNormal(plg.back(), KxVec3(0, 0, 1));
        }
    }
    return plg;
}

std::string KxLinesOf(const KxTextMemoryOutputStream &out)
{
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text += (0 < i ? "\n" : "");
        text += out[i].Txt();
    }
    return text;
}

// A face-group line with its polygon numbers in ascending order (a face group is a set);
// any other line as it is.
static std::string SortedMembers(const char *line)
{
    // The space is part of the test, so a longer keyword that begins with GF is left alone.
    if (strncmp(line, "GF ", 3) != 0) {
        return line;
    }
    std::istringstream words(line + 3);
    std::string ident;
    words >> ident;
    std::vector<long> member;
    for (long n; words >> n;) {
        member.push_back(n);
    }
    // Sorts as numbers, not as text: "GF 1 10 9 2" becomes "GF 1 2 9 10", with the first word
    // after GF kept in its place.
    std::sort(member.begin(), member.end());
    std::string sorted = "GF " + ident;
    for (long n : member) {
        sorted += " " + std::to_string(n);
    }
    return sorted;
}

std::string KxDescribeExtMesh(const KxShellExt &shl)
{
    KxTextMemoryOutputStream out;
    KxShellExtWriter().SaveSrf(out, shl);
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text += SortedMembers(out[i].Txt()) + "\n";
    }
    char line[256];
    for (KxShell::VertexHandle vtHd : shl.AllVertex()) {
        // Relies on each live vertex having an attribute record, as the pointer is used directly.
        const KxShellExt::VertexAttrib *a = shl.GetVertexAttrib(vtHd);
        snprintf(line, sizeof(line), "vertex flags %u uses %d\n", a->flags, a->useCount);
        text += line;
    }
    for (KxShell::PolygonHandle plHd : shl.AllPolygon()) {
        const KxShellExt::PolygonAttrib *a = shl.GetPolygonAttrib(plHd);
        snprintf(line, sizeof(line), "polygon flags %u size %g uses %d alpha %d\n", a->flags, a->desiredElementSize, a->useCount, shl.GetColor(plHd).Ai());
        text += line;
    }
    // The handle starts out default-constructed, which makes the first call give the first const
    // edge; the loop ends when there is no next one.
    for (KxShellExt::ConstEdgeHandle ceHd; shl.MoveToNextConstEdge(ceHd) == KXOK;) {
        const KxShellExt::ConstEdgeAttrib a = shl.GetConstEdgeAttrib(ceHd);
        snprintf(line, sizeof(line), "const edge \"%s\" flags %u size %g layers %d loop %d\n", a.label.Txt(), a.flags, a.desiredElementSize,
                 a.boundaryLayer.layerCount, (int)shl.IsConstEdgeLoop(ceHd));
        text += line;
    }
    for (KxShellExt::FaceGroupHandle fgHd; shl.MoveToNextFaceGroup(fgHd) == KXOK;) {
        const KxShellExt::FaceGroupAttrib a = shl.GetFaceGroupAttrib(fgHd);
        snprintf(line, sizeof(line), "face group \"%s\" flags %u size %g members %lld\n", a.label.Txt(), a.flags, a.desiredElementSize,
                 (long long)shl.GetFaceGroup(fgHd).GetN());
        text += line;
    }
    return text;
}

void KxExpectReadErrorIsNoEndOfFile(const std::function<KXRESULT(KxShellExt &, KxTextInputStream &)> &read)
{
    // A directory can be opened for reading on Linux but its first read fails, while a new
    // temporary file is empty and ends at once. Both give the reader no data, so only the stream's
    // error state can tell them apart.
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "read error" : "end of file");
        FILE *fp = failing ? fopen(testing::TempDir().c_str(), "r") : tmpfile();
        ASSERT_NE(nullptr, fp);
        {
            // The inner block destroys the stream before fclose, so it never outlives the file it
            // reads from.
            KxTextFileInputStream in(fp);
            KxShellExt shl;
            EXPECT_EQ(failing ? KXERR : KXOK, read(shl, in));
        }
        fclose(fp);
    }
}
