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
    if (fp == nullptr) {
        return KXERR;
    }
    KxTextFileOutputStream out(fp);
    KXRESULT res = write(out);
    if (ferror(fp) != 0) {
        res = KXERR;
    }
    if (fclose(fp) != 0) {
        res = KXERR;
    }
    return res;
}

// Takes one .s2d line into the shell. why is left empty when the line was taken or holds no
// word, else it says why the line was skipped. vtHdList holds the vertices of the file's
// vertex records in file order, which is how edge records number them. KXERR when a vertex
// or an edge of two read vertices cannot be made or numbered, for want of memory: the read
// cannot go on, as the records after it would be numbered wrongly.
KXRESULT ReadS2dLine(KxString &why, KxShell2d &shl, KxArray<KxShell2d::VertexHandle> &vtHdList, KxArray<KxString, 16> &words, const KxString &line)
{
    why.Set("");
    line.Arguments(words, " \t", "");
    const long nWord = (MaxS2dWord < words.GetN() ? MaxS2dWord : words.GetN());
    if (nWord == 0) {
        return KXOK;
    }
    const char kind = (char)toupper((unsigned char)words[0].Txt()[0]);
    if (kind == 'V') {
        if (nWord != 4) {
            why.Set("A vertex line needs exactly three coordinates.");
            return KXOK;
        }
        const KxVec3 pos(KxSrfNumber(words[1].Txt()), KxSrfNumber(words[2].Txt()), KxSrfNumber(words[3].Txt()));
        if (isfinite(pos.x) == 0 || isfinite(pos.y) == 0 || isfinite(pos.z) == 0) {
            why.Set("A vertex coordinate is out of range.");
            return KXOK;
        }
        const KxShell2d::VertexHandle vtHd = shl.AddVertexH(pos, 0);
        if (vtHd == nullptr) {
            why.Set("The vertex could not be made.");
            return KXERR;
        }
        if (vtHdList.AppendItem(vtHd) != KXOK) {
            shl.DeleteVertex(vtHd);
            why.Set("The vertex could not be numbered.");
            return KXERR;
        }
    } else if (kind == 'E') {
        if (nWord < 3) {
            why.Set("An edge line needs two vertex numbers.");
            return KXOK;
        }
        const long id[2] = {KxSrfInteger(words[1].Txt()), KxSrfInteger(words[2].Txt())};
        for (long i : id) {
            if (i < 0 || vtHdList.GetN() <= i) {
                why.Printf("An edge refers to vertex %ld; %ld vertices are read so far.", i, (long)vtHdList.GetN());
                return KXOK;
            }
        }
        const KxShell2d::EdgeHandle edHd = shl.AddEdgeH(vtHdList[id[0]], vtHdList[id[1]]);
        if (edHd == nullptr) {
            why.Set("The edge could not be made.");
            return KXERR;
        }
        for (long i = 3; i < nWord; ++i) {
            if (toupper((unsigned char)words[i].Txt()[0]) == 'V') {
                shl.SetEdgeVirtualFlag(edHd, KXTRUE);
            }
        }
    } else {
        why.Set("Unrecognised line.");
    }
    return KXOK;
}

// Writes list positions as lines of up to 16, each line beginning with the tag and number.
KXRESULT WriteIndexLines(KxTextOutputStream &out, const char *tag, int number, const KxArray<int, 16> &ids)
{
    KXRESULT res = KXOK;
    for (long i = 0; i < ids.GetN(); ++i) {
        if (i % 16 == 0) {
            res = (out.Printf("%s %d", tag, number) == KXOK ? res : KXERR);
        }
        res = (out.Printf(" %d", ids[i]) == KXOK ? res : KXERR);
        if (i % 16 == 15 || ids.GetN() - 1 == i) {
            res = (out.Puts("\n") == KXOK ? res : KXERR);
        }
    }
    return res;
}

}  // namespace

KXRESULT KxShell2d::SaveS2d(KxTextOutputStream &out) const
{
    Encache();
    KXRESULT res = KXOK;
    for (const VertexItem *item = vtxList.GetFirst(); item != nullptr; item = item->GetNext()) {
        const KxVec3 &pos = item->value.pos;
        res = (out.Printf("V %lf %lf %lf\n", pos.x, pos.y, pos.z) == KXOK ? res : KXERR);
    }
    for (const EdgeItem *item = edgList.GetFirst(); item != nullptr; item = item->GetNext()) {
        const KxShell2dEdge &edg = item->value;
        res = (out.Printf("E %d %d%s\n", GetVtIdFromHandle(edg.vtHd[0]), GetVtIdFromHandle(edg.vtHd[1]), ((edg.flags & 1u) != 0 ? " V" : "")) == KXOK ? res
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
// the read goes on with the next line. KXERR when fp is null or reading fails midway (a read
// error, or a vertex that memory cannot hold); what was read before stays in the shell.
KXRESULT KxShell2d::LoadS2d(FILE *fp, const char *source)
{
    if (fp == nullptr) {
        return KXERR;
    }
    CleanUp();
    KxArray<VertexHandle> vtHdList;
    KxArray<KxString, 16> words;
    KxString line;
    long lineNumber = 0, nSkip = 0;
    KxString why;
    while (line.Fgets(fp) != nullptr) {
        ++lineNumber;
        if (ReadS2dLine(why, *this, vtHdList, words, line) != KXOK) {
            KxErrOut("KxShell2d::LoadS2d()\n");
            KxErrOut("  %s Reading stops.\n", why.Txt());
            KxErrOut("  (%s line %ld)\n", source, lineNumber);
            Encache();
            AutoComputeBasePlane();
            return KXERR;
        }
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
    if (ferror(fp) != 0 || feof(fp) == 0) {  // short of the end: a read error, or no memory for the line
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
    if (fp == nullptr) {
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
    for (const VertexItem *item = vtxList.GetFirst(); item != nullptr; item = item->GetNext()) {
        const KxVec3 &pos = item->value.pos;
        res = (out.Printf("V %.10lf %.10lf %.10lf\n", pos.x, pos.y, pos.z) == KXOK ? res : KXERR);
    }
    for (const EdgeItem *item = edgList.GetFirst(); item != nullptr; item = item->GetNext()) {
        const KxShell2dEdge &edg = item->value;
        res = (out.Printf("F\nV %d %d\nE\n", GetVtIdFromHandle(edg.vtHd[0]), GetVtIdFromHandle(edg.vtHd[1])) == KXOK ? res : KXERR);
    }
    return (out.Puts("E\n") == KXOK ? res : KXERR);
}

KXRESULT KxShell2d::SaveSrf(const char *fn) const
{
    return WriteTextFile(fn, [this](KxTextOutputStream &out) { return SaveSrf(out); });
}

// M takes 3D into the plane of the 2D positions, so its inverse brings the plane back: the
// vertices at (x, y, 0) and every triangle facing M's inverse of +z. Then the remaining
// boundary as chains ("GL" closed, "GE" open) and the groups of triangles connected across
// sides that are not edges ("GF"). Changes only the index caches and the triangles' groupId.
// KXERR when a line cannot be written or a chain or group cannot be listed for want of
// memory.
KXRESULT KxShell2dTessellator::SaveSrf(KxTextOutputStream &out, const KxMatrix4x4 &mat)
{
    if (shell2d == nullptr) {
        return KXERR;
    }
    shell2d->Encache();
    shell2d->ComputeProjection();
    KXRESULT res = out.Puts("Surf\n");
    KxVec3 up;
    mat.MulInverse(up, KxVec3(0.0, 0.0, 1.0), 0.0);
    for (KxShell2dVertexHandle vtHd = shell2d->FindNextVertex(nullptr); vtHd != nullptr; vtHd = shell2d->FindNextVertex(vtHd)) {
        const KxVec2 &p = shell2d->GetProjectedVertexPosition(vtHd);
        KxVec3 pos;
        mat.MulInverse(pos, KxVec3(p.x, p.y, 0.0), 1.0);
        res = (out.Printf("V %lf %lf %lf\n", pos.x, pos.y, pos.z) == KXOK ? res : KXERR);
    }
    for (const TriangleItem *item = triList.GetFirst(); item != nullptr; item = item->GetNext()) {
        const KxShell2dVertexHandle *v = item->value.vtHd;
        const KxVec2 &a = shell2d->GetProjectedVertexPosition(v[0]), &b = shell2d->GetProjectedVertexPosition(v[1]),
                     &c = shell2d->GetProjectedVertexPosition(v[2]);
        KxVec3 nom;
        mat.MulInverse(nom, KxVec3(0.0, 0.0, (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)), 0.0);
        const bool facing = (0.0 < nom * up);
        res = (out.Printf("F\nV %d %d %d\n", shell2d->GetVtIdFromHandle(v[facing ? 0 : 2]), shell2d->GetVtIdFromHandle(v[1]),
                          shell2d->GetVtIdFromHandle(v[facing ? 2 : 0])) == KXOK
                   ? res
                   : KXERR);
        res = (out.Printf("N 0 0 0 %s\nE\n", up.Txt("%10.6lf %10.6lf %10.6lf")) == KXOK ? res : KXERR);
    }

    KxKeyStore chained(shell2d->GetNumEdge() / 4 + 1);
    int nChain = 0;
    for (KxShell2dEdgeHandle edHd = shell2d->FindNextEdge(nullptr); edHd != nullptr; edHd = shell2d->FindNextEdge(edHd)) {
        KxArray<KxShell2dEdgeHandle, 16> chainEdg;
        KxArray<KxShell2dVertexHandle, 16> chainVtx;
        if (chained.IsIncluded(shell2d->GetSearchKey(edHd)) == KXTRUE) {
            continue;
        }
        if (shell2d->MakeEdgeChain(chainEdg, chainVtx, edHd, M_PI) != KXOK) {
            return KXERR;  // the shell has its search table, so only memory is missing
        }
        for (KxShell2dEdgeHandle inChain : chainEdg) {
            const unsigned int key = shell2d->GetSearchKey(inChain);
            if (chained.IsIncluded(key) != KXTRUE && chained.Add(key) != KXOK) {
                return KXERR;
            }
        }
        const bool loop = (1 < chainVtx.GetN() && chainVtx[0] == chainVtx.GetEnd());
        KxArray<int, 16> ids;
        for (long i = 0; i < chainVtx.GetN() - (loop ? 1 : 0); ++i) {
            if (ids.AppendItem(shell2d->GetVtIdFromHandle(chainVtx[i])) != KXOK) {
                return KXERR;
            }
        }
        res = (WriteIndexLines(out, (loop ? "GL" : "GE"), nChain++, ids) == KXOK ? res : KXERR);
    }

    for (TriangleItem *item = triList.GetFirst(); item != nullptr; item = item->GetNext()) {
        item->value.groupId = -1;
    }
    triList.Encache();
    int nGroup = 0;
    for (TriangleItem *item = triList.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (0 <= item->value.groupId) {
            continue;
        }
        KxArray<TriangleItem *, 16> group;
        if (group.AppendItem(item) != KXOK) {
            return KXERR;
        }
        item->value.groupId = nGroup;
        for (long i = 0; i < group.GetN(); ++i) {
            for (int k = 0; k < 3; ++k) {
                const KxShell2dVertexHandle v0 = group[i]->value.vtHd[k], v1 = group[i]->value.vtHd[(k + 1) % 3];
                if (shell2dSearchTable->FindEdge(v0, v1) != nullptr) {
                    continue;
                }
                const unsigned int side[2] = {shell2d->GetSearchKey(v0), shell2d->GetSearchKey(v1)};
                const EdgeToTriangleTable::ValueList *across = edgeTriTable.FindElement(2, side);
                for (long n = 0; across != nullptr && n < across->GetN(); ++n) {
                    TriangleItem *next = (*across)[n];
                    if (next->value.groupId < 0) {
                        if (group.AppendItem(next) != KXOK) {
                            return KXERR;
                        }
                        next->value.groupId = nGroup;
                    }
                }
            }
        }
        KxArray<int, 16> ids;
        for (const TriangleItem *member : group) {
            if (ids.AppendItem(triList.GetIdFromItem(member)) != KXOK) {
                return KXERR;
            }
        }
        res = (WriteIndexLines(out, "GF", nGroup++, ids) == KXOK ? res : KXERR);
    }
    return (out.Puts("E\n") == KXOK ? res : KXERR);
}

KXRESULT KxShell2dTessellator::SaveSrf(const char *fn, const KxMatrix4x4 &mat)
{
    return WriteTextFile(fn, [this, &mat](KxTextOutputStream &out) { return SaveSrf(out, mat); });
}
