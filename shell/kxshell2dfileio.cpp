#include <ctype.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include "base/kxarray.h"
#include "base/kxkeystore.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "base/kxtextoutputstream.h"
#include "os/kxfileio.h"
#include "shell/kxshell2d.h"
#include "shell/kxshell2dtessellator.h"
#include "shell/kxshellreadsrfvariable.h"

// ---- 2D shell files (.s2d) and the debug mesh-text writers of the 2D shell and the tessellator ----

namespace {

const int MaxS2dWord = 16;       // words of a line that count; later ones are ignored
const long MaxSkipMessage = 10;  // skipped lines reported one by one per read

// Opens fn for writing, lets write fill it and reports a failed write or close as KXERR.
template <class Writer>
KXRESULT WriteTextFile(const char *fn, const Writer &write)
{
    FILE *fp = KxFileIO::Fopen(fn, "w");
    if (nullptr == fp) {
        return KXERR;
    }
    KxTextFileOutputStream out(fp);
    KXRESULT res = write(out);
    if (0 != ferror(fp)) {
        res = KXERR;
    }
    if (0 != fclose(fp)) {
        res = KXERR;
    }
    return res;
}

// Takes one .s2d line into the shell. Returns an empty reason when the line was taken or
// holds no word, else why it was skipped. vtHdList holds the vertices of the file's vertex
// records in file order, which is how edge records number them.
KxString ReadS2dLine(KxShell2d &shl, KxArray<KxShell2d::VertexHandle> &vtHdList, KxArray<KxString, 16> &words,
                     const KxString &line)
{
    KxString why;
    line.Arguments(words, " \t", "");
    const long nWord = (MaxS2dWord < words.GetN() ? MaxS2dWord : words.GetN());
    if (0 == nWord) {
        return why;
    }
    const char kind = (char)toupper((unsigned char)words[0].Txt()[0]);
    if ('V' == kind) {
        if (4 != nWord) {
            why.Set("A vertex line needs exactly three coordinates.");
            return why;
        }
        const KxVec3 pos(KxSrfNumber(words[1].Txt()), KxSrfNumber(words[2].Txt()), KxSrfNumber(words[3].Txt()));
        if (0 == isfinite(pos.x) || 0 == isfinite(pos.y) || 0 == isfinite(pos.z)) {
            why.Set("A vertex coordinate is out of range.");
            return why;
        }
        const KxShell2d::VertexHandle vtHd = shl.AddVertexH(pos, 0);
        if (nullptr == vtHd) {
            why.Set("The vertex could not be made.");
            return why;
        }
        vtHdList.AppendItem(vtHd);
    } else if ('E' == kind) {
        if (nWord < 3) {
            why.Set("An edge line needs two vertex numbers.");
            return why;
        }
        const long id[2] = {KxSrfInteger(words[1].Txt()), KxSrfInteger(words[2].Txt())};
        for (long i : id) {
            if (i < 0 || vtHdList.GetN() <= i) {
                why.Printf("An edge refers to vertex %ld; %ld vertices are read so far.", i, (long)vtHdList.GetN());
                return why;
            }
        }
        const KxShell2d::EdgeHandle edHd = shl.AddEdgeH(vtHdList[id[0]], vtHdList[id[1]]);
        if (nullptr == edHd) {
            why.Set("The edge could not be made.");
            return why;
        }
        for (long i = 3; i < nWord; ++i) {
            if ('V' == toupper((unsigned char)words[i].Txt()[0])) {
                shl.SetEdgeVirtualFlag(edHd, KXTRUE);
            }
        }
    } else {
        why.Set("Unrecognised line.");
    }
    return why;
}

// Writes list positions as lines of up to 16, each line beginning with the tag and number.
KXRESULT WriteIndexLines(KxTextOutputStream &out, const char *tag, int number, const KxArray<int, 16> &ids)
{
    KXRESULT res = KXOK;
    for (long i = 0; i < ids.GetN(); ++i) {
        if (0 == i % 16) {
            res = (KXOK == out.Printf("%s %d", tag, number) ? res : KXERR);
        }
        res = (KXOK == out.Printf(" %d", ids[i]) ? res : KXERR);
        if (15 == i % 16 || ids.GetN() - 1 == i) {
            res = (KXOK == out.Puts("\n") ? res : KXERR);
        }
    }
    return res;
}

}  // namespace

KXRESULT KxShell2d::SaveS2d(KxTextOutputStream &out) const
{
    Encache();
    KXRESULT res = KXOK;
    for (const VertexItem *item = vtxList.GetFirst(); nullptr != item; item = item->GetNext()) {
        const KxVec3 &pos = item->value.pos;
        res = (KXOK == out.Printf("V %lf %lf %lf\n", pos.x, pos.y, pos.z) ? res : KXERR);
    }
    for (const EdgeItem *item = edgList.GetFirst(); nullptr != item; item = item->GetNext()) {
        const KxShell2dEdge &edg = item->value;
        res = (KXOK == out.Printf("E %d %d%s\n", GetVtIdFromHandle(edg.vtHd[0]), GetVtIdFromHandle(edg.vtHd[1]),
                                  (0 != (edg.flags & 1u) ? " V" : ""))
                   ? res
                   : KXERR);
    }
    return res;
}

KXRESULT KxShell2d::SaveS2d(const char *fn) const
{
    return WriteTextFile(fn, [this](KxTextOutputStream &out) { return SaveS2d(out); });
}

// Replaces the shell's content by the records of an open .s2d file. Lines that are not
// taken are reported with source and line number (the first ten one by one, then a count);
// the read goes on with the next line. KXERR when fp is null or reading fails midway; what
// was read before stays in the shell.
KXRESULT KxShell2d::LoadS2d(FILE *fp, const char *source)
{
    if (nullptr == fp) {
        return KXERR;
    }
    CleanUp();
    KxArray<VertexHandle> vtHdList;
    KxArray<KxString, 16> words;
    KxString line;
    long lineNumber = 0, nSkip = 0;
    while (nullptr != line.Fgets(fp)) {
        ++lineNumber;
        const KxString why = ReadS2dLine(*this, vtHdList, words, line);
        if (0 < why.Strlen()) {
            if (nSkip < MaxSkipMessage) {
                KxErrOut("KxShell2d::LoadS2d()\n");
                KxErrOut("  Skipped line: %s\n", why.Txt());
                KxErrOut("  (%s line %ld)\n", source, lineNumber);
            }
            ++nSkip;
        }
    }
    if (MaxSkipMessage < nSkip) {
        KxErrOut("KxShell2d::LoadS2d()\n");
        KxErrOut("  %ld lines skipped in all.\n", nSkip);
        KxErrOut("  (%s)\n", source);
    }
    KXRESULT res = KXOK;
    if (0 != ferror(fp)) {
        KxErrOut("KxShell2d::LoadS2d()\n");
        KxErrOut("  Read error after line %ld.\n", lineNumber);
        KxErrOut("  (%s)\n", source);
        res = KXERR;
    }
    Encache();
    AutoComputeBasePlane();
    return res;
}

KXRESULT KxShell2d::LoadS2d(const char *fn)
{
    FILE *fp = KxFileIO::Fopen(fn, "r");
    if (nullptr == fp) {
        return KXERR;
    }
    const KXRESULT res = LoadS2d(fp, fn);
    fclose(fp);
    return res;
}

KXRESULT KxShell2d::SaveSrf(KxTextOutputStream &out) const
{
    Encache();
    KXRESULT res = out.Puts("SURF\n");
    for (const VertexItem *item = vtxList.GetFirst(); nullptr != item; item = item->GetNext()) {
        const KxVec3 &pos = item->value.pos;
        res = (KXOK == out.Printf("V %.10lf %.10lf %.10lf\n", pos.x, pos.y, pos.z) ? res : KXERR);
    }
    for (const EdgeItem *item = edgList.GetFirst(); nullptr != item; item = item->GetNext()) {
        const KxShell2dEdge &edg = item->value;
        res = (KXOK == out.Printf("F\nV %d %d\nE\n", GetVtIdFromHandle(edg.vtHd[0]), GetVtIdFromHandle(edg.vtHd[1])) ? res : KXERR);
    }
    return (KXOK == out.Puts("E\n") ? res : KXERR);
}

KXRESULT KxShell2d::SaveSrf(const char *fn) const
{
    return WriteTextFile(fn, [this](KxTextOutputStream &out) { return SaveSrf(out); });
}

// M takes 3D into the plane of the 2D positions, so its inverse brings the plane back: the
// vertices at (x, y, 0) and every triangle facing M's inverse of +z. Then the remaining
// boundary as chains ("GL" closed, "GE" open) and the groups of triangles connected across
// sides that are not edges ("GF"). Changes only the index caches and the triangles' groupId.
KXRESULT KxShell2dTessellator::SaveSrf(KxTextOutputStream &out, const KxMatrix4x4 &mat)
{
    if (nullptr == shell2d) {
        return KXERR;
    }
    shell2d->Encache();
    shell2d->ComputeProjection();
    KXRESULT res = out.Puts("Surf\n");
    KxVec3 up;
    mat.MulInverse(up, KxVec3(0.0, 0.0, 1.0), 0.0);
    for (KxShell2dVertexHandle vtHd = shell2d->FindNextVertex(nullptr); nullptr != vtHd; vtHd = shell2d->FindNextVertex(vtHd)) {
        const KxVec2 &p = shell2d->GetProjectedVertexPosition(vtHd);
        KxVec3 pos;
        mat.MulInverse(pos, KxVec3(p.x, p.y, 0.0), 1.0);
        res = (KXOK == out.Printf("V %lf %lf %lf\n", pos.x, pos.y, pos.z) ? res : KXERR);
    }
    for (const TriangleItem *item = triList.GetFirst(); nullptr != item; item = item->GetNext()) {
        const KxShell2dVertexHandle *v = item->value.vtHd;
        const KxVec2 &a = shell2d->GetProjectedVertexPosition(v[0]), &b = shell2d->GetProjectedVertexPosition(v[1]),
                     &c = shell2d->GetProjectedVertexPosition(v[2]);
        KxVec3 nom;
        mat.MulInverse(nom, KxVec3(0.0, 0.0, (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)), 0.0);
        const bool facing = (0.0 < nom * up);
        res = (KXOK == out.Printf("F\nV %d %d %d\n", shell2d->GetVtIdFromHandle(v[facing ? 0 : 2]), shell2d->GetVtIdFromHandle(v[1]),
                                  shell2d->GetVtIdFromHandle(v[facing ? 2 : 0]))
                   ? res
                   : KXERR);
        res = (KXOK == out.Printf("N 0 0 0 %s\nE\n", up.Txt("%10.6lf %10.6lf %10.6lf")) ? res : KXERR);
    }

    KxKeyStore chained(shell2d->GetNumEdge() / 4 + 1);
    int nChain = 0;
    for (KxShell2dEdgeHandle edHd = shell2d->FindNextEdge(nullptr); nullptr != edHd; edHd = shell2d->FindNextEdge(edHd)) {
        KxArray<KxShell2dEdgeHandle, 16> chainEdg;
        KxArray<KxShell2dVertexHandle, 16> chainVtx;
        if (KXTRUE == chained.IsIncluded(shell2d->GetSearchKey(edHd)) ||
            KXOK != shell2d->MakeEdgeChain(chainEdg, chainVtx, edHd, M_PI)) {
            continue;
        }
        for (KxShell2dEdgeHandle inChain : chainEdg) {
            chained.Add(shell2d->GetSearchKey(inChain));
        }
        const bool loop = (1 < chainVtx.GetN() && chainVtx[0] == chainVtx.GetEnd());
        KxArray<int, 16> ids;
        for (long i = 0; i < chainVtx.GetN() - (loop ? 1 : 0); ++i) {
            ids.AppendItem(shell2d->GetVtIdFromHandle(chainVtx[i]));
        }
        res = (KXOK == WriteIndexLines(out, (loop ? "GL" : "GE"), nChain++, ids) ? res : KXERR);
    }

    for (TriangleItem *item = triList.GetFirst(); nullptr != item; item = item->GetNext()) {
        item->value.groupId = -1;
    }
    triList.Encache();
    int nGroup = 0;
    for (TriangleItem *item = triList.GetFirst(); nullptr != item; item = item->GetNext()) {
        if (0 <= item->value.groupId) {
            continue;
        }
        KxArray<TriangleItem *, 16> group;
        group.AppendItem(item);
        item->value.groupId = nGroup;
        for (long i = 0; i < group.GetN(); ++i) {
            for (int k = 0; k < 3; ++k) {
                const KxShell2dVertexHandle v0 = group[i]->value.vtHd[k], v1 = group[i]->value.vtHd[(k + 1) % 3];
                if (nullptr != shell2dSearchTable->FindEdge(v0, v1)) {
                    continue;
                }
                const unsigned int side[2] = {shell2d->GetSearchKey(v0), shell2d->GetSearchKey(v1)};
                const EdgeToTriangleTable::ValueList *across = edgeTriTable.FindElement(2, side);
                for (long n = 0; nullptr != across && n < across->GetN(); ++n) {
                    TriangleItem *next = (*across)[n];
                    if (next->value.groupId < 0) {
                        next->value.groupId = nGroup;
                        group.AppendItem(next);
                    }
                }
            }
        }
        KxArray<int, 16> ids;
        for (const TriangleItem *member : group) {
            ids.AppendItem(triList.GetIdFromItem(member));
        }
        res = (KXOK == WriteIndexLines(out, "GF", nGroup++, ids) ? res : KXERR);
    }
    return (KXOK == out.Puts("E\n") ? res : KXERR);
}

KXRESULT KxShell2dTessellator::SaveSrf(const char *fn, const KxMatrix4x4 &mat)
{
    return WriteTextFile(fn, [this, &mat](KxTextOutputStream &out) { return SaveSrf(out, mat); });
}
