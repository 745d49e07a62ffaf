/*
 * Cuts the polygons of two closed shells against each other, then sorts the pieces by the solid
 * they lie in. KxMixShell copies both inputs into one shell and replaces cut polygons there
 * through a search table, so neighbours go on sharing vertices; KxSeparateShell appends loose
 * pieces that are joined only by the later weld. Both ways leave the same tags in the free
 * attributes, and Classify reads them, so the cutting has to come before KxBlendAnd, KxBlendOr or
 * KxBlendMinus. The tags hold polygon indices of A and B, so neither input may be edited between
 * the two steps.
 */
#include "shell/kxshellblend.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "geometry/kxcollisionofpolygon.h"
#include "geometry/kxpolygonshape.h"
#include "geometry/kxsword.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

// A polygon's positions through its shell's matrix with the search keys of its vertices.
KXRESULT KxGetShellPolygonVertexAndSearchKeyList(KxArray<KxVec3, 16> &pos, KxArray<unsigned int, 16> &key, const KxShell &shell, PlHd plHd)
{
    int n;
    const VtHd *vtHd;
    pos.CleanUp();
    key.CleanUp();
    // Both arrays get the polygon's own vertex count, so pos[i] and key[i] describe the same
    // corner. KxSlashNewShellByOldShell relies on that when it hands them to the slicer as
    // positions and ids.
    if (shell.GetVertexListOfPolygon(n, vtHd, plHd) != KXOK || pos.Alloc(n, KXFALSE) != KXOK || key.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        shell.GetVertexPosition(pos[i], vtHd[i]);
        key[i] = shell.GetSearchKey(vtHd[i]);
    }
    return KXOK;
}

// Cuts the slicer's pieces by every polygon of the cutter: along the outline of a coplanar
// one (marking the pieces inside it with its index), across any other it collides with.
// touched tells whether some polygon cut or marked; KXERR when a cut ran out of memory.
KXRESULT CutByShell(KXBOOL &touched, KxSword &sword, KxCollisionOfPolygon &coll, const KxShell &cutter)
{
    touched = KXFALSE;
    KxArray<KxVec3, 16> pos;
    int j = 0;
    // j advances in the loop header, so a polygon passed over by continue still uses up its
    // number. If polygon 1 can't be read, the next one is still 2, which keeps j in step with the
    // id Classify later gives to GetPolygonHandleFromId.
    for (PlHd q = cutter.FindNextPolygon(PlHd()); !q.IsNull(); q = cutter.FindNextPolygon(q), ++j) {
        if (cutter.GetVertexListOfPolygon(pos, q) != KXOK) {
            continue;
        }
        // The caller has set polygon 1 to the whole polygon being cut, so the tests below look at
        // its full outline and not at the pieces made so far.
        coll.SetPolygon2(pos.GetN(), pos.GetArray());
        // A polygon without a normal or a plane cuts nothing; past that, a cut fails only
        // when memory runs out.
        KxVec3 nom;
        KxPlane pln;
        KXRESULT res = KXOK;
        // Tested before the plain collision because a coplanar polygon needs the marking cut:
        // Slash gets no index, so a piece made by it could not be traced back to the polygon it
        // overlaps.
        if (coll.CheckOnTheSamePlane() == KXTRUE) {
            if (KxGetAverageNormalVector(nom, pos.GetN(), pos.GetArray()) == KXOK) {
                res = sword.SlashByOverlappingPolygon3(pos.GetN(), pos.GetArray(), j);
            }
            touched = KXTRUE;
        } else if (coll.CheckCollision() == KXTRUE) {
            if (pln.MakeBestFitPlane(pos.GetN(), pos.GetArray()) == KXOK) {
                res = sword.Slash(pos.GetN(), pos.GetArray());
            }
            touched = KXTRUE;
        }
        if (res != KXOK) {
            KxErrOut("CutByShell()\n  Low memory\n");
            return KXERR;
        }
    }
    return KXOK;
}

// Sets the color, the normal and the tags that Classify and OmitPolygonAfterBlend read back. A
// handle without a polygon, as after an add that failed, is passed over without a report.
void SetLooks(KxShell &shell, PlHd plHd, const KxColor &col, const KxVec3 &nom, int a2, int a3, int a4)
{
    KxShellPolygon *plg = shell.GetPolygon(plHd);
    if (plg != nullptr) {
        plg->SetColor(col);
        plg->SetNormal(nom);
        plg->freeAttribute2 = a2;
        plg->freeAttribute3 = a3;
        plg->freeAttribute4 = a4;
    }
}

// Inserts v into every polygon along the edge v1 - v2, between its two ends.
void InsertIntoEdge(KxShell &shell, VtHd v1, VtHd v2, VtHd v, const KxArray<PlHd, 2> &plHdList)
{
    KxArray<VtHd, 16> loop;
    for (const PlHd &plHd : plHdList) {
        int n;
        const VtHd *vtHd;
        if (shell.GetVertexListOfPolygon(n, vtHd, plHd) != KXOK) {
            continue;
        }
        for (int k = 0; k < n; ++k) {
            const VtHd a = vtHd[k], b = vtHd[(k + 1) % n];
            // Both directions are compared because two neighbours in a closed shell normally run
            // along their common edge in opposite ways.
            if ((a == v1 && b == v2) || (a == v2 && b == v1)) {
                loop.Set(n, vtHd);
                // Index k + 1 puts v right after a. In the loop 7 8 9, edge 8 - 9 has k = 1 and
                // gives 7 8 v 9; the closing edge 9 - 7 has k = 2 and gives 7 8 9 v.
                loop.Insert(k + 1, v);
                shell.ModifyPolygon(plHd, (int)loop.GetN(), loop.GetArray());
                // The polygon has just been modified, so vtHd and n no longer describe its loop
                // and the scan must end here.
                break;
            }
        }
    }
}

// Whether A and B lie on the same side of a shared piece: rays from a point inside the piece
// cross both an even or both an odd number of times (the polygons the piece lies in left out).
KXBOOL KxSharedPolygonIsBoundary(const KxShell &result, int idx, const KxShell &a, int ia, const KxShell &b, int ib)
{
    KxArray<KxVec3, 256> pos;
    KxVec3 nom, p;
    if (result.GetVertexListOfPolygon(pos, result.GetPolygonHandleFromId(idx)) == KXOK && KxGetAverageNormalVector(nom, pos.GetN(), pos.GetArray()) == KXOK &&
        KxGetArbitraryInsidePointOfPolygon3(p, pos.GetN(), pos.GetArray(), KXFALSE) == KXOK) {
        nom.Normalize();
        // u and v span the plane of the piece. They are unit vectors like nom, so the weights
        // below tilt the ray by fixed angles.
        KxVec3 u = nom.GetArbitraryPerpendicularVector();
        KxVec3 v = (-nom) ^ u;
        u.Normalize();
        v.Normalize();
        static const int weight[9][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        for (const int *w : weight) {
            // The first direction is the normal itself and the others lean away from it: weight
            // {1, 0} gives nom + u, a tilt of 45 degrees. The part along nom stays 1 in all nine,
            // so the ray leaves on the same side of the piece whichever is used.
            const KxVec3 dir = nom + u * w[0] + v * w[1];
            int nA, nB;
            const KXSIDE sideA = a.CountRayIntersection(nA, p, dir, ia, KXFALSE);
            const KXSIDE sideB = b.CountRayIntersection(nB, p, dir, ib, KXFALSE);
            // The two sides can be compared only when both come from one direction, so a ray that
            // leaves either shell undecided is dropped for both and the next tilt is tried.
            if (sideA != KXBOUNDARY && sideA != KXUNKNOWNSIDE && sideB != KXBOUNDARY && sideB != KXUNKNOWNSIDE) {
                return (sideA == sideB ? KXTRUE : KXFALSE);
            }
        }
    }
    KxErrOut("KxPolygonIsInside()@kxshell\n");
    KxErrOut("  Overlapping polygon may exists.\n");
    // With no usable ray the answer is "same side", which makes KxBlendAnd and KxBlendOr keep the
    // piece and KxBlendMinus delete it.
    return KXTRUE;
}

// The vertex ids of the polygon of index k of an encached shell, as many as it has.
KXRESULT GetVertexIdsOfPolygon(KxArray<int, 16> &ids, const KxShell &shell, long long k)
{
    const int n = shell.GetNumVertexOfPolygon(shell.GetPolygonHandleFromId((long)k));
    if (n < 1 || ids.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    return shell.GetVertexListOfPolygon(ids.GetArray(), n, (int)k);
}

// Cuts every polygon of F by the polygons of C into pieces with vertices of their own.
KXRESULT KxBlendShell1to2(KxShell &result, const KxShell &f, const KxShell &c, int source, KXBOOL keepShared)
{
    f.Encache();
    c.Encache();
    KxArray<KxVec3, 16> pos;
    KxArray<int, 16> ids;
    const long long nF = f.GetNumPolygon();
    for (long long e = 0; e < nF; ++e) {
        const PlHd plHd = f.GetPolygonHandleFromId((long)e);
        if (f.GetVertexListOfPolygon(pos, plHd) != KXOK || GetVertexIdsOfPolygon(ids, f, e) != KXOK) {
            continue;
        }
        const int n = (int)ids.GetN();
        KxSword sword;
        KxCollisionOfPolygon coll;
        if (sword.SetInitialPolygon(n, pos.GetArray(), ids.GetArray()) != KXOK) {
            continue;
        }
        // The tester may hold on to this array, so pos must stay unchanged until CutByShell has
        // returned.
        coll.SetPolygon1(n, pos.GetArray());
        KXBOOL touched;
        if (CutByShell(touched, sword, coll, c) != KXOK) {
            return KXERR;
        }
        const KxColor col = f.GetColor(plHd);
        const KxVec3 nom = f.GetNormal(plHd);
        for (int k = 0; k < sword.GetNumPolygon(); ++k) {
            int q;
            const int nPc = sword.GetNumVertexOfPolygon(k);
            if (sword.IsFromOverlappingPolygon3(k, q) != KXTRUE) {
                const PlHd piece = result.AddPolygonVertex(nPc, sword.GetPolygon(k), source, sword.GetVertexIdList(k));
                SetLooks(result, piece, col, nom, source, (int)e, 0);
            } else if (keepShared == KXTRUE) {
                const PlHd piece = result.AddPolygonVertexH(nPc, sword.GetPolygon(k));
                SetLooks(result, piece, col, nom, 2, (int)e, q);
            }
        }
    }
    return KXOK;
}

// Whether a shared piece runs the same way as the polygon of A it lies in.
KXBOOL RunsWithA(const KxShell &result, PlHd piece, const KxShell &a, int ia)
{
    KxArray<KxVec3, 16> pos;
    KxVec3 nPiece, nA;
    if (result.GetVertexListOfPolygon(pos, piece) != KXOK || KxGetAverageNormalVector(nPiece, pos.GetN(), pos.GetArray()) != KXOK ||
        a.GetVertexListOfPolygon(pos, a.GetPolygonHandleFromId(ia)) != KXOK || KxGetAverageNormalVector(nA, pos.GetN(), pos.GetArray()) != KXOK) {
        return KXTRUE;
    }
    return (0.0 <= nPiece * nA ? KXTRUE : KXFALSE);
}

// Keeps, deletes or turns over each piece of the result by what the operation asks for,
// then welds coincident vertices. decide gets the piece's source tag, its side against the
// other input (or, for a shared piece, whether both inputs lie on one side of it and whether
// it runs the way of A's polygon) and answers 0 keep, 1 delete, 2 turn over.
template <class Decide>
void Classify(KxShell &result, const KxShell &a, const KxShell &b, Decide decide)
{
    // KxSharedPolygonIsBoundary finds the piece in result by the index i, so result has to be
    // encached and pieces has to be in the same order as those ids.
    result.Encache();
    a.Encache();
    b.Encache();
    std::vector<PlHd> pieces;
    for (PlHd plHd = result.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = result.FindNextPolygon(plHd)) {
        pieces.push_back(plHd);
    }
    KxArray<KxVec3, 16> pos;
    // Starts as 0, so a piece whose loop or inside point can't be found is kept.
    std::vector<int> action(pieces.size(), 0);
    for (long i = (long)pieces.size() - 1; 0 <= i; --i) {
        const KxShellPolygon *plg = result.GetPolygon(pieces[i]);
        KxVec3 p;
        if (result.GetVertexListOfPolygon(pos, pieces[i]) != KXOK || KxGetArbitraryInsidePointOfPolygon3(p, pos.GetN(), pos.GetArray(), KXFALSE) != KXOK) {
            continue;
        }
        // The tag selects the test: 2 compares both shells around a shared piece, while 0 and 1
        // ask whether one point of the piece lies in the other solid. One point is enough because
        // the piece has already been cut wherever the other shell crosses it.
        const int src = plg->freeAttribute2;
        if (src == 2) {
            const KXBOOL sameSide = KxSharedPolygonIsBoundary(result, (int)i, a, plg->freeAttribute3, b, plg->freeAttribute4);
            action[i] = decide(2, KXFALSE, sameSide, RunsWithA(result, pieces[i], a, plg->freeAttribute3));
        } else {
            const KxShell &other = (src == 0 ? b : a);
            // Only a clear KXINSIDE counts as inside; a boundary or unknown answer is treated as
            // outside.
            const KXBOOL inside = (other.CheckInsideSolid(p, nullptr, nullptr, KXFALSE) == KXINSIDE ? KXTRUE : KXFALSE);
            action[i] = decide(src, inside, KXFALSE, KXTRUE);
        }
    }
    // Edits wait until each piece has its answer, because deleting or inverting during the first
    // loop would change the shell whose ids that loop still uses.
    for (long i = (long)pieces.size() - 1; 0 <= i; --i) {
        if (action[i] == 1) {
            result.DeletePolygon(pieces[i]);
        } else if (action[i] == 2) {
            result.InvertPolygon(pieces[i]);
        }
    }
    // Welding comes after the deletions, so vertices are merged for the surviving pieces.
    // OmitPolygonAfterBlend runs later and depends on it, as it compares loops by vertex handle.
    result.DeleteVertexAtTheSamePosition(32, 32, 32);
}

bool IsInput(const KxShell &r, const KxShell &a, const KxShell &b)
{
    return &r == &a || &r == &b;
}

}  // namespace

KXRESULT KxDumpOldShellIntoNewShell(KxShell &result, const KxShell &input, int source)
{
    input.Encache();
    // Maps an input vertex index to its handle in result. The lookup by ids[i] further down works
    // because this list is filled in FindNextVertex order, from index 0.
    std::vector<VtHd> newVtHd;
    int idx = 0;
    for (VtHd vtHd = input.FindNextVertex(VtHd()); !vtHd.IsNull(); vtHd = input.FindNextVertex(vtHd), ++idx) {
        KxVec3 pos;
        input.GetVertexPosition(pos, vtHd);
        const VtHd to = result.AddVertexH(pos);
        newVtHd.push_back(to);
        const KxShellVertex *from = input.GetVertex(vtHd);
        KxShellVertex *vtx = result.GetVertex(to);
        if (vtx != nullptr && from != nullptr) {
            vtx->freeAttribute0 = from->freeAttribute0;
            vtx->freeAttribute1 = from->freeAttribute1;
            vtx->freeAttribute2 = from->freeAttribute2;
            vtx->freeAttribute3 = source;
            vtx->freeAttribute4 = idx;
        }
    }
    KxArray<int, 16> ids;
    KxArray<VtHd, 16> loop;
    const long long nPl = input.GetNumPolygon();
    for (long long k = 0; k < nPl; ++k) {
        const PlHd srcHd = input.GetPolygonHandleFromId((long)k);
        if (GetVertexIdsOfPolygon(ids, input, k) != KXOK || loop.Alloc(ids.GetN(), KXFALSE) != KXOK) {
            continue;
        }
        const int n = (int)ids.GetN();
        for (int i = 0; i < n; ++i) {
            loop[i] = newVtHd[ids[i]];
        }
        const PlHd plHd = result.AddPolygonH(n, loop.GetArray());
        const KxShellPolygon *from = input.GetPolygon(srcHd);
        KxVec3 nom;
        input.GetNormalOfPolygon(nom, srcHd);
        result.SetColorOfPolygon(plHd, from->GetColor());
        result.SetNormalOfPolygon(plHd, nom);
        KxShellPolygon *plg = result.GetPolygon(plHd);
        if (plg != nullptr) {
            plg->freeAttribute0 = from->freeAttribute0;
            plg->freeAttribute1 = from->freeAttribute1;
            // Attribute 2 lets KxSlashNewShellByOldShell pick out the polygons of one input, and
            // attribute 3 leads back to the input polygon after cutting. Attributes 0 and 1 pass
            // through for the caller.
            plg->freeAttribute2 = source;
            plg->freeAttribute3 = (int)k;
            plg->freeAttribute4 = 0;
        }
    }
    return KXOK;
}

KXRESULT KxSlashNewShellByOldShell(KxShell &result, int source, const KxShell &other, KXBOOL keepShared)
{
    const KxShellSearchTable *search = result.GetSearchTable();
    if (search == nullptr) {
        KxErrOut("KxSlashNewShellByOldShell()\n");
        KxErrOut("  KxShellSearchTable must be attached before this process\n");
        return KXERR;
    }
    // The polygons are listed before any cutting, since new pieces carry the same source tag and a
    // live walk could meet them and cut them again.
    std::vector<PlHd> todo;
    for (PlHd plHd = result.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = result.FindNextPolygon(plHd)) {
        if (result.GetPolygon(plHd)->freeAttribute2 == source) {
            todo.push_back(plHd);
        }
    }
    KxArray<KxVec3, 16> pos;
    KxArray<unsigned int, 16> key;
    KxArray<int, 16> ids;
    KxArray<VtHd, 16> loop;
    for (const PlHd &plHd : todo) {
        if (KxGetShellPolygonVertexAndSearchKeyList(pos, key, result, plHd) != KXOK || ids.Alloc(key.GetN(), KXFALSE) != KXOK) {
            continue;
        }
        for (long i = 0; i < key.GetN(); ++i) {
            // Search keys serve as the slicer's vertex ids, so an id that comes back from it can
            // be turned into a vertex of result by FindVertex.
            ids[i] = (int)key[i];
        }
        KxSword sword;
        KxCollisionOfPolygon coll;
        if (sword.SetInitialPolygon(pos.GetN(), pos.GetArray(), ids.GetArray()) != KXOK) {
            continue;
        }
        coll.SetPolygon1(pos.GetN(), pos.GetArray());
        KXBOOL touched;
        if (CutByShell(touched, sword, coll, other) != KXOK) {
            return KXERR;
        }
        if (touched != KXTRUE) {
            continue;
        }
        const KxShellPolygon *plg = result.GetPolygon(plHd);
        // Copied out while the polygon still exists, because plg may not be used after the
        // deletion below.
        const KxColor col = plg->GetColor();
        const KxVec3 nom = plg->GetNormal();
        const int a2 = plg->freeAttribute2, a3 = plg->freeAttribute3, a4 = plg->freeAttribute4;
        // Deleted before the new vertices go in, so that InsertIntoEdge works on the neighbours
        // left along an edge and not on the polygon being replaced.
        result.DeletePolygon(plHd);

        for (int l = 0; l < sword.GetNumNewVertex(); ++l) {
            const KxSwordNewVertexLog *log = sword.GetNewVertexLog(l);
            const VtHd newVtHd = result.AddVertexH(log->position);
            // A new vertex on an existing edge must also enter the other polygons along that edge,
            // or their loops would no longer match the pieces made here. Negative edge ids mark a
            // vertex that gets no such treatment.
            const KxArray<PlHd, 2> *onEdge = search->FindPolygonListByEdge(result, (unsigned int)log->edgeVertexId1, (unsigned int)log->edgeVertexId2);
            if (0 <= log->edgeVertexId1 && 0 <= log->edgeVertexId2 && onEdge != nullptr && 0 < onEdge->GetN()) {
                const VtHd v1 = search->FindVertex(result, (unsigned int)log->edgeVertexId1);
                const VtHd v2 = search->FindVertex(result, (unsigned int)log->edgeVertexId2);
                KxShellVertex *vtx = result.GetVertex(newVtHd);
                const KxShellVertex *end = result.GetVertex(v1);
                if (vtx != nullptr && end != nullptr) {
                    vtx->freeAttribute3 = end->freeAttribute3;
                    // The vertex takes the source of the edge's end, but -1 as its index, since no
                    // vertex of the input corresponds to it.
                    vtx->freeAttribute4 = -1;
                }
                // A copy, because onEdge points at a list owned by the search table while
                // InsertIntoEdge changes the polygons named in it.
                const KxArray<PlHd, 2> plHdList = *onEdge;
                InsertIntoEdge(result, v1, v2, newVtHd, plHdList);
            }
            // Replaces the slicer's provisional id by the real search key. Without this,
            // FindVertex could not resolve the new corners when the pieces are built below.
            sword.UpdateVertexId(log->newVertexId, (int)result.GetSearchKey(newVtHd));
        }

        for (int k = 0; k < sword.GetNumPolygon(); ++k) {
            const int n = sword.GetNumVertexOfPolygon(k);
            const int *pieceId = sword.GetVertexIdList(k);
            if (pieceId == nullptr || loop.Alloc(n, KXFALSE) != KXOK) {
                continue;
            }
            for (int i = 0; i < n; ++i) {
                loop[i] = search->FindVertex(result, (unsigned int)pieceId[i]);
            }
            int q;
            if (sword.IsFromOverlappingPolygon3(k, q) != KXTRUE) {
                SetLooks(result, result.AddPolygonH(n, loop.GetArray()), col, nom, a2, a3, a4);
            } else if (keepShared == KXTRUE) {
                const PlHd piece = result.AddPolygonH(n, loop.GetArray());
                // The polygon index of A goes into attribute 3 whichever shell is being cut. When
                // polygon 5 of B overlaps polygon 3 of A, a3 is 5 and q is 3, and the piece is
                // tagged 2, 3, 5.
                if (source == 0) {
                    SetLooks(result, piece, col, nom, 2, a3, q);
                } else {
                    SetLooks(result, piece, col, nom, 2, q, a3);
                }
            }
        }
    }
    return KXOK;
}

KXRESULT KxMixShell(KxShell &result, const KxShell &a, const KxShell &b)
{
    std::unique_ptr<KxShell> temp;
    if (IsInput(result, a, b)) {
        temp.reset(new KxShell);
    }
    KxShell &work = (temp ? *temp : result);
    std::unique_ptr<KxShellSearchTable> ownTable;
    // A table already attached to result is used and stays attached; otherwise one is lent for the
    // duration of the mix.
    if (work.GetSearchTable() == nullptr) {
        ownTable.reset(new KxShellSearchTable(4096));
        if (work.AttachSearchTable(ownTable.get()) != KXOK) {
            return KXERR;
        }
    }
    work.CleanUp();
    // B is cut first and keeps the shared pieces; A is cut second and drops its own, so a shared
    // area appears once. The second pass leaves those pieces alone, as their tag is 2 and no
    // longer a source of 0 or 1.
    const KXBOOL ok = (KxDumpOldShellIntoNewShell(work, a, 0) == KXOK && KxDumpOldShellIntoNewShell(work, b, 1) == KXOK &&
                       KxSlashNewShellByOldShell(work, 1, a, KXTRUE) == KXOK && KxSlashNewShellByOldShell(work, 0, b, KXFALSE) == KXOK)
                          ? KXTRUE
                          : KXFALSE;
    // ownTable is destroyed on return while result lives on, so the shell must let go of it first.
    if (ownTable) {
        work.DetachSearchTable();
    }
    if (temp) {
        result = work;
    }
    return (ok == KXTRUE ? KXOK : KXERR);
}

// Keeps what lies inside the other solid, and a shared piece when both solids are on the same side
// of it. Two cubes touching face to face lie on opposite sides, so their common face is dropped.
KXRESULT KxBlendAnd(KxShell &result, const KxShell &a, const KxShell &b)
{
    Classify(result, a, b,
             [](int src, KXBOOL inside, KXBOOL sameSide, KXBOOL) { return (src == 2 ? (sameSide == KXTRUE ? 0 : 1) : (inside == KXTRUE ? 0 : 1)); });
    result.OmitPolygonAfterBlend();
    return KXOK;
}

// The reverse of KxBlendAnd for unshared pieces: those inside the other solid go. Shared pieces
// follow the same rule as there, so one copy stays where both solids lie on the same side.
KXRESULT KxBlendOr(KxShell &result, const KxShell &a, const KxShell &b)
{
    Classify(result, a, b,
             [](int src, KXBOOL inside, KXBOOL sameSide, KXBOOL) { return (src == 2 ? (sameSide == KXTRUE ? 0 : 1) : (inside == KXTRUE ? 1 : 0)); });
    KxPrintf("####newShell.OmitPolygonAfterBlend() is temporarily disabled in KxBlendOr()@kxshell\n");
    return KXOK;
}

KXRESULT KxBlendMinus(KxShell &result, const KxShell &a, const KxShell &b)
{
    // A shared piece that stays bounds A where B touches it from outside: it faces out of A,
    // so one cut from B's polygon (the mix) is turned over to run as A's polygon.
    Classify(result, a, b, [](int src, KXBOOL inside, KXBOOL sameSide, KXBOOL runsWithA) {
        if (src == 2) {
            return (sameSide == KXTRUE ? 1 : (runsWithA == KXTRUE ? 0 : 2));
        }
        // What remains of A is its part outside B. The part of B inside A becomes the wall of the
        // hollow and is turned over to face out of the remaining solid.
        if (src == 0) {
            return (inside == KXTRUE ? 1 : 0);
        }
        return (inside == KXTRUE ? 2 : 1);
    });
    result.OmitPolygonAfterBlend();
    return KXOK;
}

KXRESULT KxBlendShell(KxShell &result, const KxShell &a, const KxShell &b, KXBOOLEANOPERATION op)
{
    if (op == 4) {
        return KXERR;
    }
    // The temporary is never one of the inputs, so the recursion goes one level deep. It is
    // assigned whatever the outcome, so result is overwritten on failure too.
    if (IsInput(result, a, b)) {
        KxShell temp;
        const KXRESULT res = KxBlendShell(temp, a, b, op);
        result = temp;
        return res;
    }
    result.CleanUp();
    a.Encache();
    b.Encache();
    if (KxMixShell(result, a, b) != KXOK) {
        return KXERR;
    }
    switch (op) {
    case KXBOOLMIX:
        return KXOK;
    case KXBOOLAND:
        return KxBlendAnd(result, a, b);
    case KXBOOLOR:
        return KxBlendOr(result, a, b);
    case KXBOOLMINUS:
        return KxBlendMinus(result, a, b);
    default:
        return KXERR;
    }
}

KXRESULT KxSeparateShell(KxShell &aMinusB, KxShell &aAndB, const KxShell &a, const KxShell &b)
{
    if (IsInput(aMinusB, a, b) || IsInput(aAndB, a, b) || &aMinusB == &aAndB) {
        KxShell minus, both;
        const KXRESULT res = KxSeparateShell(minus, both, a, b);
        aMinusB = minus;
        aAndB = both;
        return res;
    }
    aMinusB.CleanUp();
    aAndB.CleanUp();
    // Here A is cut first and supplies the shared pieces, which puts their indices in the order
    // the tags require.
    if (KxBlendShell1to2(aMinusB, a, b, 0, KXTRUE) != KXOK || KxBlendShell1to2(aMinusB, b, a, 1, KXFALSE) != KXOK) {
        return KXERR;
    }
    // The cut pieces are copied before either operation deletes some of them, so the costly
    // cutting is done once for both results.
    if (aAndB.CopyFrom(aMinusB) != KXOK) {
        return KXERR;
    }
    return (KxBlendMinus(aMinusB, a, b) == KXOK && KxBlendAnd(aAndB, a, b) == KXOK ? KXOK : KXERR);
}

// Joins pairs of pieces cut from one source polygon (same attributes 2 and 3) that share an
// edge, scanning again from the start after each join, for at most 257 joins. Only pairs
// within one source polygon can join, so the scan looks at those pairs alone.
KXRESULT KxShell::OmitPolygonAfterBlend(void)
{
    KxArray<VertexHandle, 64> joined;
    for (int budget = 257; 0 < budget; --budget) {
        std::map<std::pair<int, int>, std::vector<PolygonHandle>> group;
        std::vector<PolygonHandle> order;
        for (PolygonHandle plHd = FindNextPolygon(PolygonHandle()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
            const KxShellPolygon *plg = GetPolygon(plHd);
            group[std::make_pair(plg->freeAttribute2, plg->freeAttribute3)].push_back(plHd);
            order.push_back(plHd);
        }
        std::map<std::pair<int, int>, size_t> place;  // how far each group has been passed in the scan
        KXBOOL didJoin = KXFALSE;
        for (size_t i = 0; i < order.size() && didJoin != KXTRUE; ++i) {
            const KxShellPolygon *p = GetPolygon(order[i]);
            const std::pair<int, int> tag(p->freeAttribute2, p->freeAttribute3);
            const std::vector<PolygonHandle> &same = group[tag];
            // The index just after order[i] within its own group, as both lists were filled in the
            // same walk. With tags X, Y, X the first polygon gets 1 and is compared with the
            // third; the second and third get 1 and 2, the sizes of their groups, and have no
            // partner left.
            const size_t from = ++place[tag];
            for (size_t j = from; j < same.size() && didJoin != KXTRUE; ++j) {
                const KxShellPolygon *q = GetPolygon(same[j]);
                int n = 0;
                // The sum of both loops is room enough for the joined one: two quads give 8 slots,
                // and their outline joined along one edge has 6 corners.
                const int cap = p->GetNumVertex() + q->GetNumVertex();
                if (joined.Alloc(cap, KXFALSE) != KXOK ||
                    BlendPolygonVtId(n, joined.GetArray(), cap, p->GetNumVertex(), p->GetVertexArray(), q->GetNumVertex(), q->GetVertexArray()) != KXTRUE) {
                    continue;
                }
                if (ModifyPolygon(order[i], n, joined.GetArray()) == KXOK) {
                    DeletePolygon(same[j]);
                }
                // Ends both loops, because group, order and the polygon pointers describe the
                // shell as it was before the join.
                didJoin = KXTRUE;
            }
        }
        if (didJoin != KXTRUE) {
            break;
        }
    }
    return KXOK;
}
