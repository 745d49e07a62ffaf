/*
 * Reads DXF text a line at a time and turns its 3DFACE entities into mesh polygons. ReadDxf runs
 * BeginReadDxf, then ReadDxfOneLine for each line, then EndReadDxf; a caller that feeds the lines
 * itself keeps that order. Between lines the reader remembers whether it is inside a face, the
 * pending group code and which of the twelve coordinates have arrived. A face is added when the
 * last of them arrives, or when the next 3DFACE cuts it short.
 */
#include "shellext/kxshellextdxfreader.h"

#include <climits>
#include <cmath>
#include <strings.h>

#include "base/kxprintf.h"
#include "shell/kxshellreadsrfvariable.h"

KXRESULT KxShellExtDxfReader::ReadDxf(KxShellExt &shl, KxTextInputStream &in, const char src[])
{
    BeginReadDxf(src);
    KXRESULT res = KXOK;
    KxString line;
    while (in.Gets(line) != nullptr) {
        // A failed line does not stop the read: later faces are still added, and the KXERR is kept
        // for the end.
        if (ReadDxfOneLine(shl, line) != KXOK) {
            res = KXERR;
        }
    }
    return (EndReadDxf() == KXOK ? res : KXERR);
}

void KxShellExtDxfReader::BeginReadDxf(const char src[])
{
    state = 0;
    StartFace();
    lineNumber = 0;
    source.Set(src);
}

void KxShellExtDxfReader::StartFace(void)
{
    groupCode = -1;
    for (KXBOOL &read : coordRead) {
        read = KXFALSE;
    }
}

KXRESULT KxShellExtDxfReader::Fail(const char *reason) const
{
    KxErrOut("KxShellExtDxfReader::ReadDxf()\n");
    KxErrOut("  %s (%s line %lld)\n", reason, source.Txt(), lineNumber);
    return KXERR;
}

// A face cut short by the next 3DFACE: a polygon of its complete corners when it has three.
KXRESULT KxShellExtDxfReader::CloseIncompleteFace(KxShellExt &shl)
{
    KxShell::VertexHandle vtHd[4];
    int n = 0;
    for (int c = 0; c < 4; ++c) {
        if (coordRead[3 * c] == KXTRUE && coordRead[3 * c + 1] == KXTRUE && coordRead[3 * c + 2] == KXTRUE) {
            vtHd[n++] = shl.AddVertex(corner[c]);
        }
    }
    if (n < 3) {
        for (int i = 0; i < n; ++i) {
            shl.DeleteVertex(vtHd[i]);
        }
        return Fail("3DFACE with fewer than three complete corners.");
    }
    shl.AddPolygon(n, vtHd);
    return KXOK;
}

KXRESULT KxShellExtDxfReader::ReadDxfOneLine(KxShellExt &shl, const KxString &line)
{
    ++lineNumber;
    line.Arguments(words, " \t", ",");
    if (words.GetN() == 0) {
        return KXOK;
    }
    const char *word = words[0].Txt();
    const bool face = (strcasecmp(word, "3DFACE") == 0);
    if (state == 0) {
        if (face) {
            state = 1;
            StartFace();
        }
        return KXOK;
    }
    if (face) {
        const KXRESULT res = CloseIncompleteFace(shl);
        StartFace();
        return res;
    }
    if (groupCode == -1) {
        const long code = KxSrfInteger(word);
        // A negative code must not be stored as it is, since -1 means that a code is due; it
        // becomes INT_MAX, which the range test below passes over.
        groupCode = (int)(code < 0 || INT_MAX < code ? INT_MAX : code);
        return KXOK;
    }
    const int code = groupCode;
    // Cleared before any return below, so that the next line is read as a code.
    groupCode = -1;
    if (code < 10 || 39 < code) {
        return KXOK;
    }
    const double value = KxSrfNumber(word);
    if (!std::isfinite(value)) {
        return Fail("3DFACE coordinate is not a finite number.");
    }
    // Tens give the axis and units the corner: 12 is x of corner 2, 31 is z of corner 1.
    const int axis = (code / 10 - 1) % 3, c = (code % 10) & 3;
    corner[c][axis] = value;
    coordRead[3 * c + axis] = KXTRUE;
    for (const KXBOOL read : coordRead) {
        if (read != KXTRUE) {
            return KXOK;
        }
    }
    KxShell::VertexHandle vtHd[4];
    for (int i = 0; i < 4; ++i) {
        vtHd[i] = shl.AddVertex(corner[i]);
    }
    shl.AddPolygon(4, vtHd);
    state = 0;
    return KXOK;
}

KXRESULT KxShellExtDxfReader::EndReadDxf(void)
{
    if (state == 1) {
        ++lineNumber;
        return Fail("The file ends inside a 3DFACE.");
    }
    return KXOK;
}
