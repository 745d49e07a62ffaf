#include <string.h>

#include <cmath>

#include "base/kxexceptionhandler.h"
#include "base/kxprintf.h"
#include "shell/kxshell.h"
#include "shell/kxshellfilereader.h"
#include "shell/kxshellreadsrfvariable.h"

// ---- Exchange mesh files: ".msh", ".ms3", the Dat and the Tri forms ----

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

// A position read from words holds no NaN or infinity ("nan", "inf", "1e999").
bool IsFinite(const KxVec3 &pos)
{
    return std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z);
}

// The two files that number their nodes: ".msh" (elements "el2", comments from "#") and the
// Tri form (triangles "tri", no comments).
enum class NodeFileKind { msh, tri };

// Nodes by number for a node-numbering file. The table is sized by the file's "nofnod"
// line, and never beyond one entry per byte of the file: no file can define more nodes
// than that, so a larger count can only be damage.
class NodeTable {
public:
    // Replaces the table by n + 1 undefined entries; KXERR (with the messages) when the
    // count cannot be right for this file.
    KXRESULT Reset(const KxShellFileReader &reader, long n, const char *who)
    {
        const long long fileSize = reader.GetFileSize();
        if (n < 0 || n >= fileSize || node.Alloc(n + 1, KXFALSE) != KXOK) {
            KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, who);
            KxString reason;
            reason.Printf("  Node count %ld is out of range for this file.\n", n);
            reader.ErrOut(who, reason.Txt());
            node.CleanUp();
            present = false;
            return KXERR;
        }
        for (VtHd &vtHd : node) {
            vtHd = VtHd();
        }
        present = true;
        return KXOK;
    }
    bool IsPresent(void) const { return present; }
    bool Contains(long i) const { return present && 0 <= i && i < (long)node.GetN(); }
    void Define(long i, VtHd vtHd) { node[i] = vtHd; }
    // The node's vertex; null when the number lies outside the table or is not defined.
    VtHd Find(long i) const { return Contains(i) ? node[i] : VtHd(); }

private:
    KxArray<VtHd> node;
    bool present = false;
};

// "nod i x y z": defines node i as a new vertex.
KXRESULT ReadNode(KxShell &shell, const KxShellFileReader &reader, NodeTable &table, const char *who)
{
    if (!table.IsPresent()) {
        reader.ErrOut("KxShell::LoadTri()", "  nofnod didn't come before nod\n");
        return KXERR;
    }
    if (reader.GetNumWord() < 5) {
        reader.ErrOut(who, "  A node needs its number and three coordinates.\n");
        return KXERR;
    }
    const long i = KxSrfInteger(reader.GetWord(1));
    if (!table.Contains(i)) {
        KxString reason;
        reason.Printf("  Node %ld is outside the node table.\n", i);
        reader.ErrOut(who, reason.Txt());
        return KXERR;
    }
    const KxVec3 pos(KxSrfNumber(reader.GetWord(2)), KxSrfNumber(reader.GetWord(3)), KxSrfNumber(reader.GetWord(4)));
    if (!IsFinite(pos)) {
        reader.ErrOut(who, "  A node coordinate is not a finite number.\n");
        return KXERR;
    }
    const VtHd vtHd = shell.AddVertexH(pos);
    if (vtHd.IsNull()) {
        return KXERR;
    }
    table.Define(i, vtHd);
    return KXOK;
}

// Vertices of the nodes named by words first .. first + n - 1; false when one is undefined.
bool FindNodes(VtHd vtHd[], const KxShellFileReader &reader, const NodeTable &table, int first, int n)
{
    for (int i = 0; i < n; ++i) {
        vtHd[i] = table.Find(KxSrfInteger(reader.GetWord(first + i)));
        if (vtHd[i].IsNull()) {
            return false;
        }
    }
    return true;
}

// "el2 e k a b c [d]": a triangle or quadrilateral. One that names an undefined node, or a
// number outside the table, is passed over without a message and the reading goes on.
KXRESULT ReadElement(KxShell &shell, const KxShellFileReader &reader, const NodeTable &table)
{
    const long k = (3 <= reader.GetNumWord() ? KxSrfInteger(reader.GetWord(2)) : 0);
    if ((k != 3 && k != 4) || reader.GetNumWord() < 3 + k) {
        reader.ErrOut("KxShell::LoadMsh()", "  Load Error\n", "  Refered to undefined node or non-tri&non-quad element\n");
        return KXERR;
    }
    VtHd vtHd[4];
    if (FindNodes(vtHd, reader, table, 3, (int)k) && shell.AddPolygonH((int)k, vtHd).IsNull()) {
        return KXERR;  // the element could not be stored
    }
    return KXOK;
}

// "tri t a b c": a triangle, every node of which must be defined.
KXRESULT ReadTriangle(KxShell &shell, const KxShellFileReader &reader, const NodeTable &table)
{
    VtHd vtHd[3];
    if (reader.GetNumWord() < 5 || !FindNodes(vtHd, reader, table, 2, 3)) {
        reader.ErrOut("KxShell::LoadTri()", "  Nodes must be defined before triangles.\n");
        return KXERR;
    }
    return shell.AddPolygonH(3, vtHd).IsNull() ? KXERR : KXOK;
}

// Reads a node-numbering file into the shell. The element counts ("nofel2", "noftri") have
// no use: every element is read as it comes, so they are passed over with other keywords.
KXRESULT ReadNodeFile(KxShell &shell, const char *fn, NodeFileKind kind)
{
    KxShellFileReader reader(fn);
    if (reader.IsOpen() != KXTRUE) {
        return KXERR;
    }
    const char *const who = (NodeFileKind::msh == kind ? "KxShell::MergeMsh()" : "KxShell::LoadTri()");
    const char *const element = (NodeFileKind::msh == kind ? "el2" : "tri");
    NodeTable table;
    while (reader.ReadLine(NodeFileKind::msh == kind ? KXTRUE : KXFALSE) == KXTRUE) {
        const char *keyword = reader.GetWord(0);
        KXRESULT res = KXOK;
        if (strcmp(keyword, "nofnod") == 0) {
            if (reader.GetNumWord() < 2) {
                reader.ErrOut(who, "  nofnod needs the number of nodes.\n");
                return KXERR;
            }
            res = table.Reset(reader, KxSrfInteger(reader.GetWord(1)), who);
        } else if (strcmp(keyword, "nod") == 0) {
            res = ReadNode(shell, reader, table, who);
        } else if (strcmp(keyword, element) == 0) {
            res = (NodeFileKind::msh == kind ? ReadElement(shell, reader, table) : ReadTriangle(shell, reader, table));
        }
        if (res != KXOK) {
            return KXERR;
        }
    }
    return reader.CheckEnd(who);
}

// The two files that list vertices and refer to them by 0-based position: ".ms3" (triangles
// "D" and quadrilaterals "Q") and the Dat form (polygons "F").
enum class VertexFileKind { ms3, dat };

// Makes a blue polygon of the listed vertices named by the words from 1 on (n of them).
KXRESULT ReadFace(KxShell &shell, const KxShellFileReader &reader, const KxArray<VtHd> &vtHdList, int n, const char *who)
{
    KxArray<VtHd, 16> vtHd;
    if (vtHd.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        const long index = KxSrfInteger(reader.GetWord(1 + i));
        if (index < 0 || index >= (long)vtHdList.GetN()) {
            KxString reason;
            reason.Printf("  Vertex %ld referred from a polygon doesn't exist.\n", index);
            reader.ErrOut(who, reason.Txt());
            return KXERR;
        }
        vtHd[i] = vtHdList[index];
    }
    const PlHd plHd = shell.AddPolygonH(n, vtHd.GetArray());
    if (plHd.IsNull()) {
        return KXERR;
    }
    return shell.SetColorOfPolygon(plHd, KxBlue());
}

KXRESULT ReadVertexFile(KxShell &shell, const char *fn, VertexFileKind kind)
{
    KxShellFileReader reader(fn);
    if (reader.IsOpen() != KXTRUE) {
        return KXERR;
    }
    const char *const who = (VertexFileKind::ms3 == kind ? "KxShell::MergeMs3()" : "KxShell::MergeDat()");
    KxArray<VtHd> vtHdList;  // the vertices of this file, in the order of their lines
    while (reader.ReadLine(KXFALSE) == KXTRUE) {
        const char key = reader.GetKeyLetter();
        const int nWord = reader.GetNumWord();
        int nIndex = 0;  // vertices of the face on this line; 0 for a line that makes none
        if (key == 'V') {
            if (nWord < 4) {
                reader.ErrOut(who, "  A vertex needs three coordinates.\n");
                return KXERR;
            }
            const KxVec3 pos(KxSrfNumber(reader.GetWord(1)), KxSrfNumber(reader.GetWord(2)), KxSrfNumber(reader.GetWord(3)));
            if (!IsFinite(pos)) {
                reader.ErrOut(who, "  A vertex coordinate is not a finite number.\n");
                return KXERR;
            }
            const VtHd vtHd = shell.AddVertexH(pos);
            if (vtHd.IsNull() || vtHdList.AppendItem(vtHd) != KXOK) {
                return KXERR;
            }
        } else if (VertexFileKind::ms3 == kind && key == 'D') {
            nIndex = 3;
        } else if (VertexFileKind::ms3 == kind && key == 'Q') {
            nIndex = 4;
        } else if (VertexFileKind::dat == kind && key == 'F') {
            nIndex = (3 <= nWord - 1 ? nWord - 1 : 3);
        }
        if (0 < nIndex) {
            if (nWord < 1 + nIndex) {
                KxString reason;
                reason.Printf("  The face needs %s%d vertex indices.\n", (VertexFileKind::dat == kind ? "at least " : ""), nIndex);
                reader.ErrOut(who, reason.Txt());
                return KXERR;
            }
            if (ReadFace(shell, reader, vtHdList, nIndex, who) != KXOK) {
                return KXERR;
            }
        }
    }
    return reader.CheckEnd(who);
}

// The 0-based positions of a polygon's vertices among the live vertices (after Encache). A
// polygon one of whose vertices is not live has no such position and cannot be written.
bool GetWritableLoop(const KxShell &shell, PlHd plHd, KxArray<int, 16> &vtId)
{
    const int n = shell.GetPolygonNumVertex(plHd);
    if (n < 0 || vtId.Alloc(n, KXFALSE) != KXOK) {
        return false;
    }
    const VtHd *loop = shell.GetVertexListOfPolygon(plHd);
    for (int i = 0; i < n; ++i) {
        vtId[i] = shell.GetVertexIdFromHandle(loop[i]);
        if (vtId[i] < 0) {
            return false;
        }
    }
    return true;
}

// Every live vertex in ascending handle order, its position seen through the matrix: ".msh"
// node lines numbered from 1, or ".ms3" vertex lines.
KXRESULT WriteVertexLines(const KxShell &shell, KxTextOutputStream &out, bool numbered)
{
    KXRESULT res = KXOK;
    long long number = 0;
    for (VtHd vtHd : shell.AllVertex()) {
        KxVec3 pos;
        shell.GetVertexPosition(pos, vtHd);
        ++number;
        const KXRESULT written =
            (numbered ? out.Printf("nod %lld %lf %lf %lf\n", number, pos.x, pos.y, pos.z) : out.Printf("V %lf %lf %lf\n", pos.x, pos.y, pos.z));
        res = (written == KXOK ? res : KXERR);
    }
    return res;
}

}  // namespace

KXRESULT KxShell::MergeMsh(const char *fn)
{
    return ReadNodeFile(*this, fn, NodeFileKind::msh);
}

KXRESULT KxShell::LoadMsh(const char *fn)
{
    CleanUp();
    return MergeMsh(fn);
}

KXRESULT KxShell::LoadTri(const char *fn)
{
    return ReadNodeFile(*this, fn, NodeFileKind::tri);
}

KXRESULT KxShell::MergeMs3(const char *fn)
{
    return ReadVertexFile(*this, fn, VertexFileKind::ms3);
}

KXRESULT KxShell::LoadMs3(const char *fn)
{
    CleanUp();
    return MergeMs3(fn);
}

KXRESULT KxShell::MergeDat(const char *fn)
{
    return ReadVertexFile(*this, fn, VertexFileKind::dat);
}

KXRESULT KxShell::LoadDat(const char *fn)
{
    CleanUp();
    return MergeDat(fn);
}

KXRESULT KxShell::SaveMsh(int &nSkipped, const char *fn) const
{
    Encache();
    nSkipped = 0;
    return KxWriteShellTextFile(fn, [&](KxTextOutputStream &out) {
        KXRESULT res = (out.Printf("nofnod %lld\n", GetNumVertex()) == KXOK ? KXOK : KXERR);
        res = (WriteVertexLines(*this, out, true) == KXOK ? res : KXERR);
        KxArray<int, 16> vtId;
        long long nElement = 0;
        for (PlHd plHd : AllPolygon()) {
            const int n = GetPolygonNumVertex(plHd);
            if ((n == 3 || n == 4) && GetWritableLoop(*this, plHd, vtId)) {
                ++nElement;
            } else {
                ++nSkipped;
            }
        }
        res = (out.Printf("nofel2 %lld\n", nElement) == KXOK ? res : KXERR);
        long long number = 0;
        for (PlHd plHd : AllPolygon()) {
            const int n = GetPolygonNumVertex(plHd);
            if ((n != 3 && n != 4) || !GetWritableLoop(*this, plHd, vtId)) {
                continue;
            }
            ++number;
            res = (out.Printf("el2 %lld %d", number, n) == KXOK ? res : KXERR);
            for (int id : vtId) {
                res = (out.Printf(" %d", id + 1) == KXOK ? res : KXERR);
            }
            res = (out.Puts("\n") == KXOK ? res : KXERR);
        }
        return res;
    });
}

KXRESULT KxShell::SaveMs3(int &nSkipped, const char *fn) const
{
    Encache();
    nSkipped = 0;
    return KxWriteShellTextFile(fn, [&](KxTextOutputStream &out) {
        KXRESULT res = WriteVertexLines(*this, out, false);
        KxArray<int, 16> vtId;
        for (PlHd plHd : AllPolygon()) {
            const int n = GetPolygonNumVertex(plHd);
            if ((n != 3 && n != 4) || !GetWritableLoop(*this, plHd, vtId)) {
                ++nSkipped;
                continue;
            }
            const KXRESULT written =
                (n == 3 ? out.Printf("D %d %d %d\n", vtId[0], vtId[1], vtId[2]) : out.Printf("Q %d %d %d %d\n", vtId[0], vtId[1], vtId[2], vtId[3]));
            res = (written == KXOK ? res : KXERR);
        }
        return res;
    });
}
