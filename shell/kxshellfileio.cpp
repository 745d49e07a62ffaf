/*
 * Reads and writes shells in the SURF text format. The four load and merge entry points all end in
 * ReadSrfFile, which feeds the text line by line to ReadSrfOneLine between a begin call and
 * EndReadSrf, adding the source name and line number to messages. Saving writes vertices first,
 * then polygons that refer to them by 0-based position, then metadata. The bright polygons and
 * round vertices are not taken from the shell when saving: the caller passes them in, and gets
 * them back through optional arrays when reading.
 */
#include <ctype.h>
#include <string.h>

#include "base/kxkeystore.h"
#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "os/kxfileio.h"
#include "shell/kxshell.h"
#include "shell/kxshellfilereader.h"
#include "shell/kxshellreadsrfvariable.h"

// ---- Mesh text files ----

namespace {

// Lines LoadSrf passes over although the reader does not take them: the first word begins
// with one of these letters (keywords of richer forms of the format).
bool IsSkippableLine(const char *line)
{
    KxString text;
    KxArray<KxString, 16> words;
    if (text.Set(line) != KXOK || text.Arguments(words, " \t", ",") != KXOK) {
        return false;  // a line that cannot be looked at is not known to be skippable
    }
    if (words.GetN() == 0) {
        return true;
    }
    const char c = (char)toupper((unsigned char)words[0].Txt()[0]);
    // The test for 0 is needed because strchr also finds the terminating null, which would make an
    // empty first word skippable.
    return c != 0 && strchr("CGLMXYZ", c) != nullptr;
}

}  // namespace

// Reads an open file through the line reader. Messages printed for a line are followed by
// the source's name and the line number; a line that ends the read is reported too.
KXRESULT KxShell::ReadSrfFile(FILE *fp, const char *source, KXBOOL merge, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    if (fp == nullptr) {
        return KXERR;
    }
    // Both lists are emptied even for a merge, so earlier contents do not survive the call.
    if (brightPolygon != nullptr) {
        brightPolygon->Set(0, nullptr);
    }
    if (roundVertex != nullptr) {
        roundVertex->Set(0, nullptr);
    }
    if ((merge == KXTRUE ? BeginMergeSrf() : BeginReadSrf()) != KXOK) {
        return KXERR;
    }
    const char *const who = (merge == KXTRUE ? "KxShell::MergeSrf()" : "KxShell::LoadSrf()");
    KxTextFileInputStream in(fp);
    long lineNumber = 0;
    long length;
    for (const char *line; (line = in.NextLine(length)) != nullptr;) {
        ++lineNumber;
        const int before = readSrfVar->GetNumErrorMessage();
        const KXRESULT res = ReadSrfOneLine(line, brightPolygon, roundVertex);
        // A changed count means this line caused a message. The location is added only while fewer
        // than ten had been counted before: a step from 9 to 10 gets it, one from 10 to 11 does
        // not.
        if (before != readSrfVar->GetNumErrorMessage() && before < 10) {
            KxErrOut("  (%s line %ld)\n", source, lineNumber);
        }
        // Merging is strict: any refused line ends it. Loading goes on past a refused line that is
        // blank or starts with one of the skippable letters.
        if (res != KXOK && (merge == KXTRUE || !IsSkippableLine(line))) {
            KxErrOut("%s\n", who);
            KxErrOut("  Unrecognised line.\n");
            KxErrOut("  (%s line %ld)\n", source, lineNumber);
            return KXERR;
        }
    }
    // The stream stops alike at the end of the file, on a read error and when a line cannot
    // be held; only the first is a whole read.
    if (in.LineLost() == KXTRUE || feof(fp) == 0 || ferror(fp) != 0) {
        // The number printed is that of the last line delivered, so the trouble lies after it.
        KxErrOut("%s\n", who);
        KxErrOut("  The file could not be read to its end.\n");
        KxErrOut("  (%s line %ld)\n", source, lineNumber);
        return KXERR;
    }
    EndReadSrf();
    return KXOK;
}

KXRESULT KxShell::LoadSrf(FILE *fp, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    // The caller opened the file and still has to close it; with no name at hand, messages call it
    // "open file".
    return ReadSrfFile(fp, "open file", KXFALSE, brightPolygon, roundVertex);
}

KXRESULT KxShell::MergeSrf(FILE *fp, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    return ReadSrfFile(fp, "open file", KXTRUE, brightPolygon, roundVertex);
}

KXRESULT KxShell::LoadSrf(const char *fn, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    FILE *fp = KxFileIO::Fopen(fn, "r");
    if (fp == nullptr) {
        return KXERR;
    }
    const KXRESULT res = ReadSrfFile(fp, fn, KXFALSE, brightPolygon, roundVertex);
    // Closed here whatever the result, since ReadSrfFile leaves the file open.
    fclose(fp);
    return res;
}

KXRESULT KxShell::MergeSrf(const char *fn, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    FILE *fp = KxFileIO::Fopen(fn, "r");
    if (fp == nullptr) {
        return KXERR;
    }
    const KXRESULT res = ReadSrfFile(fp, fn, KXTRUE, brightPolygon, roundVertex);
    fclose(fp);
    return res;
}

KXRESULT KxShell::SaveSrf(KxTextOutputStream &out, long long nBright, const PolygonHandle brightPolygon[], long long nRound,
                          const VertexHandle roundVertex[]) const
{
    // Sets of search keys, so that each vertex and polygon written below can be looked up without
    // scanning the caller's arrays. A null array counts as empty.
    KxKeyStore bright(16), round(16);
    bright.EnableAutoResizing();
    round.EnableAutoResizing();
    for (long long i = 0; i < nBright && brightPolygon != nullptr; ++i) {
        bright.Add(GetSearchKey(brightPolygon[i]));
    }
    for (long long i = 0; i < nRound && roundVertex != nullptr; ++i) {
        round.Add(GetSearchKey(roundVertex[i]));
    }
    // Must come before GetVertexIdFromHandle is used below. The ids written for polygons have to
    // match the order of the V lines.
    Encache();

    KXRESULT res = out.Puts("SURF\n");
    for (VertexHandle vtHd : AllVertex()) {
        KxVec3 pos;
        GetVertexPosition(pos, vtHd);
        const char *mark = (round.IsIncluded(GetSearchKey(vtHd)) == KXTRUE ? " R" : "");
        // A failed write turns res into KXERR for good, but the writing goes on to the end.
        res = (out.Printf("V %lf %lf %lf%s\n", pos.x, pos.y, pos.z, mark) == KXOK ? res : KXERR);
    }
    for (PolygonHandle plHd : AllPolygon()) {
        const KxShellPolygon *plg = polygonArray[plHd];
        res = (out.Puts("F\n") == KXOK ? res : KXERR);
        if (bright.IsIncluded(GetSearchKey(plHd)) == KXTRUE) {
            res = (out.Puts("B\n") == KXOK ? res : KXERR);
        }
        KxVec3 sum(0.0, 0.0, 0.0);
        int nSum = 0;
        const int nVtx = plg->GetNumVertex();
        for (int i = 0; i < nVtx; ++i) {
            const VertexHandle vtHd = plg->GetVertexHandle(i);
            KxVec3 pos;
            if (GetVertexPosition(pos, vtHd) == KXOK) {
                sum += pos;
                ++nSum;
            }
            KxString index;
            // Indices go out eight to a line, each line opening with V. Ten vertices give two
            // lines: the breaks come after i = 7 and after the last, i = 9.
            index.Printf("%s %d%s", (i % 8 == 0 ? "V" : ""), GetVertexIdFromHandle(vtHd), (i % 8 == 7 || nVtx - 1 == i ? "\n" : ""));
            res = (out.Puts(index) == KXOK ? res : KXERR);
        }
        // The N line holds a point and the normal. The point is the mean of the vertices whose
        // position could be read, or the origin when there are none, which avoids dividing by
        // zero.
        const KxVec3 centre = (0 < nSum ? sum / (double)nSum : sum);
        const KxVec3 &nom = plg->GetNormal();
        res = (out.Printf("C %d\n", plg->GetColor().Get15BitColor()) == KXOK ? res : KXERR);
        res = (out.Printf("N %lf %lf %lf %lf %lf %lf\n", centre.x, centre.y, centre.z, nom.x, nom.y, nom.z) == KXOK ? res : KXERR);
        res = (out.Puts("E\n") == KXOK ? res : KXERR);
    }
    for (MetaDataHandle mdHd : AllMetaData()) {
        KxString key = GetMetaDataKey(mdHd), value = GetMetaDataValue(mdHd);
        key.EncodeEscape();
        value.EncodeEscape();
        res = (out.Printf("MDT %s %s\n", key.Txt(), value.Txt()) == KXOK ? res : KXERR);
    }
    // The E lines above each close one polygon; this one closes the whole surface.
    res = (out.Puts("E\n") == KXOK ? res : KXERR);
    return res;
}

KXRESULT KxShell::SaveSrf(const char *fn, long long nBright, const PolygonHandle brightPolygon[], long long nRound, const VertexHandle roundVertex[]) const
{
    return KxWriteShellTextFile(fn, [&](KxTextOutputStream &out) { return SaveSrf(out, nBright, brightPolygon, nRound, roundVertex); });
}
