#include "shellext/kxshellextobjwriter.h"

#include "base/kxmergesort.h"
#include "base/kxtolerance.h"

KXRESULT KxShellExtObjWriter::WriteObj(KxTextOutputStream &out, const KxShellExt &shl, const WriteOption &option)
{
    shl.Encache();
    BeginWriteObj(option);
    KXRESULT res = WriteVertex(out, shl);
    res = (MakeNormalArray(shl) == KXOK ? res : KXERR);
    res = (WriteNormal(out) == KXOK ? res : KXERR);
    res = (SortPolygonByFaceGroupKey(shl) == KXOK ? res : KXERR);
    res = (WritePolygon(out, shl) == KXOK ? res : KXERR);
    return (WriteConstEdge(out, shl) == KXOK ? res : KXERR);
}

void KxShellExtObjWriter::BeginWriteObj(const WriteOption &)
{
    plHdList.CleanUp();
    fgKeyList.CleanUp();
    normalList.CleanUp();
    vtKeyToNormalIndex.CleanUp();
}

KXRESULT KxShellExtObjWriter::WriteVertex(KxTextOutputStream &out, const KxShellExt &shl)
{
    KXRESULT res = KXOK;
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, v);
        res = (out.Printf("v %.10lf %.10lf %.10lf\n", pos.x, pos.y, pos.z) == KXOK ? res : KXERR);
    }
    return res;
}

// Sums the stored normals around each round vertex; the polygons around a vertex are known
// only while search is on, so without it no vertex gets a normal. A normal that cannot be
// kept, or whose vertex cannot be mapped to it, makes the result KXERR: no face then names
// a normal that is not written.
KXRESULT KxShellExtObjWriter::MakeNormalArray(const KxShellExt &shl)
{
    if (shl.IsSearchEnabled() != KXTRUE) {
        return KXOK;
    }
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        const KxShellExt::VertexAttrib *attrib = shl.GetVertexAttrib(v);
        if (attrib == nullptr || attrib->IsRound() != KXTRUE) {
            continue;
        }
        KxVec3 sum(0.0, 0.0, 0.0);
        for (const KxShell::PolygonHandle &p : shl.FindPolygonFromVertex(v)) {
            sum += shl.GetNormal(p);
        }
        if (KxTolerance * KxTolerance < sum.GetSquareLength()) {
            const long index = (long)normalList.GetN();
            if (normalList.AppendItem(sum / sum.GetLength()) != KXOK) {
                return KXERR;
            }
            if (vtKeyToNormalIndex.Update(shl.KxShell::GetSearchKey(v), (int)index) != KXOK) {
                normalList.Alloc(index, KXTRUE);
                return KXERR;
            }
        }
    }
    return KXOK;
}

KXRESULT KxShellExtObjWriter::WriteNormal(KxTextOutputStream &out)
{
    KXRESULT res = KXOK;
    for (const KxVec3 &n : normalList) {
        res = (out.Printf("vn %lf %lf %lf\n", n.x, n.y, n.z) == KXOK ? res : KXERR);
    }
    return res;
}

// Face-group polygons first, group by group (a polygon in several groups in the first),
// then the others; sorted by the face group's key, stably while there is memory for the
// merge (the order inside a group is free). A polygon that cannot be listed for want of
// memory makes the result KXERR; the lists then keep the polygons listed so far, in step.
KXRESULT KxShellExtObjWriter::SortPolygonByFaceGroupKey(const KxShellExt &shl)
{
    KxShellPolygonStore placed(shl);
    const auto place = [this, &placed](KxShell::PolygonHandle p, unsigned int key) {
        if (placed.IsIncluded(p) == KXTRUE) {
            return KXOK;
        }
        if (placed.Add(p) != KXOK || plHdList.AppendItem(p) != KXOK) {
            return KXERR;
        }
        if (fgKeyList.AppendItem(key) != KXOK) {
            plHdList.Alloc(plHdList.GetN() - 1, KXTRUE);
            return KXERR;
        }
        return KXOK;
    };
    for (KxShellExt::FaceGroupHandle fg; shl.MoveToNextFaceGroup(fg) == KXOK;) {
        for (const KxShell::PolygonHandle &p : shl.GetFaceGroup(fg)) {
            if (place(p, shl.GetSearchKey(fg)) != KXOK) {
                return KXERR;
            }
        }
    }
    for (KxShell::PolygonHandle p; shl.MoveToNextPolygon(p) == KXTRUE;) {
        if (place(p, 0x7FFFFFFFu) != KXOK) {
            return KXERR;
        }
    }
    KxSortAnyOrder<unsigned int, KxShell::PolygonHandle>((long)fgKeyList.GetN(), fgKeyList.GetArray(), plHdList.GetArray());
    return KXOK;
}

KXRESULT KxShellExtObjWriter::WritePolygon(KxTextOutputStream &out, const KxShellExt &shl)
{
    KXRESULT res = KXOK;
    const auto keep = [&res](KXRESULT r) { res = (r == KXOK ? res : KXERR); };
    for (long i = 0; i < (long)plHdList.GetN(); ++i) {
        if (i == 0 || fgKeyList[i] != fgKeyList[i - 1]) {
            keep(out.Puts("g\n"));
        }
        keep(out.Puts("f"));
        int n;
        const KxShell::VertexHandle *loop;
        shl.GetVertexListOfPolygon(n, loop, plHdList[i]);
        for (int k = 0; k < n; ++k) {
            const int *nom = vtKeyToNormalIndex.FindElement(shl.KxShell::GetSearchKey(loop[k]));
            const int id = shl.GetVertexIdFromHandle(loop[k]) + 1;
            keep(nom != nullptr ? out.Printf(" %d//%d", id, *nom + 1) : out.Printf(" %d", id));
        }
        keep(out.Puts("\n"));
    }
    return res;
}

KXRESULT KxShellExtObjWriter::WriteConstEdge(KxTextOutputStream &out, const KxShellExt &shl)
{
    KXRESULT res = KXOK;
    const auto keep = [&res](KXRESULT r) { res = (r == KXOK ? res : KXERR); };
    for (KxShellExt::ConstEdgeHandle ce; shl.MoveToNextConstEdge(ce) == KXOK;) {
        long n;
        const KxShell::VertexHandle *chain;
        KXBOOL isLoop;
        shl.GetConstEdge(n, chain, isLoop, ce);
        keep(out.Puts("l"));
        for (long k = 0; k < n; ++k) {
            keep(out.Printf(" %d", shl.GetVertexIdFromHandle(chain[k]) + 1));
        }
        if (isLoop == KXTRUE && 0 < n) {
            keep(out.Printf(" %d", shl.GetVertexIdFromHandle(chain[0]) + 1));
        }
        keep(out.Puts("\n"));
    }
    return res;
}
