/*
 * Picks a reader or writer by the end of a file name and hands it the mesh. Text loads of a
 * KxShellExt meet in KxShellExtReadTextFile, which opens the file, may empty the mesh, wraps the
 * handle in a line stream, runs the parser for the kind and then asks the stream whether it broke
 * off. SRF and OBJ are fed line by line here, while the OFF and DXF readers take the whole stream.
 * Saving passes a lambda that holds the mesh to a helper that supplies the open output. For the
 * edit mesh only the choice is made here, as it has loaders of its own.
 */
#include "shellext/kxshellextfilekind.h"

#include <stdio.h>
#include <string.h>

#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "os/kxfileio.h"
#include "shell/kxshellfilereader.h"
#include "shellext/kxshellextdxfreader.h"
#include "shellext/kxshellextfmtownswriter.h"
#include "shellext/kxshellextobjreader.h"
#include "shellext/kxshellextobjwriter.h"
#include "shellext/kxshellextoffreader.h"
#include "shellext/kxshellextoffwriter.h"
#include "shellext/kxshellextreader.h"
#include "shellext/kxshellextwriter.h"

namespace {

// The extension of a name: from its last "." to the end, "" without one.
const char *Extension(const char fn[])
{
    // The search covers the path too, so "v1.2/mesh" gives ".2/mesh", which matches no kind. A
    // null name is caught first because strrchr must not be given null.
    const char *dot = (fn != nullptr ? strrchr(fn, '.') : nullptr);
    return (dot != nullptr ? dot : "");
}

bool Is(const char *extension, const char *kind)
{
    return KxString::STRCMP(extension, kind) == 0;
}

// Hands every line of the stream to readOne, counting lines; the number of the last line
// that failed goes to lastFailed (0: none).
template <class ReadOne>
KXRESULT ReadLines(KxTextInputStream &in, long &lastFailed, ReadOne readOne)
{
    KXRESULT res = KXOK;
    KxString line;
    lastFailed = 0;
    for (long number = 1; in.Gets(line) != nullptr; ++number) {
        if (readOne(line) != KXOK) {
            res = KXERR;
            lastFailed = number;
        }
    }
    return res;
}

void ReportLine(const char who[], const char reason[], const char fn[], long line)
{
    KxErrOut("%s\n", who);
    KxErrOut("  %s\n", reason);
    KxErrOut("  (%s line %ld)\n", fn, line);
}

// The lines are read where they lie in the stream's block.
KXRESULT ReadSrfLines(KxShellExt &shl, KxTextFileInputStream &in, const char fn[], const char who[])
{
    KxShellExtReader reader;
    reader.StartMergeSrf(shl);
    KXRESULT res = KXOK;
    long lastFailed = 0, length;
    // NextLine sets length together with the pointer, and both go to the reader, so neither may be
    // used after the next call.
    for (long number = 1; const char *line = in.NextLine(length); ++number) {
        if (reader.ReadSrfOneLine(shl, line, length) != KXOK) {
            res = KXERR;
            lastFailed = number;
        }
    }
    // The merge begun before the first line is ended here even when lines failed, so the early
    // exit is left out of the loop on purpose of pairing the two calls.
    reader.EndMergeSrf();
    if (res != KXOK) {
        ReportLine(who, reader.GetLastErrorMessage(), fn, lastFailed);
    }
    return res;
}

KXRESULT ReadObjLines(KxShellExt &shl, KxTextInputStream &in, const char fn[], const char who[])
{
    KxShellExtObjReader reader;
    KxShellExtObjReader::ReadOption option;
    option.faceGroupFromSmoothingGroup = KXTRUE;
    option.faceGroupFromGroup = KXTRUE;
    reader.BeginReadObj(option);
    long lastFailed;
    const KXRESULT res = ReadLines(in, lastFailed, [&](const KxString &line) { return reader.ReadObjOneLine(shl, line); });
    if (res != KXOK) {
        ReportLine(who, "The line could not be read as OBJ.", fn, lastFailed);
    }
    // This must run even after failed lines: a face group is closed by the next "g" or "s" line,
    // and the last one has none. Both messages can appear for one file, one for a line and one for
    // the group.
    if (reader.EndReadObj(shl) != KXOK) {
        KxErrOut("%s\n  The last face group could not be made.\n  (%s)\n", who, fn);
        return KXERR;
    }
    return res;
}

// Opens fn for writing in the mode, writes, closes; KXERR when any of the three failed.
template <class Write>
KXRESULT WriteBinaryFile(const char fn[], Write write)
{
    // Binary mode keeps each byte as it is; in text mode some platforms would turn a byte of value
    // 10 into two.
    KxFileIO::File file(fn, "wb");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    KXRESULT res = write(file.Fp());
    // The stream's error flag also catches a failed write that the callback did not report.
    if (ferror(file.Fp()) != 0) {
        res = KXERR;
    }
    // Closing can still push out buffered bytes, so a full disk may show only now. A good close
    // does not hide an earlier failure, since res is returned then.
    return (file.Fclose() == KXOK ? res : KXERR);
}

}  // namespace

KXRESULT KxShellExtReadTextFile(KxShellExt &shl, const char fn[], KxShellExtTextKind kind, KXBOOL emptyFirst, const char who[])
{
    KxFileIO::File file(fn, "r");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    if (emptyFirst == KXTRUE) {
        shl.CleanUp();
    }
    KxTextFileInputStream in(file.Fp());
    // Starting from KXERR makes a kind value outside the four cases a failure, not an empty
    // success.
    KXRESULT res = KXERR;
    switch (kind) {
    case KxShellExtTextKind::srf:
        res = ReadSrfLines(shl, in, fn, who);
        break;
    case KxShellExtTextKind::obj:
        res = ReadObjLines(shl, in, fn, who);
        break;
    case KxShellExtTextKind::off:
        res = KxShellExtOffReader().ReadOff(shl, in, fn);
        break;
    case KxShellExtTextKind::dxf:
        res = KxShellExtDxfReader().ReadDxf(shl, in, fn);
        break;
    }
    // A read error ends the stream's lines just as the end of the file does, so a parser may
    // return KXOK for half a file. The check therefore has to follow the parsing.
    if (in.ReadFailed() == KXTRUE) {
        KxErrOut("%s\n", who);
        KxErrOut("  The file could not be read to its end.\n");
        KxErrOut("  (%s)\n", fn);
        res = KXERR;
    }
    return res;
}

KXRESULT KxShellExt_LoadGeneral(KxShellExt &shl, const char fn[])
{
    const char *const who = "KxShellExt_LoadGeneral()";
    const char *ext = Extension(fn);
    if (Is(ext, ".srf")) {
        return KxShellExtReadTextFile(shl, fn, KxShellExtTextKind::srf, KXTRUE, who);
    }
    if (Is(ext, ".stl")) {
        return shl.LoadStl(fn);
    }
    if (Is(ext, ".off")) {
        return KxShellExtReadTextFile(shl, fn, KxShellExtTextKind::off, KXTRUE, who);
    }
    if (Is(ext, ".obj")) {
        return KxShellExtReadTextFile(shl, fn, KxShellExtTextKind::obj, KXTRUE, who);
    }
    // DXF ends here as well, although KxShellExtReadTextFile can read it when called directly with
    // that kind.
    return KXERR;
}

KXRESULT KxShellExt_SaveGeneral(const char fn[], const KxShellExt &shl)
{
    const char *ext = Extension(fn);
    if (Is(ext, ".srf")) {
        return KxShellExtWriter().SaveSrf(fn, shl);
    }
    if (Is(ext, ".stl")) {
        return shl.SaveBinStl(fn, nullptr);
    }
    if (Is(ext, ".off")) {
        return KxWriteShellTextFile(fn, [&](KxTextOutputStream &out) { return KxShellExtOffWriter().WriteOff(out, shl); });
    }
    if (Is(ext, ".obj")) {
        return KxWriteShellTextFile(fn, [&](KxTextOutputStream &out) { return KxShellExtObjWriter().WriteObj(out, shl, KxShellExtObjWriter::WriteOption()); });
    }
    if (Is(ext, ".t3d")) {
        // The T3D writer needs a FILE and raw bytes, so it takes the binary helper, while OFF and
        // OBJ go through a text stream.
        return WriteBinaryFile(fn, [&](FILE *fp) { return KxShellExtFMTOWNSWriter().WriteFMTOWNST3D(fp, shl, KxShellExtFMTOWNSWriter::WriteOption()); });
    }
    return KXERR;
}

KXRESULT KxShellExtEdit_LoadGeneral(KxShellExtEdit &shl, const char fn[])
{
    const char *ext = Extension(fn);
    if (Is(ext, ".srf")) {
        return shl.LoadSrf(fn);
    }
    if (Is(ext, ".stl")) {
        return shl.LoadStl(fn);
    }
    if (Is(ext, ".off")) {
        return shl.LoadOff(fn);
    }
    if (Is(ext, ".dxf")) {
        return shl.LoadDxf(fn);
    }
    if (Is(ext, ".obj")) {
        return shl.LoadObj(fn);
    }
    return KXERR;
}
