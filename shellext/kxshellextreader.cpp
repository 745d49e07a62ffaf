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

bool KeyIs(const KxString &key, const char *word)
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

// The words of a line one after another, found as KxSrfWordStarts finds them with commas
// separating, each read where it lies: Number() or Integer(), called once right after
// Next(), reads the word's number and the walk goes on from where the number ends, so
// that the line is read once. Next() stops with WholeSplit() true where KxSrfWordStarts
// answers -1: a word opens with a double quote, a comma, or a word past MaxWordInPlace.
// limit, when not null, is past the last byte of the line's storage that may be read.
class KxShellExtReader::LineWords {
public:
    LineWords(const char *line, const char *limit) : p(line), limit(limit) {}

    bool Next()  // to the next word; false at the end of the line or when it needs the whole split
    {
        for (; 0 < nWord && ' ' < (unsigned char)*p; ++p) {  // the rest of the current word
            if (*p == ',') {
                wholeSplit = true;
                return false;
            }
        }
        while (1 <= (unsigned char)*p && (unsigned char)*p <= ' ') {
            ++p;
        }
        if (*p == 0) {
            return false;
        }
        if (*p == '"' || nWord == MaxWordInPlace) {
            wholeSplit = true;
            return false;
        }
        word = p;
        ++nWord;
        return true;
    }
    const char *Word(void) const { return word; }  // the current word's first byte
    long Count(void) const { return nWord; }       // words so far
    bool WholeSplit(void) const { return wholeSplit; }
    double Number(void) { return KxSrfNumber(word, p, limit); }  // the current word's number
    long Integer(void) { return KxSrfInteger(word, p); }         // the current word's integer
    bool Rest(void)                                              // walks the remaining words; false when the line needs the whole split
    {
        while (Next()) {
        }
        return !wholeSplit;
    }

private:
    const char *p;               // where the walk stands
    const char *limit;           // see above
    const char *word = nullptr;  // the current word
    long nWord = 0;
    bool wholeSplit = false;
};

namespace {

int ClampToInt(long value)
{
    return (int)(value < INT_MIN ? INT_MIN : (INT_MAX < value ? INT_MAX : value));
}

}  // namespace

int KxSrfIdent(const char word[])
{
    return ClampToInt(KxSrfInteger(word));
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
        if (ReadSrfOneLine(shl, line, length) != KXOK) {
            res = KXERR;
        }
    }
    if (in.ReadFailed() == KXTRUE) {
        res = Fail("The file could not be read to its end.", "");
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
    colorLine.Set(nullptr);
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
    return ReadSrfOneLine(shl, line.Txt(), line.Strlen());
}

KXRESULT KxShellExtReader::ReadSrfOneLine(KxShellExt &shl, const char line[])
{
    return ReadLine(shl, line, nullptr);
}

KXRESULT KxShellExtReader::ReadSrfOneLine(KxShellExt &shl, const char line[], long length)
{
    return ReadLine(shl, line, line + length + 1);
}

KXRESULT KxShellExtReader::ReadLine(KxShellExt &shl, const char line[], const char *limit)
{
    if (IsSkipped(line)) {
        return KXOK;
    }
    return (var.inPolygon == 1 ? ReadLineInBlock(shl, line, limit) : ReadLineOutsideBlock(shl, line, limit));
}

KXRESULT KxShellExtReader::ReadSrfOneLineNormal(KxShellExt &shl, const char line[])
{
    return ReadLineOutsideBlock(shl, line, nullptr);
}

KXRESULT KxShellExtReader::ReadSrfOneLineInPolygon(KxShellExt &shl, const char line[])
{
    return ReadLineInBlock(shl, line, nullptr);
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
// other line, and one that needs it, is split whole.
KXRESULT KxShellExtReader::ReadLineOutsideBlock(KxShellExt &shl, const char line[], const char *limit)
{
    LineWords in(line, limit);
    const bool any = in.Next();
    const char key = (any ? KeyLetter(in.Word()) : 0);
    if (!in.WholeSplit()) {
        if (!any) {
            return KXOK;
        }
        if (key == 'V') {
            KXRESULT res;
            if (ReadVertexInPlace(shl, in, line, res)) {
                return res;
            }
        } else if ((key == 'F' || key == 'E' || key == 'X') && in.Rest()) {
            if (key == 'F') {
                StartPolygon();
            }
            return KXOK;
        }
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
        return (KeyIs(Keyword(words[0]), "MDT") ? ReadMetaData(shl, line) : KXOK);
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
    const KXRESULT res = AppendVtHdArray(vtHd, words.GetN() - 1, words.GetArray() + 1, line);
    for (const KxShellExt::VertexHandle &v : vtHd) {
        shl.SetVertexConstrainedFlag(v, KXTRUE);
    }
    return res;
}

KXRESULT KxShellExtReader::ReadTemporaryLine(KxShellExt &shl, const char line[])
{
    const KxString key = Keyword(words[0]);
    if (!KeyIs(key, "TE") && !KeyIs(key, "TF")) {
        return Fail(UnrecognizedText, line);
    }
    for (long i = 1; i < words.GetN(); ++i) {
        const int ident = KxSrfIdent(words[i]);
        if (KeyIs(key, "TE")) {
            SetConstEdgeBit(shl, ident, KxShellExt::CoreAttrib::TEMPORARY);
        } else {
            SetFaceGroupBit(shl, ident, KxShellExt::CoreAttrib::TEMPORARY);
        }
    }
    return KXOK;
}

// The words of a split line.
KXRESULT KxShellExtReader::ReadVertex(KxShellExt &shl, const char *const word[], long n, const char line[])
{
    if (n < 3) {
        return Fail("Insufficient arguments for a vertex.", line);
    }
    const KxVec3 pos(KxSrfNumber(word[1]), KxSrfNumber(word[2]), (4 <= n ? KxSrfNumber(word[3]) : 0.0));
    return AddReadVertex(shl, pos, (5 <= n ? word[4][0] : 0), line);
}

// The words where they lie, read in one walk: false (nothing done) when the line needs the
// whole split, else res is the line's result.
bool KxShellExtReader::ReadVertexInPlace(KxShellExt &shl, LineWords &in, const char line[], KXRESULT &res)
{
    double pos[3] = {0.0, 0.0, 0.0};
    char mark = 0;
    while (in.Next()) {
        const long i = in.Count() - 2;  // words after the keyword
        if (i < 3) {
            pos[i] = in.Number();
        } else if (i == 3) {
            mark = in.Word()[0];
        }
    }
    if (in.WholeSplit()) {
        return false;
    }
    res = (in.Count() < 3 ? Fail("Insufficient arguments for a vertex.", line) : AddReadVertex(shl, KxVec3(pos[0], pos[1], pos[2]), mark, line));
    return true;
}

// mark is the first byte of the word after the coordinates, 0 without one.
KXRESULT KxShellExtReader::AddReadVertex(KxShellExt &shl, const KxVec3 &pos, char mark, const char line[])
{
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) {
        return Fail("Vertex coordinate is not a finite number.", line);
    }
    const KxShellExt::VertexHandle vtHd = shl.AddVertex(pos);
    if (vtHd.IsNull()) {
        return Fail("Out of memory.", line);
    }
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
        const KXRESULT res = AppendVtHdArray(vtHd, n - 2, words.GetArray() + 2, line);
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
    if (KeyIs(key, "GV") && 2 <= n) {
        const KxShellExt::VolumeHandle vlHd = FindVolumeByIdentCreateIfNotExist(shl, KxSrfIdent(words[1]));
        KxArray<KxShellExt::FaceGroupHandle, 16> fgHd;
        const KXRESULT res = GetFgHdArray(fgHd, n - 2, words.GetArray() + 2, line);
        shl.AddVolumeFaceGroup(vlHd, (int)fgHd.GetN(), fgHd.GetArray());
        return res;
    }
    if (KeyIs(key, "GVE")) {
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

// An element size of a ZP or ZF entry; KXERR with the message recorded for a value that is
// not a finite number, which the entry then leaves out.
KXRESULT KxShellExtReader::ReadElementSize(double &size, const char word[], const char line[]) const
{
    size = KxSrfNumber(word);
    return std::isfinite(size) ? KXOK : Fail("The element size is not a finite number.", line);
}

// Z lines never fail; a bad polygon index or element size records its message and skips
// that entry.
void KxShellExtReader::ReadZLine(KxShellExt &shl, const char line[])
{
    const KxString key = Keyword(words[0]);
    const long n = (long)words.GetN();
    const auto word = [this](long i) { return words[i]; };
    if (KeyIs(key, "ZA") || KeyIs(key, "ZP")) {
        for (long i = 1; i + 1 < n; i += 2) {
            const KxShellExt::PolygonHandle plHd = GetPolygonHandle(word(i), line);
            if (plHd.IsNull()) {
                continue;
            }
            double size;
            if (KeyIs(key, "ZA")) {
                shl.SetPolygonAlpha(plHd, (255.0 - KxSrfIdent(word(i + 1))) / 255.0);
            } else if (ReadElementSize(size, word(i + 1), line) == KXOK) {
                shl.SetPolygonDesiredElementSize(plHd, size);
            }
        }
    } else if (KeyIs(key, "ZL")) {
        for (long i = 1; i < n; ++i) {
            const KxShellExt::PolygonHandle plHd = GetPolygonHandle(word(i), line);
            if (!plHd.IsNull()) {
                shl.SetPolygonAsLightFlag(plHd, KXTRUE);
            }
        }
    } else if (KeyIs(key, "ZCRE") || KeyIs(key, "ZEA") || KeyIs(key, "ZNBE")) {
        const unsigned int bit = (KeyIs(key, "ZCRE")  ? (unsigned int)KxShellExt::ConstEdgeCoreAttrib::CREASE
                                  : KeyIs(key, "ZEA") ? (unsigned int)KxShellExt::CoreAttrib::NOREMESH
                                                      : (unsigned int)KxShellExt::CoreAttrib::NOBUBBLE);
        for (long i = 1; i < n; ++i) {
            SetConstEdgeBit(shl, KxSrfIdent(word(i)), bit);
        }
    } else if (KeyIs(key, "ZFA") || KeyIs(key, "ZNBF") || KeyIs(key, "ZFI")) {
        const unsigned int bit = (KeyIs(key, "ZFA")    ? (unsigned int)KxShellExt::CoreAttrib::NOREMESH
                                  : KeyIs(key, "ZNBF") ? (unsigned int)KxShellExt::CoreAttrib::NOBUBBLE
                                                       : (unsigned int)KxShellExt::FaceGroupCoreAttrib::INTERIORCONSTSURFACE);
        for (long i = 1; i < n; ++i) {
            SetFaceGroupBit(shl, KxSrfIdent(word(i)), bit);
        }
    } else if (KeyIs(key, "ZF")) {
        for (long i = 1; i + 1 < n; i += 2) {
            double size;
            if (ReadElementSize(size, word(i + 1), line) != KXOK) {
                continue;
            }
            const KxShellExt::FaceGroupHandle fgHd = FindFaceGroupByIdentCreateIfNotExist(shl, KxSrfIdent(word(i)));
            KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fgHd);
            attrib.desiredElementSize = size;
            shl.SetFaceGroupAttrib(fgHd, attrib);
        }
    } else if ((KeyIs(key, "ZFFL") || KeyIs(key, "ZFFF")) && 3 <= n) {
        const KxShellExt::FaceGroupHandle fgHd = FindFaceGroupByIdentCreateIfNotExist(shl, KxSrfIdent(word(1)));
        KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fgHd);
        if (KeyIs(key, "ZFFL")) {
            attrib.boundaryLayer.layerCount = KxSrfIdent(word(2));
        } else {
            attrib.boundaryLayer.firstLayerThickness = KxSrfNumber(word(2));
        }
        shl.SetFaceGroupAttrib(fgHd, attrib);
    } else if (KeyIs(key, "ZFFT") && 4 <= n) {
        const KxShellExt::FaceGroupHandle fgHd = FindFaceGroupByIdentCreateIfNotExist(shl, KxSrfIdent(word(1)));
        KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fgHd);
        attrib.boundaryLayer.growthType = KxSrfIdent(word(2));
        attrib.boundaryLayer.growthRatio = KxSrfNumber(word(3));
        shl.SetFaceGroupAttrib(fgHd, attrib);
    }
}

// ---- lines inside a block ----

// Every line of a block reads only numbers and first bytes of its words, so they are taken
// where they lie, in one walk, unless the line needs the whole split.
KXRESULT KxShellExtReader::ReadLineInBlock(KxShellExt &shl, const char line[], const char *limit)
{
    LineWords in(line, limit);
    if (!in.Next() && !in.WholeSplit()) {
        return KXOK;
    }
    if (!in.WholeSplit()) {
        const char key = KeyLetter(in.Word());
        KXRESULT res = KXOK;
        bool inPlace;
        switch (key) {
        case 'V':
            inPlace = ReadBlockVerticesInPlace(in, line, res);
            break;
        case 'N':
            inPlace = ReadBlockNormalInPlace(in, line, res);
            break;
        case 'C':
            inPlace = ReadBlockColorInPlace(in, line, res);
            break;
        default:  // the other lines read no word after the keyword
            inPlace = in.Rest();
            res = (inPlace ? ReadBlockLine(shl, key, nullptr, in.Count(), line) : KXOK);
            break;
        }
        if (inPlace) {
            return res;
        }
    }
    if (words.Split(line) != KXOK) {
        return Fail("Out of memory.", line);
    }
    return (words.GetN() == 0 ? KXOK : ReadBlockLine(shl, KeyLetter(words[0]), words.GetArray(), words.GetN(), line));
}

// The handles go straight to the block's list; an index that names no vertex is left out.
bool KxShellExtReader::ReadBlockVerticesInPlace(LineWords &in, const char line[], KXRESULT &res)
{
    long index[MaxWordInPlace];
    const char *word[MaxWordInPlace];
    long n = 0;
    while (in.Next()) {
        word[n] = in.Word();
        index[n++] = in.Integer();
    }
    if (in.WholeSplit()) {
        return false;
    }
    res = KXOK;
    const long nVertex = (long)entitySet.vtHdList.GetN();
    for (long i = 0; i < n; ++i) {
        if (0 <= index[i] && index[i] < nVertex) {
            var.plVtHd.AppendItem(entitySet.vtHdList[index[i]]);
        } else {
            GetVertexHandle(word[i], line);  // records the message
            res = KXERR;
        }
    }
    return true;
}

// A normal line has three numbers, or six of which the last three are the normal, as the
// writer puts them after a point of the polygon ("N 0 0 0 x y z"). The first three words
// are read only when there are no more than three.
bool KxShellExtReader::ReadBlockNormalInPlace(LineWords &in, const char line[], KXRESULT &res)
{
    const char *first[3];
    double last[3];
    while (in.Next()) {
        const long i = in.Count() - 2;  // words after the keyword
        if (i < 3) {
            first[i] = in.Word();
        } else if (i < 6) {
            last[i - 3] = in.Number();
        }
    }
    if (in.WholeSplit()) {
        return false;
    }
    const long n = in.Count();
    if (n < 4) {
        res = Fail("Insufficient arguments for polygon normal.", line);
    } else if (7 <= n) {
        res = SetBlockNormal(KxVec3(last[0], last[1], last[2]), line);
    } else {
        res = SetBlockNormal(KxVec3(KxSrfNumber(first[0]), KxSrfNumber(first[1]), KxSrfNumber(first[2])), line);
    }
    return true;
}

// Blocks mostly repeat the colour of the block before: a line as the last one read gives
// its colour again without reading its numbers.
bool KxShellExtReader::ReadBlockColorInPlace(LineWords &in, const char line[], KXRESULT &res)
{
    if (0 < colorLine.Strlen() && strcmp(line, colorLine.Txt()) == 0) {
        var.color = colorOfLine;
        res = KXOK;
        return true;
    }
    int value[4];
    while (in.Next()) {
        const long i = in.Count() - 2;
        if (i < 4) {
            value[i] = ClampToInt(in.Integer());
        }
    }
    if (in.WholeSplit()) {
        return false;
    }
    res = SetBlockColor(value, in.Count(), line);
    if (res == KXOK && colorLine.Set(line) == KXOK) {
        colorOfLine = var.color;
    } else {
        colorLine.Set(nullptr);
    }
    return true;
}

// n words, the keyword first; word is read only for lines of vertices, normals and colours.
KXRESULT KxShellExtReader::ReadBlockLine(KxShellExt &shl, char key, const char *const word[], long n, const char line[])
{
    switch (key) {
    case 'B':
        var.bright = 1;
        return KXOK;
    case 'C': {
        int value[4];
        for (long i = 1; i < n && i <= 4; ++i) {
            value[i - 1] = KxSrfIdent(word[i]);
        }
        return SetBlockColor(value, n, line);
    }
    case 'N': {
        if (n < 4) {
            return Fail("Insufficient arguments for polygon normal.", line);
        }
        const long first = (7 <= n ? 4 : 1);
        return SetBlockNormal(KxVec3(KxSrfNumber(word[first]), KxSrfNumber(word[first + 1]), KxSrfNumber(word[first + 2])), line);
    }
    case 'V':  // the handles go straight to the block's list
        return AppendVtHdArray(var.plVtHd, n - 1, word + 1, line);
    case 'E':
        return EndBlock(shl, line);
    default:
        return Fail("Unrecognized command (In polygon).", line);
    }
}

// value holds the line's first min(n - 1, 4) integers.
KXRESULT KxShellExtReader::SetBlockColor(const int value[], long n, const char line[])
{
    if (5 <= n) {
        var.color.SetIntRGBA(value[0], value[1], value[2], value[3]);
    } else if (4 == n) {
        var.color.SetIntRGB(value[0], value[1], value[2]);
    } else if (2 <= n) {
        var.color.Set15BitRGB(value[0]);
    } else {
        return Fail("Insufficient arguments for polygon color.", line);
    }
    return KXOK;
}

KXRESULT KxShellExtReader::SetBlockNormal(const KxVec3 &nom, const char line[])
{
    if (!std::isfinite(nom.x) || !std::isfinite(nom.y) || !std::isfinite(nom.z)) {
        return Fail("Polygon normal is not a finite number.", line);
    }
    var.normal = nom;
    return KXOK;
}

KXRESULT KxShellExtReader::EndBlock(KxShellExt &shl, const char line[])
{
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
