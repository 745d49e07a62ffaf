#include <ctype.h>
#include <string.h>

#include "base/kxkeystore.h"
#include "base/kxprintf.h"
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
    text.Set(line);
    KxArray<KxString, 16> words;
    text.Arguments(words, " \t", ",");
    if (0 == words.GetN()) {
        return true;
    }
    const char c = (char)toupper((unsigned char)words[0].Txt()[0]);
    return 0 != c && nullptr != strchr("CGLMXYZ", c);
}

}  // namespace

// Reads an open file through the line reader. Messages printed for a line are followed by
// the source's name and the line number; a line that ends the read is reported too.
KXRESULT KxShell::ReadSrfFile(FILE *fp, const char *source, KXBOOL merge, KxArray<PolygonHandle> *brightPolygon,
                              KxArray<VertexHandle> *roundVertex)
{
    if (nullptr == fp) {
        return KXERR;
    }
    if (nullptr != brightPolygon) {
        brightPolygon->Set(0, nullptr);
    }
    if (nullptr != roundVertex) {
        roundVertex->Set(0, nullptr);
    }
    if (KXOK != (KXTRUE == merge ? BeginMergeSrf() : BeginReadSrf())) {
        return KXERR;
    }
    const char *const who = (KXTRUE == merge ? "KxShell::MergeSrf()" : "KxShell::LoadSrf()");
    KxString line;
    long lineNumber = 0;
    while (nullptr != line.Fgets(fp)) {
        ++lineNumber;
        const int before = readSrfVar->GetNumErrorMessage();
        const KXRESULT res = ReadSrfOneLine(line.Txt(), brightPolygon, roundVertex);
        if (before != readSrfVar->GetNumErrorMessage() && before < 10) {
            KxErrOut("  (%s line %ld)\n", source, lineNumber);
        }
        if (KXOK != res && (KXTRUE == merge || !IsSkippableLine(line.Txt()))) {
            KxErrOut("%s\n", who);
            KxErrOut("  Unrecognised line.\n");
            KxErrOut("  (%s line %ld)\n", source, lineNumber);
            return KXERR;
        }
    }
    // Fgets stops alike at the end of the file, on a read error and when a line cannot be
    // held; only the first is a whole read.
    if (0 == feof(fp) || 0 != ferror(fp)) {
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
    return ReadSrfFile(fp, "open file", KXFALSE, brightPolygon, roundVertex);
}

KXRESULT KxShell::MergeSrf(FILE *fp, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    return ReadSrfFile(fp, "open file", KXTRUE, brightPolygon, roundVertex);
}

KXRESULT KxShell::LoadSrf(const char *fn, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    FILE *fp = KxFileIO::Fopen(fn, "r");
    if (nullptr == fp) {
        return KXERR;
    }
    const KXRESULT res = ReadSrfFile(fp, fn, KXFALSE, brightPolygon, roundVertex);
    fclose(fp);
    return res;
}

KXRESULT KxShell::MergeSrf(const char *fn, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    FILE *fp = KxFileIO::Fopen(fn, "r");
    if (nullptr == fp) {
        return KXERR;
    }
    const KXRESULT res = ReadSrfFile(fp, fn, KXTRUE, brightPolygon, roundVertex);
    fclose(fp);
    return res;
}

KXRESULT KxShell::SaveSrf(KxTextOutputStream &out, long long nBright, const PolygonHandle brightPolygon[], long long nRound,
                          const VertexHandle roundVertex[]) const
{
    KxKeyStore bright(16), round(16);
    bright.EnableAutoResizing();
    round.EnableAutoResizing();
    for (long long i = 0; i < nBright && nullptr != brightPolygon; ++i) {
        bright.Add(GetSearchKey(brightPolygon[i]));
    }
    for (long long i = 0; i < nRound && nullptr != roundVertex; ++i) {
        round.Add(GetSearchKey(roundVertex[i]));
    }
    Encache();

    KXRESULT res = out.Puts("SURF\n");
    for (VertexHandle vtHd : AllVertex()) {
        KxVec3 pos;
        GetVertexPosition(pos, vtHd);
        const char *mark = (KXTRUE == round.IsIncluded(GetSearchKey(vtHd)) ? " R" : "");
        res = (KXOK == out.Printf("V %lf %lf %lf%s\n", pos.x, pos.y, pos.z, mark) ? res : KXERR);
    }
    for (PolygonHandle plHd : AllPolygon()) {
        const KxShellPolygon *plg = polygonArray[plHd];
        res = (KXOK == out.Puts("F\n") ? res : KXERR);
        if (KXTRUE == bright.IsIncluded(GetSearchKey(plHd))) {
            res = (KXOK == out.Puts("B\n") ? res : KXERR);
        }
        KxVec3 sum(0.0, 0.0, 0.0);
        int nSum = 0;
        const int nVtx = plg->GetNumVertex();
        for (int i = 0; i < nVtx; ++i) {
            const VertexHandle vtHd = plg->GetVertexHandle(i);
            KxVec3 pos;
            if (KXOK == GetVertexPosition(pos, vtHd)) {
                sum += pos;
                ++nSum;
            }
            KxString index;
            index.Printf("%s %d%s", (0 == i % 8 ? "V" : ""), GetVertexIdFromHandle(vtHd),
                         (7 == i % 8 || nVtx - 1 == i ? "\n" : ""));
            res = (KXOK == out.Puts(index) ? res : KXERR);
        }
        const KxVec3 centre = (0 < nSum ? sum / (double)nSum : sum);
        const KxVec3 &nom = plg->GetNormal();
        res = (KXOK == out.Printf("C %d\n", plg->GetColor().Get15BitColor()) ? res : KXERR);
        res = (KXOK == out.Printf("N %lf %lf %lf %lf %lf %lf\n", centre.x, centre.y, centre.z, nom.x, nom.y, nom.z) ? res : KXERR);
        res = (KXOK == out.Puts("E\n") ? res : KXERR);
    }
    for (MetaDataHandle mdHd : AllMetaData()) {
        KxString key = GetMetaDataKey(mdHd), value = GetMetaDataValue(mdHd);
        key.EncodeEscape();
        value.EncodeEscape();
        res = (KXOK == out.Printf("MDT %s %s\n", key.Txt(), value.Txt()) ? res : KXERR);
    }
    res = (KXOK == out.Puts("E\n") ? res : KXERR);
    return res;
}

KXRESULT KxShell::SaveSrf(const char *fn, long long nBright, const PolygonHandle brightPolygon[], long long nRound,
                          const VertexHandle roundVertex[]) const
{
    return KxWriteShellTextFile(fn, [&](KxTextOutputStream &out) { return SaveSrf(out, nBright, brightPolygon, nRound, roundVertex); });
}
