#include <ctype.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "base/kxcolor.h"
#include "base/kxloopcounter.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxsword.h"
#include "os/kxfileio.h"
#include "shell/kx3dtree.h"
#include "shell/kxshell.h"
#include "shell/kxshellfilereader.h"

// ---- STL files ----

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

const long StlHeaderSize = 80;   // title bytes of a binary file
const long StlRecordSize = 50;   // bytes of one binary triangle record
const long StlSniffSize = 1024;  // bytes looked at to tell the forms apart
const long StlSniffLastStart = 1017;

// The cross product (p1 - p0) x (p2 - p0), made unit when it is long enough: its squared
// length above the squared tolerance (strict) or its length at least the tolerance.
KxVec3 CrossNormal(const KxVec3 &p0, const KxVec3 &p1, const KxVec3 &p2, bool strict)
{
    KxVec3 nom = (p1 - p0) ^ (p2 - p0);
    const double len2 = nom.GetSquareLength();
    const double tol2 = KxTolerance * KxTolerance;
    if ((strict && tol2 < len2) || (!strict && tol2 <= len2)) {
        nom *= 1.0 / sqrt(len2);
    }
    return nom;
}

bool IsShort(const KxVec3 &nom)
{
    return nom.GetSquareLength() <= KxTolerance * KxTolerance;
}

// The normal a facet of the polygon is written with: the stored one, or, when that is
// (nearly) zero, the normal of the polygon's first three points.
KxVec3 PolygonFacetNormal(const KxShell &shell, PlHd plHd, long n, const KxVec3 p[])
{
    KxVec3 nom;
    shell.GetNormalOfPolygon(nom, plHd);
    if (IsShort(nom) && 3 <= n) {
        nom = CrossNormal(p[0], p[1], p[2], true);
    }
    return nom;
}

// Cuts a polygon that is not a triangle into pieces; KXERR when the slicer refuses it.
KXRESULT SplitPolygon(KxSword &sword, long n, const KxVec3 p[], const int ids[])
{
    if (sword.SetInitialPolygon(n, p, ids) != KXOK) {
        return KXERR;
    }
    return sword.Triangulate(KXCONVEXNIZE_DEFAULT);
}

void WriteAsciiFacet(FILE *fp, const KxVec3 &nom, const KxVec3 &p0, const KxVec3 &p1, const KxVec3 &p2)
{
    fprintf(fp, "facet normal %lf %lf %lf\n", nom.x, nom.y, nom.z);
    fprintf(fp, "outer loop\n");
    fprintf(fp, "vertex %lf %lf %lf\n", p0.x, p0.y, p0.z);
    fprintf(fp, "vertex %lf %lf %lf\n", p1.x, p1.y, p1.z);
    fprintf(fp, "vertex %lf %lf %lf\n", p2.x, p2.y, p2.z);
    fprintf(fp, "endloop\n");
    fprintf(fp, "endfacet\n");
}

void PutLittleEndian32(unsigned char *to, uint32_t v)
{
    to[0] = (unsigned char)(v & 0xFF);
    to[1] = (unsigned char)((v >> 8) & 0xFF);
    to[2] = (unsigned char)((v >> 16) & 0xFF);
    to[3] = (unsigned char)((v >> 24) & 0xFF);
}

uint32_t GetLittleEndian32(const unsigned char *from)
{
    return (uint32_t)from[0] | ((uint32_t)from[1] << 8) | ((uint32_t)from[2] << 16) | ((uint32_t)from[3] << 24);
}

// One binary triangle record: normal, three corners (each as three 32-bit floats), then two
// zero bytes of attribute.
void WriteBinStlTriangle(FILE *fp, const KxVec3 &nom, const KxVec3 &p0, const KxVec3 &p1, const KxVec3 &p2)
{
    unsigned char record[StlRecordSize];
    const KxVec3 *const v[4] = {&nom, &p0, &p1, &p2};
    for (int i = 0; i < 4; ++i) {
        for (int a = 0; a < 3; ++a) {
            const float f = (float)(*v[i])[a];
            uint32_t bits;
            memcpy(&bits, &f, sizeof(bits));
            PutLittleEndian32(record + 12 * i + 4 * a, bits);
        }
    }
    record[48] = 0;
    record[49] = 0;
    fwrite(record, 1, StlRecordSize, fp);
}

// Whether every coordinate is a finite number that a 32-bit float holds (the binary form's
// numbers); a larger one would be written as an infinity.
bool FitsInFloat(const KxVec3 &p)
{
    for (int a = 0; a < 3; ++a) {
        if (!(fabs(p[a]) <= FLT_MAX)) {
            return false;
        }
    }
    return true;
}

// A three-corner piece of a split polygon, kept for the binary writer's last pass.
struct StlPiece {
    PlHd plHd;
    VtHd vtHd[3];
};

// Path forms of the writers: opens fn in the mode, writes, closes; KXERR when any of the
// three failed.
template <class Write>
KXRESULT WriteStlFile(const char *fn, const char *mode, Write write)
{
    KxFileIO::File file(fn, mode);
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    const KXRESULT res = write(file.Fp());
    return (file.Fclose() == KXOK ? res : KXERR);
}

// ---- Reading ----

enum class StlForm { ascii, binary, unknown };

// Which form the first bytes of a file show: all four keywords (letter case ignored) mean
// ASCII, none of "facet", "loop" and "vertex" means binary, anything else is not known.
StlForm IdentifyStlForm(const unsigned char *head, long n)
{
    static const char *const keyword[4] = {"solid", "facet", "loop", "vertex"};
    bool found[4] = {false, false, false, false};
    for (int k = 0; k < 4; ++k) {
        const long len = (long)strlen(keyword[k]);
        for (long i = 0; i <= StlSniffLastStart && i + len <= n && !found[k]; ++i) {
            long j = 0;
            while (j < len && tolower(head[i + j]) == keyword[k][j]) {
                ++j;
            }
            found[k] = (j == len);
        }
    }
    if (found[0] && found[1] && found[2] && found[3]) {
        return StlForm::ascii;
    }
    if (!found[1] && !found[2] && !found[3]) {
        return StlForm::binary;
    }
    return StlForm::unknown;
}

// The facets of one file, gathered before any vertex is made.
struct StlFacets {
    KxArray<KxVec3, 1, long> corner;  // every corner, facet after facet
    KxArray<long, 1, long> end;       // per facet, one past its last corner
    KxArray<KxVec3, 1, long> normal;  // per facet, as the file gives it

    KXRESULT Add(const KxVec3 &nom, long n, const KxVec3 p[])
    {
        const long first = corner.GetN();
        if (corner.Add(n, p) != KXOK) {
            return KXERR;
        }
        if (end.AppendItem(first + n) != KXOK) {
            corner.Alloc(first, KXTRUE);
            return KXERR;
        }
        if (normal.AppendItem(nom) != KXOK) {
            corner.Alloc(first, KXTRUE);
            end.Alloc(end.GetN() - 1, KXTRUE);
            return KXERR;
        }
        return KXOK;
    }
    long Begin(long f) const { return (0 == f ? 0 : end[f - 1]); }
};

bool IsFiniteStlPoint(const KxVec3 &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void ReportDamage(const char *fn, const char *reason, const char *where, long long at)
{
    KxErrOut("KxShell::MergeStl()\n");
    KxErrOut("%s", reason);
    KxErrOut("  (%s %s %lld)\n", fn, where, at);
}

KXRESULT ReportOutOfMemory(const char *fn)
{
    KxErrOut("KxShell::MergeStl()\n");
    KxErrOut("  Out of memory while reading %s.\n", fn);
    return KXERR;
}

KxVec3 WordsToVec3(const KxShellFileReader &reader, int first)
{
    return KxVec3(strtod(reader.GetWord(first), nullptr), strtod(reader.GetWord(first + 1), nullptr), strtod(reader.GetWord(first + 2), nullptr));
}

bool WordIs(const KxShellFileReader &reader, int i, const char *word)
{
    return KxString::STRCMP(reader.GetWord(i), word) == 0;
}

// Reads the facets of an ASCII file: "facet normal" sets the normal, "outer loop" opens a
// corner list, "vertex" lines add to it and "endloop" closes the facet. A facet with a
// coordinate that is not finite is skipped and reported; one that the file ends inside is
// dropped; both make the result KXERR. taken tells whether the file was read at all.
KXRESULT ReadAsciiStl(StlFacets &facets, bool &taken, const char *fn)
{
    KxPrintf("It looks like an ASCII stl.\n");
    KxShellFileReader reader(fn);
    taken = (reader.IsOpen() == KXTRUE);
    if (!taken) {
        return KXERR;
    }
    KxLoopCounter counter;
    counter.BeginCounter(reader.GetFileSize() < 0 ? 0 : reader.GetFileSize());
    KXRESULT res = KXOK;
    KxVec3 nom(0, 0, 0);
    bool inLoop = false, finite = true;
    KxArray<KxVec3, 4> loop;
    while (reader.ReadLine(KXFALSE) == KXTRUE) {
        if (reader.GetLineNumber() % 1024 == 0) {
            counter.ShowCounter(reader.GetPosition());
        }
        const int nWord = reader.GetNumWord();
        if (!inLoop) {
            if (5 <= nWord && WordIs(reader, 0, "facet") && WordIs(reader, 1, "normal")) {
                nom = WordsToVec3(reader, 2);
            } else if (2 <= nWord && WordIs(reader, 0, "outer") && WordIs(reader, 1, "loop")) {
                loop.CleanUp();
                inLoop = true;
                finite = IsFiniteStlPoint(nom);
            }
        } else if (4 <= nWord && WordIs(reader, 0, "vertex")) {
            const KxVec3 p = WordsToVec3(reader, 1);
            finite = finite && IsFiniteStlPoint(p);
            if (loop.AppendItem(p) != KXOK) {
                return ReportOutOfMemory(fn);
            }
        } else if (1 <= nWord && WordIs(reader, 0, "endloop")) {
            if (!finite) {
                ReportDamage(fn, "  A facet with a coordinate that is not a finite number was skipped.\n", "line", reader.GetLineNumber());
                res = KXERR;
            } else {
                if (loop.GetN() != 3) {
                    KxPrintf("Warning! Non-triangular polygon exists.\n");
                }
                if (facets.Add(nom, loop.GetN(), loop.GetArray()) != KXOK) {
                    return ReportOutOfMemory(fn);
                }
            }
            nom = KxVec3(0, 0, 0);
            inLoop = false;
        }
    }
    counter.EndCounter();
    if (reader.CheckEnd("KxShell::MergeStl()") != KXOK) {
        return KXERR;
    }
    if (inLoop) {
        ReportDamage(fn, "  The file ends inside a facet; the facet was dropped.\n", "line", reader.GetLineNumber());
        return KXERR;
    }
    return res;
}

// Reads the records of a binary file after its 84-byte header until the file ends. A
// record with a number that is not finite is skipped and reported; a partial last record
// and a read error make the result KXERR. A file shorter than the header is refused: taken
// tells whether the records were read at all.
KXRESULT ReadBinaryStl(StlFacets &facets, bool &taken, const char *fn)
{
    KxPrintf("It looks like a binary stl.\n");
    KxFileIO::File file(fn, "rb");
    FILE *fp = file.Fp();
    taken = false;
    if (fp == nullptr) {
        return KXERR;
    }
    unsigned char header[StlHeaderSize + 4];
    if (fread(header, 1, sizeof(header), fp) != sizeof(header)) {
        ReportDamage(fn, "  The file is shorter than the 84-byte header of a binary STL file.\n", "offset", 0);
        return KXERR;
    }
    taken = true;
    const uint32_t nInFile = GetLittleEndian32(header + StlHeaderSize);
    KxPrintf("%lld Polygons\n", (long long)nInFile);
    KxLoopCounter counter;
    counter.BeginCounter(nInFile);

    KXRESULT res = KXOK;
    const long chunkRecords = 4096;
    KxArray<unsigned char, 1, long> chunk;
    if (chunk.Alloc(chunkRecords * StlRecordSize, KXFALSE) != KXOK) {
        return ReportOutOfMemory(fn);
    }
    long long nRecord = 0;
    long pending = 0;  // bytes of an unfinished record at the start of the chunk
    for (;;) {
        const size_t got = fread(chunk.GetArray() + pending, 1, (size_t)(chunk.GetN() - pending), fp);
        const long have = pending + (long)got;
        long at = 0;
        for (; at + StlRecordSize <= have; at += StlRecordSize, ++nRecord) {
            counter.ShowCounter(nRecord);
            KxVec3 v[4];
            for (int i = 0; i < 4; ++i) {
                for (int a = 0; a < 3; ++a) {
                    const uint32_t bits = GetLittleEndian32(chunk.GetArray() + at + 12 * i + 4 * a);
                    float f;
                    memcpy(&f, &bits, sizeof(f));
                    v[i][a] = (double)f;
                }
            }
            if (!IsFiniteStlPoint(v[0]) || !IsFiniteStlPoint(v[1]) || !IsFiniteStlPoint(v[2]) || !IsFiniteStlPoint(v[3])) {
                ReportDamage(fn, "  A triangle with a number that is not finite was skipped.\n", "offset", StlHeaderSize + 4 + nRecord * StlRecordSize);
                res = KXERR;
            } else if (facets.Add(v[0], 3, v + 1) != KXOK) {
                return ReportOutOfMemory(fn);
            }
        }
        pending = have - at;
        memmove(chunk.GetArray(), chunk.GetArray() + at, (size_t)pending);
        if (got == 0) {
            break;
        }
    }
    counter.EndCounter();
    KxPrintf("nPlg in the file %lld\n", (long long)nInFile);
    KxPrintf("Actual           %lld\n", nRecord);
    if (ferror(fp) != 0) {
        ReportDamage(fn, "  The file could not be read to its end.\n", "offset", StlHeaderSize + 4 + nRecord * StlRecordSize + pending);
        return KXERR;
    }
    if (0 < pending) {
        ReportDamage(fn, "  The last triangle record is cut short.\n", "offset", StlHeaderSize + 4 + nRecord * StlRecordSize);
        return KXERR;
    }
    return res;
}

// The distinct corner positions of a read, each with the first corner (in file order)
// that lies there.
struct StlCornerGroups {
    KxArray<long, 1, long> groupOf;     // per corner, its position's group
    KxArray<long, 1, long> firstOf;     // per group, the first corner there
    KxArray<VtHd, 1, long> vertexOf;    // per group, the vertex its corners use (null until known)
    KxArray<bool, 1, long> madeVertex;  // per group, whether its first corner made the vertex

    KXRESULT Make(const StlFacets &facets)
    {
        struct Item {
            KxVec3 pos;
            long corner;
        };
        const long n = facets.corner.GetN();
        KxArray<Item, 1, long> item;
        if (item.Alloc(n, KXFALSE) != KXOK || groupOf.Alloc(n, KXFALSE) != KXOK) {
            return KXERR;
        }
        for (long i = 0; i < n; ++i) {
            item[i] = Item{facets.corner[i], i};
        }
        std::sort(item.begin(), item.end(), [](const Item &a, const Item &b) {
            if (a.pos.x != b.pos.x) {
                return a.pos.x < b.pos.x;
            }
            if (a.pos.y != b.pos.y) {
                return a.pos.y < b.pos.y;
            }
            if (a.pos.z != b.pos.z) {
                return a.pos.z < b.pos.z;
            }
            return a.corner < b.corner;
        });
        firstOf.CleanUp();
        for (long i = 0; i < n; ++i) {
            const KxVec3 &p = item[i].pos;
            const KxVec3 &q = item[(i == 0 ? 0 : i - 1)].pos;
            if (i == 0 || p.x != q.x || p.y != q.y || p.z != q.z) {
                if (firstOf.AppendItem(item[i].corner) != KXOK) {
                    return KXERR;
                }
            }
            groupOf[item[i].corner] = firstOf.GetN() - 1;
        }
        if (vertexOf.Alloc(firstOf.GetN(), KXFALSE) != KXOK || madeVertex.Alloc(firstOf.GetN(), KXFALSE) != KXOK) {
            return KXERR;
        }
        for (long g = 0; g < firstOf.GetN(); ++g) {
            vertexOf[g] = VtHd();
            madeVertex[g] = false;
        }
        return KXOK;
    }
};

// Reorders [first, last) in place so that inserting the items in that order builds a
// balanced 3D tree: the median on the axis of the depth first, then the items the tree
// sends to its left (strictly smaller on that axis), then the rest.
template <class Coordinate>
void OrderForBalancedTree(long *first, long *last, int depth, Coordinate coordinate)
{
    while (first < last) {
        const int axis = depth % 3;
        long *mid = first + (last - first) / 2;
        std::nth_element(first, mid, last, [&](long a, long b) { return coordinate(a, axis) < coordinate(b, axis); });
        const double m = coordinate(*mid, axis);
        long *split = std::partition(first, mid, [&](long a) { return coordinate(a, axis) < m; });
        std::swap(*split, *mid);
        std::rotate(first, split, split + 1);
        OrderForBalancedTree(first + 1, split + 1, depth + 1, coordinate);
        first = split + 1;
        ++depth;
    }
}

// Adds the gathered facets to the shell as white polygons with the file's normals. A
// corner uses the vertex of an earlier corner of this read when that one made a vertex
// within tol of it (in every axis); otherwise it makes a vertex. The tree holds every
// distinct position of the read, inserted in the order of a balanced tree, so that a file
// written in sorted order does not make it a list; a query keeps only positions that made
// a vertex, which are exactly the vertices made before the corner.
KXRESULT AddStlFacets(KxShell &shell, const StlFacets &facets, double tol, const char *fn)
{
    StlCornerGroups groups;
    Kx3dTree<long> tree;
    const long nGroup = (groups.Make(facets) == KXOK ? groups.firstOf.GetN() : -1);
    KxArray<long, 1, long> order;
    if (nGroup < 0 || tree.PreAllocateNode(nGroup) != KXOK || order.Alloc(nGroup, KXFALSE) != KXOK) {
        return ReportOutOfMemory(fn);
    }
    for (long g = 0; g < nGroup; ++g) {
        order[g] = g;
    }
    OrderForBalancedTree(order.GetArray(), order.GetArray() + nGroup, 0, [&](long g, int axis) { return facets.corner[groups.firstOf[g]][axis]; });
    for (long k = 0; k < nGroup; ++k) {
        if (tree.Add(facets.corner[groups.firstOf[order[k]]], order[k]) != KXOK) {
            return ReportOutOfMemory(fn);
        }
    }
    const KxVec3 box(tol, tol, tol);
    KxArray<long, 16> near;
    KxArray<VtHd, 4> loop;
    for (long f = 0; f < facets.end.GetN(); ++f) {
        const long first = facets.Begin(f), n = facets.end[f] - first;
        if (loop.Alloc(n < 1 ? 1 : n, KXFALSE) != KXOK) {
            return ReportOutOfMemory(fn);
        }
        for (long c = 0; c < n; ++c) {
            const long group = groups.groupOf[first + c];
            if (groups.vertexOf[group].IsNull()) {
                const KxVec3 &p = facets.corner[first + c];
                if (tree.MakeItemList(near, p - box, p + box) == KXOK) {
                    for (long h : near) {
                        if (groups.madeVertex[h]) {
                            groups.vertexOf[group] = groups.vertexOf[h];
                            break;
                        }
                    }
                }
                if (groups.vertexOf[group].IsNull()) {
                    groups.vertexOf[group] = shell.AddVertexH(p);
                    if (groups.vertexOf[group].IsNull()) {
                        return ReportOutOfMemory(fn);
                    }
                    groups.madeVertex[group] = true;
                }
            }
            loop[c] = groups.vertexOf[group];
        }
        const PlHd plHd = shell.AddPolygonH((int)n, loop.GetArray());
        if (plHd.IsNull()) {
            return ReportOutOfMemory(fn);
        }
        shell.SetColorOfPolygon(plHd, KxWhite());
        shell.SetNormalOfPolygon(plHd, facets.normal[f]);
    }
    return KXOK;
}

}  // namespace

KXRESULT KxShell::SaveStl(int &nSkipped, FILE *fp, const char *solidName) const
{
    nSkipped = 0;
    if (fp == nullptr) {
        return KXERR;
    }
    if (solidName == nullptr) {
        fprintf(fp, "solid STL created by KXCLASS\n");
    } else {
        fprintf(fp, "solid \"%s\"\n", solidName);
    }
    KxArray<KxVec3, 4> pts;
    KxSword sword;
    for (PlHd plHd = FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        if (GetVertexListOfPolygon(pts, plHd) != KXOK) {
            continue;
        }
        const long n = pts.GetN();
        const KxVec3 nom = PolygonFacetNormal(*this, plHd, n, pts.GetArray());
        if (n == 3) {
            WriteAsciiFacet(fp, nom, pts[0], pts[1], pts[2]);
        } else if (SplitPolygon(sword, n, pts.GetArray(), nullptr) != KXOK) {
            ++nSkipped;
        } else {
            for (int i = 0; i < sword.GetNumPolygon(); ++i) {
                if (sword.GetNumVertexOfPolygon(i) == 3) {
                    const KxVec3 *q = sword.GetPolygon(i);
                    WriteAsciiFacet(fp, nom, q[0], q[1], q[2]);
                }
            }
        }
    }
    fprintf(fp, "end solid\n");
    if (0 < nSkipped) {
        KxPrintf("%d polygons were not written in STL because they are not triangular.\n", nSkipped);
    }
    return (ferror(fp) == 0 ? KXOK : KXERR);
}

KXRESULT KxShell::SaveStl(int &nSkipped, const char *fn, const char *solidName) const
{
    return WriteStlFile(fn, "w", [&](FILE *fp) { return SaveStl(nSkipped, fp, solidName); });
}

KXRESULT KxShell::SaveStl(FILE *fp, const char *solidName) const
{
    int nSkipped;
    return SaveStl(nSkipped, fp, solidName);
}

KXRESULT KxShell::SaveStl(const char *fn, const char *solidName) const
{
    int nSkipped;
    return SaveStl(nSkipped, fn, solidName);
}

// Three passes: count the triangles (splitting the other polygons once and keeping their
// pieces), write the header with that count, then the triangles and the pieces.
KXRESULT KxShell::SaveBinStl(int &nSkipped, FILE *fp, const char *solidName) const
{
    nSkipped = 0;
    if (fp == nullptr) {
        return KXERR;
    }
    unsigned long long nTriangle = 0;
    KxArray<StlPiece, 1, long> pieces;
    KxArray<KxVec3, 4> pts;
    KxArray<int, 4> ids;
    KxSword sword;
    for (PlHd plHd = FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        int n;
        const VtHd *loop;
        GetVertexListOfPolygon(n, loop, plHd);
        for (int i = 0; i < n; ++i) {
            KxVec3 p;
            GetVertexPosition(p, loop[i]);
            if (!FitsInFloat(p)) {
                KxErrOut("KxShell::SaveBinStl()\n");
                KxErrOut("  A vertex lies beyond what the binary form's 32-bit numbers hold (%g %g %g); nothing is written.\n", p.x, p.y, p.z);
                return KXERR;
            }
        }
        if (n == 3) {
            ++nTriangle;
            continue;
        }
        if (n < 1 || GetVertexListOfPolygon(pts, plHd) != KXOK || ids.Alloc(n, KXFALSE) != KXOK) {
            ++nSkipped;
            continue;
        }
        for (int i = 0; i < n; ++i) {
            ids[i] = i;
        }
        if (SplitPolygon(sword, n, pts.GetArray(), ids.GetArray()) != KXOK) {
            ++nSkipped;
            continue;
        }
        for (int i = 0; i < sword.GetNumPolygon(); ++i) {
            const int *id = sword.GetVertexIdList(i);
            if (sword.GetNumVertexOfPolygon(i) == 3 && id != nullptr) {
                if (pieces.AppendItem(StlPiece{plHd, {loop[id[0]], loop[id[1]], loop[id[2]]}}) != KXOK) {
                    return KXERR;
                }
                ++nTriangle;
            }
        }
    }
    if (0xFFFFFFFFull < nTriangle) {
        return KXERR;
    }

    unsigned char header[StlHeaderSize + 4];
    memset(header, ' ', StlHeaderSize);
    KxString title("binstl");
    title.Append(solidName != nullptr ? solidName : "STL Created by KXCLASS");
    memcpy(header, title.Txt(), (size_t)std::min(title.Strlen(), StlHeaderSize));
    PutLittleEndian32(header + StlHeaderSize, (uint32_t)nTriangle);
    fwrite(header, 1, sizeof(header), fp);

    for (PlHd plHd = FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        if (GetPolygonNumVertex(plHd) == 3 && GetVertexListOfPolygon(pts, plHd) == KXOK) {
            WriteBinStlTriangle(fp, PolygonFacetNormal(*this, plHd, 3, pts.GetArray()), pts[0], pts[1], pts[2]);
        }
    }
    for (const StlPiece &piece : pieces) {
        KxVec3 p[3];
        for (int i = 0; i < 3; ++i) {
            GetVertexPosition(p[i], piece.vtHd[i]);
        }
        KxVec3 nom = GetNormal(piece.plHd);
        if (IsShort(nom)) {
            nom = CrossNormal(p[0], p[1], p[2], false);
        }
        WriteBinStlTriangle(fp, nom, p[0], p[1], p[2]);
    }
    return (ferror(fp) == 0 ? KXOK : KXERR);
}

KXRESULT KxShell::SaveBinStl(int &nSkipped, const char *fn, const char *solidName) const
{
    return WriteStlFile(fn, "wb", [&](FILE *fp) { return SaveBinStl(nSkipped, fp, solidName); });
}

KXRESULT KxShell::SaveBinStl(FILE *fp, const char *solidName) const
{
    int nSkipped;
    return SaveBinStl(nSkipped, fp, solidName);
}

KXRESULT KxShell::SaveBinStl(const char *fn, const char *solidName) const
{
    int nSkipped;
    return SaveBinStl(nSkipped, fn, solidName);
}

KXRESULT KxShell::MergeStl(const char *fn)
{
    return ReadStlFile(fn, std::function<void(void)>());
}

KXRESULT KxShell::LoadStl(const char *fn)
{
    return ReadStlFile(fn, [this]() { CleanUp(); });
}

// Tells the form from the first bytes, gathers every facet the file holds, then (after
// emptyFirst, when given) adds them. Nothing changes when the file cannot be opened, its
// form is not known or it is shorter than a binary header; a damaged file still adds what
// could be read and gives KXERR.
KXRESULT KxShell::ReadStlFile(const char *fn, const std::function<void(void)> &emptyFirst)
{
    unsigned char head[StlSniffSize];
    long nHead;
    {
        KxFileIO::File file(fn, "rb");
        if (file.Fp() == nullptr) {
            return KXERR;
        }
        nHead = (long)fread(head, 1, sizeof(head), file.Fp());
        if (ferror(file.Fp()) != 0) {
            ReportDamage(fn, "  The file could not be read.\n", "offset", 0);
            return KXERR;
        }
    }
    const StlForm form = IdentifyStlForm(head, nHead);
    if (StlForm::unknown == form) {
        KxPrintf("Cannot identify the STL file (binary or ascii).\n");
        return KXERR;
    }
    const double tol = KxTolerance;
    StlFacets facets;
    bool taken = false;
    const KXRESULT res = (StlForm::ascii == form ? ReadAsciiStl(facets, taken, fn) : ReadBinaryStl(facets, taken, fn));
    if (!taken) {
        return KXERR;
    }
    if (emptyFirst) {
        emptyFirst();
    }
    if (AddStlFacets(*this, facets, tol, fn) != KXOK) {
        return KXERR;
    }
    return res;
}
