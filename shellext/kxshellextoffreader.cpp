/*
 * Reads OFF text into a mesh with a small state machine that moves from header to counts,
 * vertices, faces and done. ReadOff resets the state, feeds each line to ReadOffOneLine and lets
 * EndReadOff judge whether the text was complete; a caller that supplies lines itself must keep
 * that order. Handles of added vertices are kept in reading order, so a face's vertex number is an
 * index into them.
 */
#include "shellext/kxshellextoffreader.h"

#include <cmath>
#include <cstring>

#include "base/kxprintf.h"
#include "shell/kxshellreadsrfvariable.h"

KXRESULT KxShellExtOffReader::ReadOff(KxShellExt &shl, KxTextInputStream &in, const char src[])
{
    BeginReadOff(src);
    KXRESULT res = KXOK;
    KxString line;
    while (in.Gets(line) != nullptr) {
        // A failed line does not stop the read: later lines still add what they can, and res
        // remembers the error.
        if (ReadOffOneLine(shl, line) != KXOK) {
            res = KXERR;
        }
    }
    return (EndReadOff() == KXOK ? res : KXERR);
}

void KxShellExtOffReader::BeginReadOff(const char src[])
{
    state = 0;
    nVertex = nPolygon = nVertexRead = nPolygonRead = 0;
    lineNumber = 0;
    source.Set(src);
    vtHdList.CleanUp();
}

KXRESULT KxShellExtOffReader::Fail(const char *reason) const
{
    KxErrOut("KxShellExtOffReader::ReadOff()\n");
    KxErrOut("  %s (%s line %lld)\n", reason, source.Txt(), lineNumber);
    return KXERR;
}

KXRESULT KxShellExtOffReader::ReadOffOneLine(KxShellExt &shl, const KxString &line)
{
    ++lineNumber;
    if (state == 0) {
        if (strncmp(line.Txt(), "OFF", 3) == 0) {
            state = 1;
        }
        return KXOK;
    }
    if (state == 4) {
        return KXOK;
    }
    line.Arguments(words, " \t", ",");
    const long n = (long)words.GetN();
    if (state == 1) {
        if (2 <= n) {
            nVertex = KxSrfInteger(words[0].Txt());
            nPolygon = KxSrfInteger(words[1].Txt());
            // A count of zero skips its state, so 0 vertices and 0 faces lead straight to 4, where
            // further lines are ignored.
            state = (0 < nVertex ? 2 : (0 < nPolygon ? 3 : 4));
        }
        return KXOK;
    }
    if (state == 2) {
        if (n < 3) {
            return KXOK;
        }
        const KxVec3 pos(KxSrfNumber(words[0].Txt()), KxSrfNumber(words[1].Txt()), KxSrfNumber(words[2].Txt()));
        if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) {
            return Fail("Vertex coordinate is not a finite number.");
        }
        vtHdList.AppendItem(shl.AddVertex(pos));
        if (nVertex <= ++nVertexRead) {
            state = (0 < nPolygon ? 3 : 4);
        }
        return KXOK;
    }
    if (n == 0) {
        return KXOK;
    }
    const long count = KxSrfInteger(words[0].Txt());
    KxArray<KxShellExt::VertexHandle, 16> loop;
    KXRESULT res = KXOK;
    // Words beyond the announced count are ignored, so "3 0 1 2 255" gives the loop 0, 1, 2.
    for (long i = 1; i < n && i <= count; ++i) {
        const long idx = KxSrfInteger(words[i].Txt());
        if (idx < 0 || vtHdList.GetN() <= idx) {
            res = Fail("Face refers to a vertex that is not defined.");
        } else {
            loop.AppendItem(vtHdList[idx]);
        }
    }
    if (3 <= loop.GetN()) {
        shl.AddPolygon((int)loop.GetN(), loop.GetArray());
        if (nPolygon <= ++nPolygonRead) {
            state = 4;
        }
    }
    return res;
}

KXRESULT KxShellExtOffReader::EndReadOff(void)
{
    if (1 <= state && state <= 3) {
        // Moves the message to the line after the last one read, where the missing data would
        // begin.
        ++lineNumber;
        return Fail("The file ends before the vertices and faces its header announces.");
    }
    return KXOK;
}
