#include <cmath>
#include <cstring>

#include "app/wzstdio.h"
#include "base/kxtolerance.h"
#include "os/kxfileio.h"
#include "os/kxpathrule.h"
#include "scenery/wzunit.h"
#include "vehicle/wzaircraftcarrierproperty.h"

// The carrier file: four name lines (deck mesh, arresting-wire zone mesh, catapult zone mesh,
// bridge model), then keyword lines of at most 16 words. Lines of any length; names UTF-8.

namespace {

enum { maxNumWord = 16, numNameLine = 4 };

const char *const nameLineWhat[numNameLine] = {"deck mesh", "arresting-wire zone mesh", "catapult zone mesh", "bridge model"};

// The folder part of a system-encoded path ("." when it has none).
KxString FolderOf(const char *path)
{
    const char *slash = strrchr(path, '/');
    KxString folder;
    if (slash == nullptr) {
        folder.Set(".");
    } else if (slash == path) {
        folder.Set("/");
    } else {
        folder.Set((long)(slash - path), path);
    }
    return folder;
}

KxString SystemText(const wchar_t *text)
{
    KxString out;
    KxUnicodeToSystemEncoding(out, text);
    return out;
}

bool AllFinite(const KxVec3 &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A deck or zone the flight model can stand on: every vertex a finite point.
bool AllVerticesFinite(const KxShell &shell)
{
    for (KxShell::VertexHandle vtHd : shell.AllVertex()) {
        KxVec3 pos;
        if (shell.GetVertexPosition(pos, vtHd) != KXOK || !AllFinite(pos)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A name line beside the carrier file's folder: KXOK with path the resolved file when it
// opens there and stays inside root (the data directory, real path); KXERR for an empty or
// absolute name, a file not found there and a name leaving root.
KXRESULT WzAircraftCarrierProperty::ResolveName(KxWString &path, const KxString &name, const KxWString &folder, const KxString &root)
{
    if (name.Strlen() == 0 || name[0] == '/') {
        return KXERR;
    }
    path.SetUTF8String(name.Txt());
    FindAircraftCarrierPropertyFile(path, folder.Txt());
    if (path.Txt()[0] != L'/') {
        return KXERR;
    }
    const KxString resolved = KxNormalizePath(SystemText(path.Txt()));
    if (!KxInsideDir(resolved, root)) {
        return KXERR;
    }
    KxSystemEncodingToUnicode(path, resolved);
    return KXOK;
}

// The candidate is baseDir and name joined by exactly one separator; it replaces name when
// it opens for reading.
void WzAircraftCarrierProperty::FindAircraftCarrierPropertyFile(KxWString &name, const wchar_t *baseDir)
{
    if (baseDir == nullptr) {
        return;
    }
    KxWString candidate(baseDir);
    const long n = candidate.Strlen();
    const wchar_t *rest = name.Txt();
    const bool dirEnds = n > 0 && (candidate[n - 1] == L'/' || candidate[n - 1] == L'\\');
    const bool nameBegins = rest[0] == L'/' || rest[0] == L'\\';
    if (dirEnds && nameBegins) {
        ++rest;
    } else if (!dirEnds && !nameBegins) {
        candidate.Append(L"/");
    }
    candidate.Append(rest);
    if (KxFileIO::CheckFileExist(candidate.Txt()) == KXTRUE) {
        name = candidate;
    }
}

KXRESULT WzAircraftCarrierProperty::LoadAircraftCarrier(const wchar_t *baseDir, const wchar_t *fileName)
{
    if (fileName == nullptr) {
        return KXERR;
    }
    const KxString sourceName = SystemText(fileName);
    FILE *fp = KxFileIO::Fopen(fileName, "r");
    if (fp == nullptr) {
        wzStderr.Printf("Cannot open the carrier file %s.\n", sourceName.Txt());
        return KXERR;
    }
    // A carrier file that lies below the data directory as named resolves its names from
    // there, so that a data folder linked into the program directory (as a build links the
    // sample data beside the program) keeps its meshes inside; otherwise the real paths decide.
    const bool hasBaseDir = baseDir != nullptr && baseDir[0] != 0;
    const KxString namedFolder = KxAbsolutePath(FolderOf(sourceName));
    const KxString namedDataDir = hasBaseDir ? KxAbsolutePath(SystemText(baseDir)) : namedFolder;
    const bool belowNamedDataDir = KxInsideDir(namedFolder, namedDataDir);
    const KxString folder = belowNamedDataDir ? namedFolder : KxRealDir(FolderOf(sourceName));
    const KxString dataDir = belowNamedDataDir ? namedDataDir : (hasBaseDir ? KxRealDir(SystemText(baseDir)) : folder);
    KxWString wideFolder, wideDataDir;
    KxSystemEncodingToUnicode(wideFolder, folder);
    KxSystemEncodingToUnicode(wideDataDir, dataDir);
    KXRESULT res;
    {
        KxTextFileInputStream in(fp);  // gone before the file closes: it gives back what it read ahead
        res = ReadCarrierFile(in, sourceName, wideFolder, wideDataDir);
    }
    fclose(fp);
    return res;
}

// Reads the name lines and the meshes they name, then the keyword lines. Names resolve
// beside the carrier file and must stay inside dataDir; an absolute name is refused.
KXRESULT WzAircraftCarrierProperty::ReadCarrierFile(KxTextInputStream &in, const char *sourceName, const KxWString &folder, const KxWString &dataDir)
{
    const KxString root = SystemText(dataDir);
    KxWString path[numNameLine];
    bool hasBridge = true;
    KxString line;
    long lineNumber = 0;
    for (int i = 0; i < numNameLine; ++i) {
        if (in.Gets(line) == nullptr) {
            wzStderr.Printf("%s line %ld: the %s name is missing.\n", sourceName, lineNumber + 1, nameLineWhat[i]);
            return KXERR;
        }
        ++lineNumber;
        line.DeleteTailSpace();
        const bool bridge = (i == numNameLine - 1);
        if (ResolveName(path[i], line, folder, root) == KXOK) {
            continue;
        }
        if (line.Strlen() == 0 || line[0] == '/') {
            wzStderr.Printf("%s line %ld: the %s needs a name relative to the carrier file's folder%s\n", sourceName, lineNumber, nameLineWhat[i],
                            bridge ? "; the ship has no bridge model." : ".");
        } else {
            wzStderr.Printf("%s line %ld: %s is not found inside the data directory %s%s\n", sourceName, lineNumber, line.Txt(), root.Txt(),
                            bridge ? "; the ship has no bridge model." : ".");
        }
        if (!bridge) {
            return KXERR;
        }
        hasBridge = false;
    }

    KxShell zone[2];
    for (int i = 0; i < 3; ++i) {
        KxShell &shell = (i == 0) ? deckShell : zone[i - 1];
        FILE *fp = KxFileIO::Fopen(path[i].Txt(), "r");
        const KXRESULT read = (fp != nullptr) ? shell.LoadSrf(fp) : KXERR;
        if (fp != nullptr) {
            fclose(fp);
        }
        if (read != KXOK) {
            wzStderr.Printf("%s line %d: cannot read the %s %s.\n", sourceName, i + 1, nameLineWhat[i], SystemText(path[i].Txt()).Txt());
            return KXERR;
        }
        if (!AllVerticesFinite(shell)) {
            wzStderr.Printf("%s line %d: the %s %s has a vertex that is not a finite number.\n", sourceName, i + 1, nameLineWhat[i],
                            SystemText(path[i].Txt()).Txt());
            return KXERR;
        }
    }
    if (PrepareDeckShell(sourceName) != KXOK) {
        wzStderr.Printf("%s line 1: the deck mesh has no polygon.\n", sourceName);
        return KXERR;
    }
    KxArray<KxVec3> outline[2];
    for (int i = 0; i < 2; ++i) {
        if (ConvertShellToArray(outline[i], zone[i]) != KXOK) {
            wzStderr.Printf("%s line %d: the %s must hold exactly one polygon.\n", sourceName, i + 2, nameLineWhat[i + 1]);
            return KXERR;
        }
    }
    SetArrester(outline[0]);
    SetCatapult(outline[1]);
    if (hasBridge && bridgeVisual.Load(path[3].Txt()) != KXOK) {
        wzStderr.Printf("%s line 4: cannot read the bridge model %s; the ship has none.\n", sourceName, SystemText(path[3].Txt()).Txt());
    }
    bridgeVisual.CacheTransformation();  // the bridge has no moving parts: its node placements are made once
    MakeBoundingBox();
    SetLocalILS(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 0.0);
    canBeViewpoint = KXTRUE;

    while (in.Gets(line) != nullptr) {
        ++lineNumber;
        if (ReadKeywordLine(line.Txt(), sourceName, lineNumber) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT WzAircraftCarrierProperty::ReadKeywordLine(const char *text, const char *sourceName, long lineNumber)
{
    KxString line(text);
    KxArray<KxString> words;
    line.Arguments(words, " \t", "");
    const long ac = words.GetN() < maxNumWord ? (long)words.GetN() : (long)maxNumWord;
    if (ac == 0) {
        return KXOK;
    }
    const char *key = words[0].Txt();
    if (strcmp(key, "REM") == 0) {
        return KXOK;
    }
    if (strcmp(key, "NOAUTOTAXI") == 0) {
        noAutoTaxi = KXTRUE;
        return KXOK;
    }
    if (strcmp(key, "ILS") == 0 && ac == 8) {
        KxVec3 pos;
        KxAtt3 att;
        double range;
        if (WzGetVec3(pos, 3, words.GetArray() + 1) == KXOK && WzGetAtt3(att, 3, words.GetArray() + 4) == KXOK && WzGetLength(range, words[7].Txt()) == KXOK &&
            AllFinite(pos) && std::isfinite(att.h()) && std::isfinite(att.p()) && std::isfinite(att.b()) && std::isfinite(range)) {
            SetLocalILS(pos, att, range);
            return KXOK;
        }
    } else if (strcmp(key, "VIEWPOINT") == 0 && ac == 2) {
        if (strcmp(words[1].Txt(), "TRUE") == 0 || strcmp(words[1].Txt(), "FALSE") == 0) {
            canBeViewpoint = strcmp(words[1].Txt(), "TRUE") == 0 ? KXTRUE : KXFALSE;
            return KXOK;
        }
    } else if (strcmp(key, "ARRESTINGWIRE") == 0 && ac == 7) {
        KxVec3 end[2];
        if (WzGetVec3(end[0], 3, words.GetArray() + 1) == KXOK && WzGetVec3(end[1], 3, words.GetArray() + 4) == KXOK && AllFinite(end[0]) &&
            AllFinite(end[1])) {
            arrestingWireEnd[0] = end[0];
            arrestingWireEnd[1] = end[1];
            hasArrestingWire = KXTRUE;
            return KXOK;
        }
    } else if (strcmp(key, "BRIDGEPOS") == 0 && ac == 4) {
        KxVec3 pos;
        if (WzGetVec3(pos, 3, words.GetArray() + 1) == KXOK && AllFinite(pos)) {
            bridgePos = pos;
            canBeViewpoint = KXTRUE;
            return KXOK;
        }
    }
    wzStderr.Printf("Error:%s\n", text);
    wzStderr.Printf("%s line %ld\n", sourceName, lineNumber);
    return KXERR;
}
