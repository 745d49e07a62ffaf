/*
 * Parses OBJ text one line at a time and adds to the mesh as it goes. A read is BeginReadObj, then
 * ReadObjOneLine for each line, then EndReadObj; ReadObj does this for a stream, and a caller with
 * its own loop can make the same calls. Between lines the reader keeps the handles of the vertices
 * read, which turn face numbers into mesh vertices, and the open face group with its polygons. The
 * split words of the current line are shared state as well, so ReadVertexList works only after the
 * split.
 */
#include "shellext/kxshellextobjreader.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "shell/kxshellreadsrfvariable.h"

namespace {

bool IsDigit(char c)
{
    return '0' <= c && c <= '9';
}

int ClampedInt(long value)
{
    // A plain cast could turn 4294967297 into 1 where long has 64 bits and so pick a wrong vertex;
    // clamped, it becomes 2147483647.
    return (int)(value < INT_MIN ? INT_MIN : (INT_MAX < value ? INT_MAX : value));
}

}  // namespace

KXRESULT KxShellExt::LoadObj(KxTextInputStream &in)
{
    KxShellExtObjReader reader;
    return reader.ReadObj(*this, in, KxShellExtObjReader::ReadOption());
}

KXRESULT KxShellExtObjReader::ReadObj(KxShellExt &shl, KxTextInputStream &in, const ReadOption &opt)
{
    BeginReadObj(opt);
    KXRESULT res = KXOK;
    KxString line;
    while (in.Gets(line) != nullptr) {
        if (ReadObjOneLine(shl, line) != KXOK) {
            res = KXERR;
        }
    }
    if (EndReadObj(shl) != KXOK) {
        res = KXERR;
    }
    return in.ReadFailed() == KXTRUE ? KXERR : res;  // a read error is no end of the file
}

void KxShellExtObjReader::BeginReadObj(const ReadOption &opt)
{
    option = opt;
    // With this list empty, number 1 means the first vertex of the new read, even if the mesh
    // already holds others.
    vtHdList.CleanUp();
    normalList.CleanUp();
    texCoordList.CleanUp();
    groupName.Set("");
    smoothingGroupName.Set("");
    groupPlHdList.CleanUp();
    // Polygons that come before the first "g" or "s" line therefore join no face group.
    groupOpen = KXFALSE;
}

void KxShellExtObjReader::DecodePlVtId(int &vtId, int &tcId, int &nomId, const char *word) const
{
    vtId = ClampedInt(KxSrfInteger(word));
    tcId = -1;
    nomId = -1;
    int nSlash = 0;
    for (const char *p = word; *p != 0; ++p) {
        if (*p != '/') {
            continue;
        }
        ++nSlash;
        // The digit test leaves an empty field at -1: "7/2/5" gives 7, 2, 5, while "7//5" gives 7,
        // -1, 5, as the first slash is followed by another. Slashes after the second are ignored.
        if (IsDigit(p[1]) && nSlash <= 2) {
            (nSlash == 1 ? tcId : nomId) = ClampedInt(KxSrfInteger(p + 1));
        }
    }
}

KXRESULT KxShellExtObjReader::ReadVertexList(KxArray<KxShellExt::VertexHandle, 16> &vtHd) const
{
    vtHd.Set(0, nullptr);
    for (long i = 1; i < (long)words.GetN(); ++i) {
        int vt, tc, nom;
        DecodePlVtId(vt, tc, nom, words[i]);
        // Number 1 is entry 0. Zero and negative numbers give an index below 0 and are refused, so
        // counting back from the latest vertex is not supported.
        const long idx = (long)vt - 1;
        if (idx < 0 || vtHdList.GetN() <= idx || vtHd.AppendItem(vtHdList[idx]) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

// KXERR when the group cannot be made.
KXRESULT KxShellExtObjReader::CloseGroup(KxShellExt &shl, const KxString &label)
{
    // The flag is left as it is, so the callers must set it after closing.
    if (groupOpen != KXTRUE) {
        return KXOK;
    }
    const KxShellExt::FaceGroupHandle fg = shl.AddFaceGroup((int)groupPlHdList.GetN(), groupPlHdList.GetArray());
    return (!fg.IsNull() && shl.SetFaceGroupLabel(fg, label.Txt()) == KXOK) ? KXOK : KXERR;
}

KXRESULT KxShellExtObjReader::ReadObjOneLine(KxShellExt &shl, const KxString &line)
{
    if (words.Split(line) != KXOK) {
        return KXERR;
    }
    const long n = (long)words.GetN();
    if (n == 0) {
        return KXOK;
    }
    const char *key = words[0];
    const auto real = [this](long i) { return KxSrfNumber(words[i]); };
    if (strcmp(key, "v") == 0 || strcmp(key, "vn") == 0) {
        if (n < 4) {
            return KXERR;
        }
        const KxVec3 v(real(1), real(2), real(3));
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return KXERR;
        }
        // For "v" this character is the terminating zero, so the test tells the two keys apart.
        if (key[1] == 'n') {
            return normalList.AppendItem(v);
        }
        const KxShellExt::VertexHandle vtHd = shl.AddVertex(v);
        return (!vtHd.IsNull() && vtHdList.AppendItem(vtHd) == KXOK) ? KXOK : KXERR;
    }
    if (strcmp(key, "vt") == 0) {
        if (n < 3) {
            return KXERR;
        }
        const KxVec2 tc(real(1), real(2));
        if (!std::isfinite(tc.x) || !std::isfinite(tc.y)) {
            return KXERR;
        }
        return texCoordList.AppendItem(tc);
    }
    if (strcmp(key, "f") == 0 || strcmp(key, "l") == 0 || strcmp(key, "L") == 0) {
        KxArray<KxShellExt::VertexHandle, 16> vtHd;
        // All numbers are resolved before the mesh is touched, so a bad one leaves no partial
        // polygon or edge.
        if (ReadVertexList(vtHd) != KXOK) {
            return KXERR;
        }
        if (key[0] == 'f') {
            const KxShellExt::PolygonHandle plHd = shl.AddPolygon((int)vtHd.GetN(), vtHd.GetArray());
            if (plHd.IsNull()) {
                return KXERR;
            }
            if (groupOpen == KXTRUE && groupPlHdList.AppendItem(plHd) != KXOK) {
                return KXERR;
            }
        } else if (shl.AddConstEdge((int)vtHd.GetN(), vtHd.GetArray(), KXFALSE).IsNull()) {
            return KXERR;
        }
        return KXOK;
    }
    const bool group = (strcmp(key, "g") == 0 && option.faceGroupFromGroup == KXTRUE);
    const bool smoothing = (strcmp(key, "s") == 0 && option.faceGroupFromSmoothingGroup == KXTRUE);
    if (group || smoothing) {
        // The label belongs to the group being closed, so it is built before the new name is
        // stored. After "g a" and "s 1", a line "g b" closes a group labelled "a1".
        KxString label(groupName);
        label.Append(smoothingGroupName);
        if (CloseGroup(shl, label) != KXOK) {
            return KXERR;
        }
        // A line without a name keeps the name in use.
        if (2 <= n) {
            (group ? groupName : smoothingGroupName) = words[1];
        }
        // CloseGroup reads this list, so it may be emptied only afterwards.
        groupPlHdList.CleanUp();
        groupOpen = KXTRUE;
    }
    // Keys not handled above, and "g" or "s" with their option off, are skipped without an error.
    return KXOK;
}

KXRESULT KxShellExtObjReader::EndReadObj(KxShellExt &shl)
{
    const KXRESULT res = CloseGroup(shl, groupName);
    // Cleared even on failure, so a second call adds no group.
    groupOpen = KXFALSE;
    return res;
}
