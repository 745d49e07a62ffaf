#include <ctype.h>
#include <math.h>
#include <stdio.h>

#include "base/kxarray.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "base/kxtextoutputstream.h"
#include "os/kxfileio.h"
#include "shell/kxshell2d.h"
#include "shell/kxshellreadsrfvariable.h"

// ---- 2D shell files (.s2d) and the debug mesh-text writers of the 2D shell ----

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
