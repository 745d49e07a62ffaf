#include "shellext/kxshellextreader.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "shell/kxshellreadsrfvariable.h"

namespace {

const char *const UnrecognizedText = "Unrecognized command or incorrect parameters.";
const long MaxWordInPlace = 32;  // words of a line that are found in place; longer lines are split whole

char Capital(unsigned char c)
{
    return (char)('a' <= c && c <= 'z' ? c - 'a' + 'A' : c);
}

// The keyword in capitals: ASCII a to z become A to Z, a two-byte character is kept as it
// is.
KxString Keyword(const char *word)
{
    KxString key(word);
    KxCapitalizeWord(key);
    return key;
}

// The first character of the keyword, all that the lines of vertices and polygon blocks
// need.
char KeyLetter(const char *word)
{
    return Capital((unsigned char)word[0]);
}

bool IsSkipped(const char *line)
{
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    return *line == '#' || *line == 'S';
}

bool Is(const KxString &key, const char *word)
{
    return strcmp(key.Txt(), word) == 0;
}

// Splits an MDT line: the keyword, then words that are plain or quoted. A quoted word runs to
// its closing quote that has no backslash before it; escapes are kept as written.
void MetaDataWords(KxArray<KxString, 16> &words, const char *line)
{
    words.Set(0, nullptr);
    const char *p = line;
    for (;;) {
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        if (*p == 0) {
            return;
        }
        const char *word = p;
        if (*p == '"') {
            word = ++p;
            while (*p != 0 && !(*p == '"' && p[-1] != '\\')) {
                ++p;
            }
        } else {
            while (*p != 0 && *p != ' ' && *p != '\t') {
                ++p;
            }
        }
        if (words.Alloc(words.GetN() + 1, KXTRUE) != KXOK) {
            return;
        }
        words.GetEnd().Set((long)(p - word), word);
        if (*p == '"') {
            ++p;
        }
    }
}

}  // namespace

int KxSrfIdent(const char word[])
{
    const long value = KxSrfInteger(word);
    return (int)(value < INT_MIN ? INT_MIN : (INT_MAX < value ? INT_MAX : value));
}

KxShellExtReader::KxShellExtReader() {}

KXRESULT KxShellExt::LoadSrf(KxTextInputStream &in)
{
    KxShellExtReader reader;
    return reader.MergeSrf(*this, in);
}

KXRESULT KxShellExtReader::MergeSrf(KxShellExt &shl, KxTextInputStream &in)
{
    StartMergeSrf(shl);
    KXRESULT res = KXOK;
    long length;
    for (const char *line; (line = in.NextLine(length)) != nullptr;) {  // each line where the stream holds it
        if (ReadSrfOneLine(shl, line) != KXOK) {
            res = KXERR;
        }
    }
    EndMergeSrf();
    return res;
}

void KxShellExtReader::StartMergeSrf(const KxShellExt &shl)
{
    entitySet.CleanUp();
    var.inPolygon = 0;
    var.ceIdentUsed.CleanUp();
    var.fgIdentUsed.CleanUp();
    var.vlIdentUsed.CleanUp();
    for (KxShellExt::ConstEdgeHandle ce; shl.MoveToNextConstEdge(ce) == KXOK;) {
        if (0 <= shl.GetConstEdgeIdent(ce)) {
            var.ceIdentUsed.Add((unsigned int)shl.GetConstEdgeIdent(ce));
        }
    }
    for (KxShellExt::FaceGroupHandle fg; shl.MoveToNextFaceGroup(fg) == KXOK;) {
        if (0 <= shl.GetFaceGroupIdent(fg)) {
            var.fgIdentUsed.Add((unsigned int)shl.GetFaceGroupIdent(fg));
        }
    }
    var.ceIdentToHandle.CleanUp();
    var.fgIdentToHandle.CleanUp();
    var.vlIdentToHandle.CleanUp();
}

void KxShellExtReader::EndMergeSrf(void)
{
    var.ceIdentToHandle.CleanUp();
    var.fgIdentToHandle.CleanUp();
    var.vlIdentToHandle.CleanUp();
    var.plKeyInFaceGroup.CleanUp();
}

KXRESULT KxShellExtReader::ReadSrfOneLine(KxShellExt &shl, const KxString &line)
{
    return ReadSrfOneLine(shl, line.Txt());
}

KXRESULT KxShellExtReader::ReadSrfOneLine(KxShellExt &shl, const char line[])
{
    if (IsSkipped(line)) {
        return KXOK;
    }
    return (var.inPolygon == 1 ? ReadSrfOneLineInPolygon(shl, line) : ReadSrfOneLineNormal(shl, line));
}

void KxShellExtReader::StartPolygon(void)
{
    var.inPolygon = 1;
    var.plVtHd.Set(0, nullptr);
    var.bright = 0;
    var.color = KxColor(0.0, 0.0, 1.0);
    var.normal = KxVec3(0.0, 0.0, 0.0);
}

void KxShellExtReader::EndPolygon(void)
{
    var.inPolygon = 0;
}

const KxShellExtEntitySet &KxShellExtReader::GetEntitySet(void) const
{
    return entitySet;
}

const char *KxShellExtReader::GetLastErrorMessage(void) const
{
    return lastErrorMessage.Txt();
}

const char *KxShellExtReader::GetLastErrorLine(void) const
{
    return lastErrorLine.Txt();
}

KXRESULT KxShellExtReader::Fail(const char *message, const char line[]) const
{
    lastErrorMessage.Set(message);
    lastErrorLine.Set(line);
    return KXERR;
}

KxShellExt::VertexHandle KxShellExtReader::GetVertexHandle(const char word[], const char line[]) const
{
    const long idx = KxSrfInteger(word);
    if (idx < 0 || entitySet.vtHdList.GetN() <= idx) {
        KxString message;
        message.Printf("Vertex Idx=%d is not defined.", KxSrfIdent(word));
        Fail(message.Txt(), line);
        return KxShellExt::VertexHandle();
    }
    return entitySet.vtHdList[idx];
}

KxShellExt::PolygonHandle KxShellExtReader::GetPolygonHandle(const char word[], const char line[]) const
{
    const long idx = KxSrfInteger(word);
    if (idx < 0 || entitySet.plHdList.GetN() <= idx) {
        KxString message;
        message.Printf("Polygon Idx=%d is not defined.", KxSrfIdent(word));
        Fail(message.Txt(), line);
        return KxShellExt::PolygonHandle();
    }
    return entitySet.plHdList[idx];
}

KxShellExt::ConstEdgeHandle KxShellExtReader::FindConstEdgeByIdentCreateIfNotExist(KxShellExt &shl, int ident)
{
    const KxShellExt::ConstEdgeHandle *found = var.ceIdentToHandle.FindElement((unsigned int)ident);
    if (found != nullptr) {
        return *found;
    }
    const KxShellExt::ConstEdgeHandle ceHd = shl.AddConstEdge(0, nullptr, KXFALSE);
    var.ceIdentToHandle.Add((unsigned int)ident, ceHd);
    if (var.ceIdentUsed.IsIncluded((unsigned int)ident) != KXTRUE) {
        shl.SetConstEdgeIdent(ceHd, ident);
        var.ceIdentUsed.Add((unsigned int)ident);
    }
    return ceHd;
}

KxShellExt::FaceGroupHandle KxShellExtReader::FindFaceGroupByIdentCreateIfNotExist(KxShellExt &shl, int ident)
{
    const KxShellExt::FaceGroupHandle *found = var.fgIdentToHandle.FindElement((unsigned int)ident);
    if (found != nullptr) {
        return *found;
    }
    const KxShellExt::FaceGroupHandle fgHd = shl.AddFaceGroup(0, nullptr);
    var.fgIdentToHandle.Add((unsigned int)ident, fgHd);
    if (var.fgIdentUsed.IsIncluded((unsigned int)ident) != KXTRUE) {
        shl.SetFaceGroupIdent(fgHd, ident);
        var.fgIdentUsed.Add((unsigned int)ident);
    }
    return fgHd;
}

KxShellExt::VolumeHandle KxShellExtReader::FindVolumeByIdentCreateIfNotExist(KxShellExt &shl, int ident)
{
    const KxShellExt::VolumeHandle *found = var.vlIdentToHandle.FindElement((unsigned int)ident);
    if (found != nullptr) {
        return *found;
    }
    const KxShellExt::VolumeHandle vlHd = shl.AddVolume(0, nullptr);
    var.vlIdentToHandle.Add((unsigned int)ident, vlHd);
    var.vlIdentUsed.Add((unsigned int)ident);
    return vlHd;
}

// ---- lines outside a block ----

// Vertex lines and the lines that read no word are taken with their words in place; every
// other line is split whole.
KXRESULT KxShellExtReader::ReadSrfOneLineNormal(KxShellExt &shl, const char line[])
{
    const char *start[MaxWordInPlace];
    const long nStart = KxSrfWordStarts(line, true, start, MaxWordInPlace);
    const char key = (0 < nStart ? KeyLetter(start[0]) : 0);
    if (key == 'V') {
        return ReadVertex(shl, start, nStart, line);
    }
    if (key == 'F') {
        StartPolygon();
        return KXOK;
    }
    if (nStart == 0 || key == 'E' || key == 'X') {
        return KXOK;
    }
    if (words.Split(line) != KXOK) {
        return Fail("Out of memory.", line);
    }
    if (words.GetN() == 0) {
        return KXOK;
    }
    switch (KeyLetter(words[0])) {
    case 'V':
        return ReadVertex(shl, words.GetArray(), words.GetN(), line);
    case 'F':
        StartPolygon();
        return KXOK;
    case 'C':
        return (Keyword(words[0])[1] == 'V' ? ReadConstrainedVertices(shl, line) : Fail(UnrecognizedText, line));
    case 'Y':
        return ReadTracking(shl, line);
    case 'G':
        return ReadGroupLine(shl, line);
    case 'L':
        return ReadLabelLine(shl, line);
    case 'M':
        return (Is(Keyword(words[0]), "MDT") ? ReadMetaData(shl, line) : KXOK);
    case 'T':
        return ReadTemporaryLine(shl, line);
    case 'Z':
        ReadZLine(shl, line);
        return KXOK;
    case '#':
    case 'E':
    case 'X':
        return KXOK;
    default:
        return Fail(UnrecognizedText, line);
    }
}

KXRESULT KxShellExtReader::ReadConstrainedVertices(KxShellExt &shl, const char line[])
{
    KxArray<KxShellExt::VertexHandle, 16> vtHd;
    const KXRESULT res = GetVtHdArray(vtHd, words.GetN() - 1, words.GetArray() + 1, line);
    for (const KxShellExt::VertexHandle &v : vtHd) {
        shl.SetVertexConstrainedFlag(v, KXTRUE);
    }
    return res;
}

KXRESULT KxShellExtReader::ReadTemporaryLine(KxShellExt &shl, const char line[])
{
    const KxString key = Keyword(words[0]);
    if (!Is(key, "TE") && !Is(key, "TF")) {
        return Fail(UnrecognizedText, line);
    }
    for (long i = 1; i < words.GetN(); ++i) {
        const int ident = KxSrfIdent(words[i]);
        if (Is(key, "TE")) {
            SetConstEdgeBit(shl, ident, KxShellExt::CoreAttrib::TEMPORARY);
        } else {
            SetFaceGroupBit(shl, ident, KxShellExt::CoreAttrib::TEMPORARY);
        }
    }
    return KXOK;
}

// The words may lie in the line (see KxSrfWordStarts): only their numbers and first bytes
// are read.
KXRESULT KxShellExtReader::ReadVertex(KxShellExt &shl, const char *const word[], long n, const char line[])
{
    if (n < 3) {
        return Fail("Insufficient arguments for a vertex.", line);
    }
    const KxVec3 pos(KxSrfNumber(word[1]), KxSrfNumber(word[2]), (4 <= n ? KxSrfNumber(word[3]) : 0.0));
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) {
        return Fail("Vertex coordinate is not a finite number.", line);
    }
    const KxShellExt::VertexHandle vtHd = shl.AddVertex(pos);
    if (vtHd.IsNull()) {
        return Fail("Out of memory.", line);
    }
    const char mark = (5 <= n ? word[4][0] : 0);
    if (mark == 'R' || mark == 'r') {  // a new vertex starts not round
        shl.SetVertexRoundFlag(vtHd, KXTRUE);
    }
    entitySet.vtHdList.AppendItem(vtHd);
    if (entitySet.vtHdList.GetN() % 10000 == 0) {
        KxPrintf("Read %lld Vertices\n", (long long)entitySet.vtHdList.GetN());
    }
    return KXOK;
}

KXRESULT KxShellExtReader::ReadTracking(KxShellExt &shl, const char line[])
{
    const KxString key = Keyword(words[0]);
    const long n = (long)words.GetN();
    const char kind = key[1];
    if (kind != 'F' && kind != 'N' && kind != 'E') {
        return KXOK;
    }
    if (n < (kind == 'E' ? 4 : 3)) {
        return Fail(UnrecognizedText, line);
    }
    const KxShellExt::VertexHandle vtHd = GetVertexHandle(words[1], line);
    if (vtHd.IsNull()) {
        return KXERR;
    }
    const int a = KxSrfIdent(words[2]);
    if (kind == 'F') {
        return shl.SetVertexTrackingToPolygon(vtHd, a);
    }
    if (kind == 'N') {
        return shl.SetVertexTrackingToVertex(vtHd, a);
    }
    return shl.SetVertexTrackingToEdge(vtHd, a, KxSrfIdent(words[3]));
}

KXRESULT KxShellExtReader::ReadGroupLine(KxShellExt &shl, const char line[])
{
    const KxString key = Keyword(words[0]);
    const long n = (long)words.GetN();
    if ((key[1] == 'E' || key[1] == 'L') && 2 <= n) {
        const KxShellExt::ConstEdgeHandle ceHd = FindConstEdgeByIdentCreateIfNotExist(shl, KxSrfIdent(words[1]));
        shl.SetConstEdgeIsLoop(ceHd, key[1] == 'L' ? KXTRUE : KXFALSE);
        KxArray<KxShellExt::VertexHandle, 16> vtHd;
        const KXRESULT res = GetVtHdArray(vtHd, n - 2, words.GetArray() + 2, line);
        shl.AddConstEdgeVertex(ceHd, (int)vtHd.GetN(), vtHd.GetArray());
        return res;
    }
    if (key[1] == 'F' && 2 <= n) {
        const KxShellExt::FaceGroupHandle fgHd = FindFaceGroupByIdentCreateIfNotExist(shl, KxSrfIdent(words[1]));
        KxArray<KxShellExt::PolygonHandle, 16> plHd;
        const KXRESULT res = GetPlHdArray(plHd, n - 2, words.GetArray() + 2, line);
        for (long i = (long)plHd.GetN() - 1; 0 <= i; --i) {
            const unsigned int plKey = shl.KxShell::GetSearchKey(plHd[i]);
            if (var.plKeyInFaceGroup.IsIncluded(plKey) == KXTRUE) {
                plHd.DeleteBySwapping(i);
            } else {
                var.plKeyInFaceGroup.Add(plKey);
            }
        }
        shl.AddFaceGroupPolygon(fgHd, (int)plHd.GetN(), plHd.GetArray());
        return res;
    }
    if (Is(key, "GV") && 2 <= n) {
        const KxShellExt::VolumeHandle vlHd = FindVolumeByIdentCreateIfNotExist(shl, KxSrfIdent(words[1]));
        KxArray<KxShellExt::FaceGroupHandle, 16> fgHd;
        const KXRESULT res = GetFgHdArray(fgHd, n - 2, words.GetArray() + 2, line);
        shl.AddVolumeFaceGroup(vlHd, (int)fgHd.GetN(), fgHd.GetArray());
        return res;
    }
    if (Is(key, "GVE")) {
        return KXOK;
    }
    return Fail(UnrecognizedText, line);
}

KXRESULT KxShellExtReader::ReadLabelLine(KxShellExt &shl, const char line[])
{
    const KxString key = Keyword(words[0]);
    if (words.GetN() < 3) {
        return Fail(UnrecognizedText, line);
    }
    const int ident = KxSrfIdent(words[1]);
    const char *label = words[2];
    switch (key[1]) {
    case 'E':
    case 'L':
        return shl.SetConstEdgeLabel(FindConstEdgeByIdentCreateIfNotExist(shl, ident), label);
    case 'F':
        return shl.SetFaceGroupLabel(FindFaceGroupByIdentCreateIfNotExist(shl, ident), label);
    case 'V':
        return shl.SetVolumeLabel(FindVolumeByIdentCreateIfNotExist(shl, ident), label);
    default:
        return Fail(UnrecognizedText, line);
    }
}

KXRESULT KxShellExtReader::ReadMetaData(KxShellExt &shl, const char line[])
{
    KxArray<KxString, 16> metaWords;
    MetaDataWords(metaWords, line);
    if (3 <= metaWords.GetN()) {
        shl.AddMetaData(metaWords[1], metaWords[2]);
    }
    return KXOK;
}

void KxShellExtReader::SetConstEdgeBit(KxShellExt &shl, int ident, unsigned int bit)
{
    const KxShellExt::ConstEdgeHandle ceHd = FindConstEdgeByIdentCreateIfNotExist(shl, ident);
    KxShellExt::ConstEdgeAttrib attrib = shl.GetConstEdgeAttrib(ceHd);
    attrib.flags |= bit;
    shl.SetConstEdgeAttrib(ceHd, attrib);
}

void KxShellExtReader::SetFaceGroupBit(KxShellExt &shl, int ident, unsigned int bit)
{
    const KxShellExt::FaceGroupHandle fgHd = FindFaceGroupByIdentCreateIfNotExist(shl, ident);
    KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fgHd);
    attrib.flags |= bit;
    shl.SetFaceGroupAttrib(fgHd, attrib);
}

// Z lines never fail; a bad polygon index records its message and skips that entry.
void KxShellExtReader::ReadZLine(KxShellExt &shl, const char line[])
{
    const KxString key = Keyword(words[0]);
    const long n = (long)words.GetN();
    const auto word = [this](long i) { return words[i]; };
    if (Is(key, "ZA") || Is(key, "ZP")) {
        for (long i = 1; i + 1 < n; i += 2) {
            const KxShellExt::PolygonHandle plHd = GetPolygonHandle(word(i), line);
            if (plHd.IsNull()) {
                continue;
            }
            if (Is(key, "ZA")) {
                shl.SetPolygonAlpha(plHd, (255.0 - KxSrfIdent(word(i + 1))) / 255.0);
            } else {
                shl.SetPolygonDesiredElementSize(plHd, KxSrfNumber(word(i + 1)));
            }
        }
    } else if (Is(key, "ZL")) {
        for (long i = 1; i < n; ++i) {
            const KxShellExt::PolygonHandle plHd = GetPolygonHandle(word(i), line);
            if (!plHd.IsNull()) {
                shl.SetPolygonAsLightFlag(plHd, KXTRUE);
            }
        }
    } else if (Is(key, "ZCRE") || Is(key, "ZEA") || Is(key, "ZNBE")) {
        const unsigned int bit = (Is(key, "ZCRE")  ? (unsigned int)KxShellExt::ConstEdgeCoreAttrib::CREASE
                                  : Is(key, "ZEA") ? (unsigned int)KxShellExt::CoreAttrib::NOREMESH
                                                   : (unsigned int)KxShellExt::CoreAttrib::NOBUBBLE);
        for (long i = 1; i < n; ++i) {
            SetConstEdgeBit(shl, KxSrfIdent(word(i)), bit);
        }
    } else if (Is(key, "ZFA") || Is(key, "ZNBF") || Is(key, "ZFI")) {
        const unsigned int bit = (Is(key, "ZFA")    ? (unsigned int)KxShellExt::CoreAttrib::NOREMESH
                                  : Is(key, "ZNBF") ? (unsigned int)KxShellExt::CoreAttrib::NOBUBBLE
                                                    : (unsigned int)KxShellExt::FaceGroupCoreAttrib::INTERIORCONSTSURFACE);
        for (long i = 1; i < n; ++i) {
            SetFaceGroupBit(shl, KxSrfIdent(word(i)), bit);
        }
    } else if (Is(key, "ZF")) {
        for (long i = 1; i + 1 < n; i += 2) {
            const KxShellExt::FaceGroupHandle fgHd = FindFaceGroupByIdentCreateIfNotExist(shl, KxSrfIdent(word(i)));
            KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fgHd);
            attrib.desiredElementSize = KxSrfNumber(word(i + 1));
            shl.SetFaceGroupAttrib(fgHd, attrib);
        }
    } else if ((Is(key, "ZFFL") || Is(key, "ZFFF")) && 3 <= n) {
        const KxShellExt::FaceGroupHandle fgHd = FindFaceGroupByIdentCreateIfNotExist(shl, KxSrfIdent(word(1)));
        KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fgHd);
        if (Is(key, "ZFFL")) {
            attrib.boundaryLayer.layerCount = KxSrfIdent(word(2));
        } else {
            attrib.boundaryLayer.firstLayerThickness = KxSrfNumber(word(2));
        }
        shl.SetFaceGroupAttrib(fgHd, attrib);
    } else if (Is(key, "ZFFT") && 4 <= n) {
        const KxShellExt::FaceGroupHandle fgHd = FindFaceGroupByIdentCreateIfNotExist(shl, KxSrfIdent(word(1)));
        KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fgHd);
        attrib.boundaryLayer.growthType = KxSrfIdent(word(2));
        attrib.boundaryLayer.growthRatio = KxSrfNumber(word(3));
        shl.SetFaceGroupAttrib(fgHd, attrib);
    }
}

// ---- lines inside a block ----

// Every line of a block reads only numbers and first bytes of its words, so they are taken
// in place unless the line needs the whole split.
KXRESULT KxShellExtReader::ReadSrfOneLineInPolygon(KxShellExt &shl, const char line[])
{
    const char *start[MaxWordInPlace];
    const char *const *word = start;
    long n = KxSrfWordStarts(line, true, start, MaxWordInPlace);
    if (n < 0) {
        if (words.Split(line) != KXOK) {
            return Fail("Out of memory.", line);
        }
        word = words.GetArray();
        n = words.GetN();
    }
    if (n == 0) {
        return KXOK;
    }
    const auto integer = [word](long i) { return KxSrfIdent(word[i]); };
    const auto real = [word](long i) { return KxSrfNumber(word[i]); };
    switch (KeyLetter(word[0])) {
    case 'B':
        var.bright = 1;
        return KXOK;
    case 'C':
        if (5 <= n) {
            var.color.SetIntRGBA(integer(1), integer(2), integer(3), integer(4));
        } else if (4 == n) {
            var.color.SetIntRGB(integer(1), integer(2), integer(3));
        } else if (2 <= n) {
            var.color.Set15BitRGB(integer(1));
        } else {
            return Fail("Insufficient arguments for polygon color.", line);
        }
        return KXOK;
    case 'N': {
        if (n < 4) {
            return Fail("Insufficient arguments for polygon normal.", line);
        }
        const long first = (7 <= n ? 4 : 1);
        const KxVec3 nom(real(first), real(first + 1), real(first + 2));
        if (!std::isfinite(nom.x) || !std::isfinite(nom.y) || !std::isfinite(nom.z)) {
            return Fail("Polygon normal is not a finite number.", line);
        }
        var.normal = nom;
        return KXOK;
    }
    case 'V': {  // the handles go straight to the block's list; an unknown index is left out
        KXRESULT res = KXOK;
        for (long i = 1; i < n; ++i) {
            const KxShellExt::VertexHandle h = GetVertexHandle(word[i], line);
            if (h.IsNull()) {
                res = KXERR;
            } else {
                var.plVtHd.AppendItem(h);
            }
        }
        return res;
    }
    case 'E': {
        var.inPolygon = 0;
        const KxShellExt::PolygonHandle plHd = shl.AddPolygon((int)var.plVtHd.GetN(), var.plVtHd.GetArray());
        if (plHd.IsNull()) {
            return Fail("Out of memory.", line);
        }
        if (var.bright != 0) {  // a new polygon starts shaded
            shl.SetPolygonNoShadingFlag(plHd, KXTRUE);
        }
        shl.SetPolygonColor(plHd, var.color);
        shl.SetPolygonNormal(plHd, var.normal);
        entitySet.plHdList.AppendItem(plHd);
        if (entitySet.plHdList.GetN() % 10000 == 0) {
            KxPrintf("Read %lld Polygons\n", (long long)entitySet.plHdList.GetN());
        }
        return KXOK;
    }
    default:
        return Fail("Unrecognized command (In polygon).", line);
    }
}
