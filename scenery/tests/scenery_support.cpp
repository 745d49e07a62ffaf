/*
 * Builds scenery items and mesh texts for the tests. The item helpers create an entry in the given
 * scenery, fill it and return a reference to it; they leave the scenery's own bounding box to the
 * caller, who recomputes it after the last change. MakeTerrainField combines them into a whole
 * field and does that final step itself.
 */
#include "scenery/tests/scenery_support.h"

#include <cmath>
#include <cstdio>
#include <vector>

KxSceneryElevationGrid &AddFlatGrid(KxScenery &scn, int nx, int nz, double size, double elv)
{
    KxSceneryElevationGrid &g = scn.CreateElevationGrid()->value;
    g.evg.Create(nx, nz, size, size, KxWhite());
    for (KxElevationGridNode &n : g.evg.nodes) {
        n.elevation = elv;
    }
    // The heights were written straight into the nodes, so the grid's box and normals have to be
    // derived from them afterwards.
    g.evg.RecomputeBoundingBox();
    g.evg.RecomputeNormal();
    return g;
}

KxSceneryRectRegion &AddRegion(KxScenery &scn, int id, const char *tag, double x0, double z0, double x1, double z1)
{
    KxSceneryRectRegion &r = scn.CreateRectRegion()->value;
    r.id = id;
    r.tag.Set(tag);
    r.min.Set(x0, z0);
    r.max.Set(x1, z1);
    return r;
}

KxSceneryPointSet &AddPointSet(KxScenery &scn, int id, const char *tag, KXSCNAREATYPE area, std::initializer_list<KxVec2> xz)
{
    KxSceneryPointSet &p = scn.CreatePointSet()->value;
    p.id = id;
    p.tag.Set(tag);
    p.areaType = area;
    std::vector<KxVec3> pts;
    for (const KxVec2 &v : xz) {
        // The second component of the pair is the z coordinate, not a height.
        pts.emplace_back(v.x, 0.0, v.y);
    }
    p.SetPointList((long)pts.size(), pts.data(), KXTRUE);
    return p;
}

KxSceneryPointSet &AddSquare(KxScenery &scn, int id, const char *tag, KXSCNAREATYPE area, double x0, double z0, double x1, double z1)
{
    // The corners go round the outline; listing them in another order could make the sides cross.
    return AddPointSet(scn, id, tag, area, {KxVec2(x0, z0), KxVec2(x1, z0), KxVec2(x1, z1), KxVec2(x0, z1)});
}

void MakeTerrainField(KxScenery &root, int n, int nRegion)
{
    root.Initialize();
    KxSceneryElevationGrid &g = AddFlatGrid(root, n, n, 10.0, 0.0);
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            g.evg.Node(x, z).elevation = 50.0 + 40.0 * sin(x * 0.05) * cos(z * 0.07);
            // Alternates the diagonal of neighbouring blocks like a chessboard, so queries meet
            // both ways of splitting a block.
            g.evg.Node(x, z).triangulation = (x + z) & 1;
        }
    }
    g.evg.RecomputeBoundingBox();
    g.evg.RecomputeNormal();
    // Smallest square lattice with room for nRegion regions: 25 gives 5 a side and, for n = 100, a
    // step of 200 m. Region 7 then starts at (400, 200). With nRegion 0 the side is 0, hence the
    // guard in the division.
    const int side = (int)ceil(sqrt((double)nRegion));
    const double step = n * 10.0 / (side > 0 ? side : 1);
    for (int i = 0; i < nRegion; ++i) {
        const double x = (i % side) * step, z = (i / side) * step;
        AddRegion(root, i % 12, (i & 1) ? "ODD" : "EVEN", x, z, x + 40.0, z + 40.0);
    }
    // The order matters: the island lies within the lake and wins there because it is added later.
    // These coordinates are fixed and do not scale with n.
    AddSquare(root, 1, "LAKE", KXSCNAREA_WATER, 100.0, 100.0, 900.0, 900.0);
    AddSquare(root, 2, "ISLAND", KXSCNAREA_LAND, 400.0, 400.0, 600.0, 600.0);
    KxScenery &child = root.CreateChildScenery()->value;
    child.pos.Set(500.0, 0.0, 500.0);
    // The hills range from 10 to 90 at most, so this grid at 95 is the highest wherever it lies.
    AddFlatGrid(child, 10, 10, 10.0, 95.0);
    AddRegion(child, 4, "CHILDAP", 0.0, 0.0, 100.0, 100.0);
    root.RecomputeBoundingBox();
    root.PreparePointSetCache();
}

KxSceneryGndObj &AddGnd(KxScenery &scn, const char *name)
{
    KxSceneryGndObj &g = scn.CreateGndObj()->value;
    g.objName.Set(name);
    return g;
}

KxSceneryAir &AddAir(KxScenery &scn, const char *name)
{
    KxSceneryAir &a = scn.CreateAir()->value;
    a.objName.Set(name);
    return a;
}

void FillTextFile(KxTextFile &file, const std::string &text)
{
    file.Initialize();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // "a\nb" gives the lines a and b. A closing line feed adds no empty line, but an empty
        // line in the middle is kept, and empty text leaves the file without lines.
        file.CreateNewLine()->value.Set(text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

namespace {

std::string Vertex(double x, double y, double z)
{
    char buf[128];
    snprintf(buf, sizeof(buf), "V %.6f %.6f %.6f\n", x, y, z);
    return buf;
}

}  // namespace

std::string BoxSrf(const KxVec3 &mn, const KxVec3 &mx)
{
    std::string s = "SURF\n";
    for (int i = 0; i < 8; ++i) {  // vertex i: bit 2 x, bit 1 y, bit 0 z
        s += Vertex((i & 4) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 1) ? mx.z : mn.z);
    }
    // Neighbouring indices in a face differ in one bit, so each step follows an edge of the box:
    // 0, 1, 3, 2 goes round the side at the smallest x.
    static const char *const faces[] = {"0 1 3 2", "4 6 7 5", "0 4 5 1", "2 3 7 6", "0 2 6 4", "1 5 7 3"};
    for (const char *f : faces) {
        s += "F\nV ";
        s += f;
        s += "\nE\n";
    }
    return s + "END\n";
}

std::string TriangleSrf(const KxVec3 &a, const KxVec3 &b, const KxVec3 &c)
{
    return "SURF\n" + Vertex(a.x, a.y, a.z) + Vertex(b.x, b.y, b.z) + Vertex(c.x, c.y, c.z) + "F\nV 0 1 2\nE\nEND\n";
}

KxSceneryShell &AddShell(KxScenery &scn, const std::string &srf, const KxVec3 &pos, double h, const std::string &collSrf)
{
    KxSceneryShell &s = scn.CreateShell()->value;
    s.pos = pos;
    s.att.SetH(h);
    KxTextFile file;
    FillTextFile(file, srf);
    s.LoadSrf(file);
    if (!collSrf.empty()) {
        // The file object can be reused because FillTextFile clears it first.
        FillTextFile(file, collSrf);
        s.LoadCollSrf(file);
    }
    // Comes last, after both the model and any collision mesh have been loaded.
    s.CacheCollLattice();
    return s;
}
