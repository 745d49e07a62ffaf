/*
 * Turns terrain text into grid nodes and back. The loading loops clear the old nodes, hand one
 * line at a time to the same line reader and stop at END or at the first refused line; then they
 * either rebuild box and normals or empty the grid. Counts, sizes and nodes build up in the grid
 * itself and are checked against each other only at END, so header lines may come in any order.
 * The writer emits short command forms that the line reader accepts.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "scenery/kxelevationgrid.h"
#include "scenery/kxtextfile.h"
#include "shell/kxshellfilereader.h"

// The terrain file: "TerrMesh", SPEC, TEX, NBL, TMS, CBE, the side walls, one BLO line per
// node and END. A file whose node count differs from its block counts, that lacks END, has a
// line the reader does not know or refuses a count or size fails as a whole with a message
// naming the file and the line; the grid is then left without nodes, so it is never used.

namespace {

const long maxNodes = 64L * 1024L * 1024L;  // far above any field's terrain, far below memory limits

// An unknown word gives 2, which is neither KXTRUE nor KXFALSE; SaveTer writes such a flag as
// UNKNOWNBOOL, and that word reads back as 2.
KXBOOL GridWordToBool(const char *w)
{
    if (0 == strcmp(w, "TRUE") || 0 == strcmp(w, "true") || 0 == strcmp(w, "True")) {
        return KXTRUE;
    }
    if (0 == strcmp(w, "FALSE") || 0 == strcmp(w, "false") || 0 == strcmp(w, "False")) {
        return KXFALSE;
    }
    return (KXBOOL)2;
}

// A word starting with a digit is a bit mask: 1 is visible, 2 is protected, so 3 sets both and 2
// alone protects a hidden triangle. Otherwise ON means visible and any other word, even an empty
// one, hidden.
void SetFlags(KXBOOL &visible, KXBOOL &protect, const char *w)
{
    if (w[0] >= '0' && w[0] <= '9') {
        const int f = atoi(w);
        visible = (f & 1) ? KXTRUE : KXFALSE;
        protect = (f & 2) ? KXTRUE : KXFALSE;
    } else {
        visible = (0 == strcmp(w, "ON")) ? KXTRUE : KXFALSE;
        protect = KXFALSE;
    }
}

// Reads three words from av on, so the caller must have them in place; an empty word counts as 0.
void SetColor(KxColor &c, const KxString av[])
{
    c.SetIntRGBA(atoi(av[0]), atoi(av[1]), atoi(av[2]), 255);
}

}  // namespace

KXRESULT KxElevationGrid::BeginLoadTer()
{
    nodes.CleanUp();
    nodes.Shrink();
    terEndReached = KXFALSE;
    return KXOK;
}

KXRESULT KxElevationGrid::LoadTerOneLine(const char *line)
{
    KxString copy(line);
    KxArray<KxString, 16> av;
    copy.Arguments(av, " \t", ",");
    if (av.GetN() == 0) {
        return KXOK;
    }
    av[0].Capitalize();
    // Counted before the padding below, since the node line tells its short form by the number of
    // words really given.
    const long nWord = av.GetN();
    while (av.GetN() < 12) {
        av.AppendItem(KxString(""));  // missing arguments read as empty text
    }
    const char *cmd = av[0].Txt();
    auto three = [cmd](const char *key) { return 0 == strncmp(cmd, key, 3) && strlen(cmd) >= 3; };
    if (0 == strcmp(cmd, "TERRMESH")) {
        return KXOK;
    }
    if (0 == strcmp(cmd, "SPEC")) {
        if (av[1].Strlen() > 0) {
            SetSpecular(GridWordToBool(av[1]));
        }
        return KXOK;
    }
    if (three("NBLOCK")) {
        const long nx = strtol(av[1], nullptr, 10), nz = strtol(av[2], nullptr, 10);
        if (nx <= 0 || nz <= 0 || nx >= maxNodes || nz >= maxNodes || (nx + 1) * (nz + 1) > maxNodes) {
            KxPrintf("Block counts %s %s refused.\n", av[1].Txt(), av[2].Txt());
            return KXERR;
        }
        nBlockX = (int)nx;
        nBlockZ = (int)nz;
        return KXOK;
    }
    if (three("TMSIZE")) {
        const double sx = atof(av[1]), sz = atof(av[2]);
        // The negated tests refuse NaN too, for which each comparison is false; a missing word
        // reads as 0 and fails the first test.
        if (!(sx > 0.0) || !(sz > 0.0) || !(sx < 1e12) || !(sz < 1e12)) {
            KxPrintf("Block sizes %s %s refused.\n", av[1].Txt(), av[2].Txt());
            return KXERR;
        }
        blockSizeX = sx;
        blockSizeZ = sz;
        return KXOK;
    }
    // The index is the wall number in sideWall: FillCache puts 0 at z 0, 1 at the far x, 2 at the
    // far z and 3 at x 0. SaveTer's table must keep the same order.
    static const char *const wall[4] = {"BOTTOM", "RIGHT", "TOP", "LEFT"};
    for (int i = 0; i < 4; ++i) {
        if (three(wall[i])) {
            sideWall[i] = KXTRUE;
            SetColor(sideWallColor[i], &av[1]);
            return KXOK;
        }
    }
    if (three("BLOCK")) {
        if (nodes.GetN() >= maxNodes) {
            KxPrintf("Too many nodes.\n");
            return KXERR;
        }
        KxElevationGridNode n;
        n.elevation = atof(av[1]);
        // An elevation alone is a node that owns no block, at the far end of a row or in the last
        // row; its two triangles are hidden.
        if (nWord <= 2) {
            n.visible[0] = n.visible[1] = KXFALSE;
            n.color[0] = n.color[1] = KxBlack();
        } else {
            n.triangulation = ('L' == av[2].Txt()[0]) ? 1 : 0;
            SetFlags(n.visible[0], n.protectPolygon[0], av[3]);
            SetColor(n.color[0], &av[4]);
            SetFlags(n.visible[1], n.protectPolygon[1], av[7]);
            SetColor(n.color[1], &av[8]);
        }
        return nodes.AppendItem(n);
    }
    if (three("CBE")) {
        colorByElevation = KXTRUE;
        cbeElevation[0] = atof(av[1]);
        cbeElevation[1] = atof(av[2]);
        SetColor(cbeColor[0], &av[3]);
        SetColor(cbeColor[1], &av[6]);
        return KXOK;
    }
    if (three("TEXTURE")) {
        if (av[2].Strlen() > 0) {
            texLabel = av[2];
        }
        return KXOK;
    }
    if (three("END")) {
        terEndReached = KXTRUE;
        // A side of n blocks has n + 1 nodes, so 2 by 3 blocks want exactly 3 * 4 = 12 node lines.
        // The other tests cover a grid whose counts or sizes were never set.
        if ((long)(nBlockX + 1) * (nBlockZ + 1) != nodes.GetN() || nBlockX <= 0 || nBlockZ <= 0 || !(blockSizeX > 0.0) || !(blockSizeZ > 0.0)) {
            KxPrintf("Number of nodes and number of blocks mismatch.\n");
            return KXERR;
        }
        return KXOK;
    }
    KxPrintf("Unrecognized command %s\n", line);
    return KXERR;
}

// Runs once, after END has passed its check, because box and normals depend on the complete set of
// nodes and on the block sizes.
KXRESULT KxElevationGrid::EndLoadTer()
{
    RecomputeBoundingBox();
    RecomputeNormal();
    return KXOK;
}

// A line number of 0 means the input ran out before END. Zero block counts go with the emptied
// node list: loops over the blocks, as in FillCache, then touch no node.
KXRESULT KxElevationGrid::FailLoadTer(const char *name, long lineNo)
{
    if (lineNo > 0) {
        KxPrintf("Terrain file %s, line %ld: the terrain is not used.\n", name, lineNo);
    } else {
        KxPrintf("Terrain file %s ends without END: the terrain is not used.\n", name);
    }
    nodes.CleanUp();
    nBlockX = 0;
    nBlockZ = 0;
    RecomputeBoundingBox();
    return KXERR;
}

KXRESULT KxElevationGrid::LoadTer(KxTextInputStream &in, const char *name)
{
    BeginLoadTer();
    KxString line;
    long lineNo = 0;
    while (terEndReached != KXTRUE && in.Gets(line) != nullptr) {
        ++lineNo;
        if (LoadTerOneLine(line) != KXOK) {
            return FailLoadTer(name, lineNo);
        }
    }
    if (terEndReached != KXTRUE) {
        return FailLoadTer(name, 0);
    }
    return EndLoadTer();
}

KXRESULT KxElevationGrid::LoadTer(const char *path)
{
    return KxReadShellTextFile(path, [this, path](KxTextInputStream &in) { return LoadTer(in, path); });
}

KXRESULT KxElevationGrid::LoadTer(const KxTextFile &file)
{
    BeginLoadTer();
    long lineNo = 0;
    for (const KxListItem<KxString> *l = file.GetText().GetFirst(); l != nullptr && terEndReached != KXTRUE; l = l->GetNext()) {
        ++lineNo;
        if (LoadTerOneLine(l->value) != KXOK) {
            return FailLoadTer(file.fileName, lineNo);
        }
    }
    if (terEndReached != KXTRUE) {
        return FailLoadTer(file.fileName, 0);
    }
    return EndLoadTer();
}

KXRESULT KxElevationGrid::SaveTer(KxTextOutputStream &out) const
{
    KXRESULT res = KXOK;
    // Remembers a failure but lets the writing go on, so one failed line makes the whole result
    // KXERR.
    auto put = [&res](KXRESULT r) {
        if (r != KXOK) {
            res = KXERR;
        }
    };
    put(out.Printf("TerrMesh\n"));
    put(out.Printf("SPEC %s\n", KXTRUE == specular ? "TRUE" : KXFALSE == specular ? "FALSE" : "UNKNOWNBOOL"));
    if (texLabel.Strlen() > 0) {
        put(out.Printf("TEX MAIN \"%s\"\n", texLabel.Txt()));
    }
    put(out.Printf("NBL %d %d\n", nBlockX, nBlockZ));
    put(out.Printf("TMS %.2lf %.2lf\n", blockSizeX, blockSizeZ));
    if (KXTRUE == colorByElevation) {
        put(out.Printf("CBE %.2lf %.2lf %d %d %d %d %d %d\n", cbeElevation[0], cbeElevation[1], cbeColor[0].Ri(), cbeColor[0].Gi(), cbeColor[0].Bi(),
                       cbeColor[1].Ri(), cbeColor[1].Gi(), cbeColor[1].Bi()));
    }
    static const char *const wall[4] = {"BOT", "RIG", "TOP", "LEF"};
    for (int i = 0; i < 4; ++i) {
        if (KXTRUE == sideWall[i]) {
            put(out.Printf("%s %d %d %d\n", wall[i], sideWallColor[i].Ri(), sideWallColor[i].Gi(), sideWallColor[i].Bi()));
        }
    }
    const long n = nodes.GetN(), row = nBlockX + 1;
    for (long i = 0; i < n; ++i) {
        const KxElevationGridNode &d = nodes[i];
        // The last column and the last row own no block and get the short form. With 2 by 1
        // blocks, row is 3 and n is 6: nodes 0 and 1 are written in full, 2 to 5 short.
        if (i % row == nBlockX || i >= n - row) {
            put(out.Printf("BLO %.2lf\n", d.elevation));
            continue;
        }
        const int f0 = (KXTRUE == d.visible[0] ? 1 : 0) + (KXTRUE == d.protectPolygon[0] ? 2 : 0);
        const int f1 = (KXTRUE == d.visible[1] ? 1 : 0) + (KXTRUE == d.protectPolygon[1] ? 2 : 0);
        put(out.Printf("BLO %.2lf %s %d %d %d %d %d %d %d %d\n", d.elevation, 1 == d.triangulation ? "L" : "R", f0, d.color[0].Ri(), d.color[0].Gi(),
                       d.color[0].Bi(), f1, d.color[1].Ri(), d.color[1].Gi(), d.color[1].Bi()));
    }
    put(out.Printf("END\n"));
    return res;
}

KXRESULT KxElevationGrid::SaveTer(const char *path) const
{
    return KxWriteShellTextFile(path, [this](KxTextOutputStream &out) { return SaveTer(out); });
}
