/*
 * Loads and saves a picture as text, keeping its place between lines in members of the drawing.
 * Each loader runs BeginLoadPc2, then LoadPc2OneLine for the lines in file order, then EndLoadPc2,
 * which derives what needs the whole picture. pc2State says where the reader stands: 0 between
 * elements, 1 inside the element pc2Element points to, 2 after ENDPICT. SavePc2 writes the same
 * words back, with coordinates rounded.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "base/kxtolerance.h"
#include "geometry/kxpolygonshape.h"
#include "scenery/kx2ddrawing.h"
#include "scenery/kxtextfile.h"
#include "shell/kxshellfilereader.h"

// The picture file: "Pict2", then per element its kind word, DST, COL, CL2, VER, TXL, TXC,
// SPEC and ENDO, and ENDPICT at the end. Unknown words, words out of place and lines after
// ENDPICT are ignored; a VER or TXC line whose coordinates are not finite numbers is refused
// with a message naming the file and the line, so that no box or lattice meets such a point.

KxKeyWordList Kx2DDrawing::state0KeyWordList;
// Both lists are static, so all drawings share them; the first BeginLoadPc2 fills them.
KxKeyWordList Kx2DDrawing::state1KeyWordList;

namespace {

// A word's id is its place here. The nine kinds must stay in OBJTYPE order, because the reader
// casts id - 1 to the type: QDR has id 8 and makes type 7, which kindWord[7] writes as QDR again.
const char *const state0KeyWordSource[] = {"PICT2", "PST", "PLL", "LSQ", "PLG", "APL", "GQS", "QST", "QDR", "TRI", "ENDPICT", nullptr};
// The order must match the S1 enum below.
const char *const state1KeyWordSource[] = {"PICT2", "DST", "COL", "CL2", "VER", "ENDO", "TXL", "TXC", "SPEC", nullptr};
const char *const kindWord[] = {"PST", "PLL", "LSQ", "PLG", "APL", "GQS", "QST", "QDR", "TRI"};

enum { S0_PICT2 = 0, S0_ENDPICT = 10 };
enum { S1_PICT2 = 0, S1_DST, S1_COL, S1_CL2, S1_VER, S1_ENDO, S1_TXL, S1_TXC, S1_SPEC };

// a-z to A-Z; every byte above 127 is an ordinary character of a UTF-8 text.
void UpperAscii(KxString &w)
{
    for (long i = 0; i < w.Strlen(); ++i) {
        const char c = w[i];
        if ('a' <= c && c <= 'z') {
            w.Set(i, (char)(c - 'a' + 'A'));
        }
    }
}

// Only the word at the start of a line is put in capitals, so this argument arrives as written.
// Other spellings, such as "tRUE" or "1", give the third value 2.
KXBOOL WordToBool(const char *w)
{
    if (0 == strcmp(w, "TRUE") || 0 == strcmp(w, "true") || 0 == strcmp(w, "True")) {
        return KXTRUE;
    }
    if (0 == strcmp(w, "FALSE") || 0 == strcmp(w, "false") || 0 == strcmp(w, "False")) {
        return KXFALSE;
    }
    return (KXBOOL)2;
}

// The point of a VER or TXC line; false when a coordinate is not a finite number.
bool ReadFinitePoint(KxVec2 &p, const char *x, const char *y)
{
    // atof reads empty or non-numeric text as 0, so "VER 5" gives the point (5, 0); words such as
    // "nan" and "inf" are what the test below turns away.
    p.Set(atof(x), atof(y));
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

KXRESULT Kx2DDrawing::BeginLoadPc2(const char *fileName)
{
    pc2FileName.Set(fileName);
    pc2LineNumber = 0;
    if (state0KeyWordList.GetN() == 0) {
        state0KeyWordList.MakeList(state0KeyWordSource);
    }
    if (state1KeyWordList.GetN() == 0) {
        state1KeyWordList.MakeList(state1KeyWordSource);
    }
    pc2State = 0;
    pc2Element = nullptr;
    Changed();
    return KXOK;
}

KXRESULT Kx2DDrawing::LoadPc2OneLine(const char *line)
{
    // Counted before blank lines are dropped, so that the number in a message is the line's place
    // in the file.
    ++pc2LineNumber;
    KxString copy(line);
    KxArray<KxString, 16> av;
    copy.Arguments(av, " \t", ",");
    if (av.GetN() == 0) {
        return KXOK;
    }
    // Taken before the padding below, which would otherwise hide that a SPEC line has no argument.
    const long nArg = (long)av.GetN() - 1;
    while (av.GetN() < 4) {
        av.AppendItem(KxString(""));  // missing arguments read as empty text
    }
    UpperAscii(av[0]);
    if (0 == strcmp(av[0], "PICT2")) {
        return KXOK;
    }
    if (0 == pc2State) {
        const int id = state0KeyWordList.GetId(av[0]);
        if (S0_ENDPICT == id) {
            pc2State = 2;
        } else if (S0_PICT2 < id && id < S0_ENDPICT) {
            // If no element can be made, the state stays 0 and the lines that belong to it match
            // no kind word, so they are passed over.
            ElemItem *item = CreateElement((Kx2DDrawingElement::OBJTYPE)(id - 1));
            if (item != nullptr) {
                pc2Element = item;
                pc2State = 1;
            }
        }
        return KXOK;
    }
    // Lines after ENDPICT end here, in state 2.
    if (1 != pc2State || pc2Element == nullptr) {
        return KXOK;
    }
    Kx2DDrawingElement &e = pc2Element->value;
    KxVec2 p;
    // Kind words are not in this list. Without an ENDO, a following PLG line is ignored and its
    // VER lines join the element still open.
    switch (state1KeyWordList.GetId(av[0])) {
    case S1_DST:
        e.visibleDist = atof(av[1]);
        break;
    case S1_COL:
        e.color.SetIntRGB(atoi(av[1]), atoi(av[2]), atoi(av[3]));
        break;
    case S1_CL2:
        e.secondColor.SetIntRGB(atoi(av[1]), atoi(av[2]), atoi(av[3]));
        break;
    case S1_VER:
        if (!ReadFinitePoint(p, av[1], av[2])) {
            return RefuseNonFiniteLine(line);
        }
        e.pointList.AppendItem(p);
        break;
    case S1_ENDO:
        // Convexity depends on all the vertices, so it waits for ENDO.
        e.convex = KxCheckConvexByAngle2((long)e.pointList.GetN(), e.pointList.GetArray());
        pc2State = 0;
        pc2Element = nullptr;
        break;
    case S1_TXL:
        e.texLabel = av[1];
        break;
    case S1_TXC:
        if (!ReadFinitePoint(p, av[1], av[2])) {
            return RefuseNonFiniteLine(line);
        }
        e.texCoordArray.AppendItem(p);
        break;
    case S1_SPEC:
        if (nArg >= 1) {
            e.SetSpecular(WordToBool(av[1]));
        }
        break;
    default:
        break;
    }
    return KXOK;
}

KXRESULT Kx2DDrawing::RefuseNonFiniteLine(const char *line) const
{
    KxPrintf("%s line %ld: a coordinate is not a finite number; the line is ignored.\n%s\n", pc2FileName.Txt(), pc2LineNumber, line);
    return KXERR;
}

KXRESULT Kx2DDrawing::EndLoadPc2()
{
    RecomputeBoundingBox();
    TriangulateAll();
    pc2State = 0;
    pc2Element = nullptr;
    return KXOK;
}

// A refused line is reported but does not stop the load or change its result; the result of
// LoadPc2OneLine is not looked at.
KXRESULT Kx2DDrawing::LoadPc2(KxTextInputStream &in, const char *fileName)
{
    BeginLoadPc2(fileName);
    KxString line;
    // The line is fetched before the state is tested, so one line after ENDPICT, if there is one,
    // is taken from the stream and dropped.
    while (in.Gets(line) != nullptr && 2 != pc2State) {
        LoadPc2OneLine(line);
    }
    return EndLoadPc2();
}

KXRESULT Kx2DDrawing::LoadPc2(const char *path)
{
    return KxReadShellTextFile(path, [this, path](KxTextInputStream &in) { return LoadPc2(in, path); });
}

KXRESULT Kx2DDrawing::LoadPc2(const KxTextFile &file)
{
    BeginLoadPc2(file.fileName);
    // Runs through the whole text; LoadPc2OneLine itself ignores what follows ENDPICT.
    for (const KxListItem<KxString> *l = file.GetText().GetFirst(); l != nullptr; l = l->GetNext()) {
        LoadPc2OneLine(l->value);
    }
    return EndLoadPc2();
}

KXRESULT Kx2DDrawing::SavePc2(KxTextOutputStream &out) const
{
    KXRESULT res = KXOK;
    // Remembers a failure of any write while the rest of the picture is still written.
    auto put = [&res](KXRESULT r) {
        if (r != KXOK) {
            res = KXERR;
        }
    };
    put(out.Printf("Pict2\n"));
    for (const ElemItem *i = elemList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const Kx2DDrawingElement &e = i->value;
        // kindWord has nine entries, 0 to 8; another type would index outside it. Such an element
        // is skipped without making the result KXERR.
        if ((int)e.elemType < 0 || (int)e.elemType > 8) {
            KxPrintf("Unknown type object is included.\n");
            continue;
        }
        put(out.Printf("%s\n", kindWord[e.elemType]));
        if (e.visibleDist > KxTolerance) {
            put(out.Printf("DST %.2lf\n", e.visibleDist));
        }
        put(out.Printf("COL %d %d %d\n", e.color.Ri(), e.color.Gi(), e.color.Bi()));
        if (Kx2DDrawingElement::GQS == e.elemType) {
            put(out.Printf("CL2 %d %d %d\n", e.secondColor.Ri(), e.secondColor.Gi(), e.secondColor.Bi()));
        }
        // Two decimals are kept: 0.126 is written as 0.13, so a saved and reloaded vertex can move
        // slightly.
        for (const KxVec2 &p : e.pointList) {
            put(out.Printf("VER %.2lf %.2lf\n", p.x, p.y));
        }
        if (e.texLabel.Strlen() > 0) {
            put(out.Printf("TXL \"%s\"\n", e.texLabel.Txt()));
        }
        for (const KxVec2 &t : e.texCoordArray) {
            put(out.Printf("TXC %.4lf %.4lf\n", t.x, t.y));
        }
        // UNKNOWNBOOL is read back by WordToBool as 2, so the third value keeps its meaning
        // through the file.
        put(out.Printf("SPEC %s\n", KXTRUE == e.specular ? "TRUE" : KXFALSE == e.specular ? "FALSE" : "UNKNOWNBOOL"));
        put(out.Printf("ENDO\n"));
    }
    put(out.Printf("ENDPICT\n"));
    return res;
}

KXRESULT Kx2DDrawing::SavePc2(const char *path) const
{
    return KxWriteShellTextFile(path, [this](KxTextOutputStream &out) { return SavePc2(out); });
}
