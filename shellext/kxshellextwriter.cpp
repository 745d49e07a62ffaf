/*
 * Turns an extended mesh into keyword-led lines of text. SaveSrf first settles the idents of const
 * edges and face groups in two hash maps, then writes vertices, polygons, const edges, face
 * groups, volumes and metadata in that order. Long number lists go through IndexLines, which
 * repeats the keyword on each new line. A failed write is remembered in one result while the
 * writing goes on to the end.
 */
#include "shellext/kxshellextwriter.h"

#include <climits>

#include "base/kxtolerance.h"
#include "shell/kxshellfilereader.h"

namespace {

// Writes numbers as " %d", at most 16 to a line, each line beginning with head; the lines
// collect their results in res.
class IndexLines {
public:
    // Stream and result are held by reference and must outlive this object; the head is copied, so
    // a temporary string will do.
    IndexLines(KxTextOutputStream &out, KXRESULT &res, const KxString &head) : out(out), res(res), head(head) {}
    void Add(int number)
    {
        // The head goes out only when a number follows, so an empty list writes nothing at all.
        // With 17 numbers the first line is closed after the 16th, and the 17th opens a second
        // line with its own head.
        if (n % 16 == 0) {
            Keep(out.Puts(head));
        }
        Keep(out.Printf(" %d", number));
        if (++n % 16 == 0) {
            Keep(out.Puts("\n"));
        }
    }
    // After 5 numbers this writes just the newline, whatever the flag. After 16 the newline is
    // already out, so true adds an empty line and false adds nothing.
    void End(bool blankLineAfterFull)  // ends the last line; after a full one optionally an empty line
    {
        if (0 < n && (n % 16 != 0 || blankLineAfterFull)) {
            Keep(out.Puts("\n"));
        }
    }
    int Count(void) const { return n; }

private:
    // Moves the result only towards KXERR, so a later success can't hide an earlier failure.
    void Keep(KXRESULT r)
    {
        if (r != KXOK) {
            res = KXERR;
        }
    }
    KxTextOutputStream &out;
    KXRESULT &res;
    KxString head;
    int n = 0;
};

KxString Head(const char *keyword, int ident)
{
    KxString head;
    head.Printf("%s %d", keyword, ident);
    return head;
}

// Gives each item its own ident when that is 0 or more and not taken, else the next free
// one above every own ident; when that would pass the largest int (an item owns it), the
// lowest ident that no item owns and none was given.
template <class H, class NextFn, class IdentFn, class KeyFn>
void MakeIdentMap(KxHashTable<int> &map, NextFn next, IdentFn ident, KeyFn key)
{
    // A wide type, since one above an own ident of INT_MAX must not overflow. Own idents 3, -1, 3
    // leave 4 here; negative ones mean no ident and don't move it.
    long long nextFree = 0;
    KxKeyStore owned(16);
    for (H h; next(h) == KXOK;) {
        const int own = ident(h);
        nextFree = (nextFree <= own ? (long long)own + 1 : nextFree);
        if (0 <= own && owned.IsIncluded((unsigned int)own) != KXTRUE) {
            owned.Add((unsigned int)own);
        }
    }
    // The second pass hands out the idents. For own idents 3, -1, 3 the first item keeps 3, the
    // second gets 4, and the third finds 3 taken and gets 5. Fresh idents need no entry in used,
    // because they lie above every own one.
    map.CleanUp();
    KxKeyStore used(16);
    int lowFree = 0;
    for (H h; next(h) == KXOK;) {
        const int own = ident(h);
        if (0 <= own && used.IsIncluded((unsigned int)own) != KXTRUE) {
            map.Update(key(h), own);
            used.Add((unsigned int)own);
        } else if (nextFree <= INT_MAX) {
            map.Update(key(h), (int)nextFree++);
        } else {
            // Looking in owned, not used, also spares idents of items the loop has yet to reach.
            // With own idents INT_MAX, -1, 0 the second item skips 0 and gets 1, and the third
            // still keeps 0. The ident given is added to owned so that it can't be given twice.
            while (owned.IsIncluded((unsigned int)lowFree) == KXTRUE) {
                ++lowFree;
            }
            map.Update(key(h), lowFree);
            owned.Add((unsigned int)lowFree);
        }
    }
}

}  // namespace

KxShellExtWriter::KxShellExtWriter() : ceKeyToIdent(16), fgKeyToIdent(16) {}

void KxShellExtWriter::MakeCeKeyToCeIdentMap(const KxShellExt &shl)
{
    // The handle type must be spelled out, as it can't be deduced from the lambdas. The first
    // lambda takes its handle by reference because the step to the next item changes it.
    MakeIdentMap<KxShellExt::ConstEdgeHandle>(
        ceKeyToIdent, [&](KxShellExt::ConstEdgeHandle &h) { return shl.MoveToNextConstEdge(h); },
        [&](KxShellExt::ConstEdgeHandle h) { return shl.GetConstEdgeIdent(h); }, [&](KxShellExt::ConstEdgeHandle h) { return shl.GetSearchKey(h); });
}

void KxShellExtWriter::MakeFgKeyToFgIdentMap(const KxShellExt &shl)
{
    MakeIdentMap<KxShellExt::FaceGroupHandle>(
        fgKeyToIdent, [&](KxShellExt::FaceGroupHandle &h) { return shl.MoveToNextFaceGroup(h); },
        [&](KxShellExt::FaceGroupHandle h) { return shl.GetFaceGroupIdent(h); }, [&](KxShellExt::FaceGroupHandle h) { return shl.GetSearchKey(h); });
}

KXRESULT KxShellExtWriter::SaveSrf(const char fn[], const KxShellExt &shl)
{
    // The formatting is left to the stream overload; its result goes back to the file helper,
    // whose own result is returned here.
    return KxWriteShellTextFile(fn, [&](KxTextOutputStream &out) { return SaveSrf(out, shl); });
}

KXRESULT KxShellExtWriter::SaveSrf(KxTextOutputStream &out, const KxShellExt &shl)
{
    KXRESULT res = KXOK;
    const auto keep = [&res](KXRESULT r) {
        if (r != KXOK) {
            res = KXERR;
        }
    };
    // Both maps are rebuilt at each save, so one writer can serve several meshes. The loops over
    // const edges and face groups below use the looked-up ident without a null test, which relies
    // on the maps having been filled from the same iteration over the same mesh.
    MakeCeKeyToCeIdentMap(shl);
    MakeFgKeyToFgIdentMap(shl);
    keep(out.Puts("Surf\n"));
    shl.Encache();

    // A V line carries no id, so a vertex is known in the file only by its place. The ids written
    // further down must therefore count the vertices in the order of this loop.
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, v);
        const KxShellExt::VertexAttrib *attrib = shl.GetVertexAttrib(v);
        keep(out.Printf("V %.16lf %.16lf %.16lf %c\n", pos.x, pos.y, pos.z, (attrib != nullptr && attrib->IsRound() == KXTRUE) ? 'R' : ' '));
    }
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        const KxShellExt::VertexAttrib *attrib = shl.GetVertexAttrib(v);
        const int id = shl.GetVertexIdFromHandle(v);
        if (attrib == nullptr) {
            continue;
        }
        // A polygon takes precedence over vertices, and a negative value means not set. Without a
        // polygon, tracking vertices 4 and 5 give a YE line, 4 and 4 give a YN line with a single
        // 4, and just one of the two set gives no line.
        if (0 <= attrib->trackingPolygon) {
            keep(out.Printf("YF %d %d\n", id, attrib->trackingPolygon));
        } else if (0 <= attrib->trackingVertex0 && 0 <= attrib->trackingVertex1) {
            if (attrib->trackingVertex0 == attrib->trackingVertex1) {
                keep(out.Printf("YN %d %d\n", id, attrib->trackingVertex0));
            } else {
                keep(out.Printf("YE %d %d %d\n", id, attrib->trackingVertex0, attrib->trackingVertex1));
            }
        }
    }
    IndexLines constrained(out, res, "CV");
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        const KxShellExt::VertexAttrib *attrib = shl.GetVertexAttrib(v);
        if (attrib != nullptr && attrib->IsConstrained() == KXTRUE) {
            constrained.Add(shl.GetVertexIdFromHandle(v));
        }
    }
    constrained.End(false);

    for (KxShell::PolygonHandle p; shl.MoveToNextPolygon(p) == KXTRUE;) {
        keep(out.Puts("F\n"));
        int n;
        const KxShell::VertexHandle *loop;
        shl.GetVertexListOfPolygon(n, loop, p);
        // The list is made afresh per polygon, so its count starts at 0 and the head opens inside
        // this F block. A loop of 20 vertices gives two V lines, with 16 and 4 numbers.
        IndexLines vertices(out, res, "V");
        for (int i = 0; i < n; ++i) {
            vertices.Add(shl.GetVertexIdFromHandle(loop[i]));
        }
        vertices.End(false);
        const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(p);
        if (attrib != nullptr && attrib->GetNoShading() == KXTRUE) {
            keep(out.Puts("B\n"));
        }
        KxVec3 nom;
        shl.GetNormalOfPolygon(nom, p);
        // A normal shorter than the tolerance, such as a zero one, has no usable direction and
        // gets no N line.
        if (KxTolerance <= nom.GetLength()) {
            keep(out.Printf("N 0 0 0 %lf %lf %lf\n", nom.x, nom.y, nom.z));
        }
        KxColor col;
        shl.GetColorOfPolygon(col, p);
        keep(out.Printf("C %d %d %d %d\n", col.Ri(), col.Gi(), col.Bi(), col.Ai()));
        keep(out.Puts("E\n"));
    }
    IndexLines lights(out, res, "ZL");
    for (KxShell::PolygonHandle p; shl.MoveToNextPolygon(p) == KXTRUE;) {
        const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(p);
        if (attrib != nullptr && attrib->GetAsLight() == KXTRUE) {
            lights.Add(shl.GetPolygonIdFromHandle(p));
        }
    }
    lights.End(true);
    for (KxShell::PolygonHandle p; shl.MoveToNextPolygon(p) == KXTRUE;) {
        const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(p);
        // Here a size is written whenever it differs from zero, negative ones included; the face
        // groups below ask for more than the tolerance instead.
        if (attrib != nullptr && attrib->desiredElementSize != 0.0) {
            keep(out.Printf("ZP %d %.10lf\n", shl.GetPolygonIdFromHandle(p), attrib->desiredElementSize));
        }
    }

    // Creating the list writes nothing yet; its head comes with the first crease added in the
    // later loop.
    IndexLines creases(out, res, "ZCRE");
    for (KxShellExt::ConstEdgeHandle ce; shl.MoveToNextConstEdge(ce) == KXOK;) {
        const int ident = *ceKeyToIdent.FindElement(shl.GetSearchKey(ce));
        long n;
        const KxShell::VertexHandle *chain;
        KXBOOL isLoop;
        shl.GetConstEdge(n, chain, isLoop, ce);
        IndexLines vertices(out, res, Head(isLoop == KXTRUE ? "GL" : "GE", ident));
        for (long i = 0; i < n; ++i) {
            vertices.Add(shl.GetVertexIdFromHandle(chain[i]));
        }
        vertices.End(false);
        if (shl.GetConstEdgeLabel(ce)[0] != 0) {
            keep(out.Printf("%s %d \"%s\"\n", isLoop == KXTRUE ? "LL" : "LE", ident, shl.GetConstEdgeLabel(ce)));
        }
        const KxShellExt::ConstEdgeAttrib attrib = shl.GetConstEdgeAttrib(ce);
        if (attrib.NoBubble() == KXTRUE) {
            keep(out.Printf("ZNBE %d\n", ident));
        }
        if (attrib.NoRemesh() == KXTRUE) {
            keep(out.Printf("ZEA %d\n", ident));
        }
        if (attrib.IsTemporary() == KXTRUE) {
            keep(out.Printf("TE %d\n", ident));
        }
    }
    // A pass of its own, because the numbers of one ZCRE line are written piece by piece: added in
    // the loop above, they would have other const edges' lines in their midst.
    for (KxShellExt::ConstEdgeHandle ce; shl.MoveToNextConstEdge(ce) == KXOK;) {
        if (shl.IsCreaseConstEdge(ce) == KXTRUE) {
            creases.Add(*ceKeyToIdent.FindElement(shl.GetSearchKey(ce)));
        }
    }
    creases.End(false);

    for (KxShellExt::FaceGroupHandle fg; shl.MoveToNextFaceGroup(fg) == KXOK;) {
        const int ident = *fgKeyToIdent.FindElement(shl.GetSearchKey(fg));
        const KxKeyStore &polygons = shl.GetFaceGroupRaw(fg);
        IndexLines members(out, res, Head("GF", ident));
        KxKeyStore::KeyPointer ptr;
        polygons.NullifyPointer(ptr);
        while (polygons.FindNextKey(ptr) == KXOK) {
            // The store holds bare polygon keys, so each is made into a handle again to ask for
            // the id. A negative id means there is no number to write, and that member is left
            // out.
            const int id = shl.GetPolygonIdFromHandle(KxShell::PolygonHandle((int)polygons.GetKey(ptr)));
            if (0 <= id) {
                members.Add(id);
            }
        }
        members.End(true);
        if (shl.GetFaceGroupLabel(fg)[0] != 0) {
            keep(out.Printf("LF %d \"%s\"\n", ident, shl.GetFaceGroupLabel(fg)));
        }
        const KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fg);
        if (KxTolerance < attrib.desiredElementSize) {
            keep(out.Printf("ZF %d %.10lf\n", ident, attrib.desiredElementSize));
        }
        if (attrib.NoBubble() == KXTRUE) {
            keep(out.Printf("ZNBF %d\n", ident));
        }
        if (attrib.NoRemesh() == KXTRUE) {
            keep(out.Printf("ZFA %d\n", ident));
        }
        if (attrib.IsTemporary() == KXTRUE) {
            keep(out.Printf("TF %d\n", ident));
        }
        if (attrib.InteriorConstSurfaceFlag() == KXTRUE) {
            keep(out.Printf("ZFI %d\n", ident));
        }
        // The three layer lines are written together or not at all. With a count of 0 or less, the
        // thickness, growth type and ratio don't reach the file.
        if (0 < attrib.boundaryLayer.layerCount) {
            keep(out.Printf("ZFFL %d %d\n", ident, attrib.boundaryLayer.layerCount));
            keep(out.Printf("ZFFF %d %.10lf\n", ident, attrib.boundaryLayer.firstLayerThickness));
            keep(out.Printf("ZFFT %d %d %.10lf\n", ident, attrib.boundaryLayer.growthType, attrib.boundaryLayer.growthRatio));
        }
    }

    // Volumes: every listed live face group is named by a bare GF line first, so that the
    // GV lines refer to idents the read already knows.
    KxKeyStore named(16);
    for (KxShellExt::VolumeHandle vl; shl.MoveToNextVolume(vl) == KXOK;) {
        long n;
        const KxShellExt::FaceGroupHandle *fg;
        shl.GetVolume(n, fg, vl);
        for (long i = 0; i < n; ++i) {
            const int *ident = fgKeyToIdent.FindElement(shl.GetSearchKey(fg[i]));
            // The bare line depends on the store taking the ident as new, so a group listed by two
            // volumes, or twice by one, is named once.
            if (ident != nullptr && named.Add((unsigned int)*ident) == KXOK) {
                keep(out.Printf("GF %d\n", *ident));
            }
        }
    }
    // Volumes are numbered 0, 1, 2 in the order of iteration, not by an ident of their own. The
    // count moves on in the loop header, so an empty volume uses up a number too.
    int vlIdent = 0;
    for (KxShellExt::VolumeHandle vl; shl.MoveToNextVolume(vl) == KXOK; ++vlIdent) {
        long n;
        const KxShellExt::FaceGroupHandle *fg;
        shl.GetVolume(n, fg, vl);
        IndexLines members(out, res, Head("GV", vlIdent));
        for (long i = 0; i < n; ++i) {
            // A listed group that the face-group iteration did not reach has no entry in the map;
            // it is skipped here as in the loop above.
            const int *ident = fgKeyToIdent.FindElement(shl.GetSearchKey(fg[i]));
            if (ident != nullptr) {
                members.Add(*ident);
            }
        }
        // The list writes its head only along with a number, so a volume without members gets its
        // GV line here. Otherwise a label line could name a volume that no GV line had introduced.
        if (members.Count() == 0) {
            keep(out.Printf("GV %d\n", vlIdent));
        }
        members.End(false);
        if (shl.GetVolumeLabel(vl)[0] != 0) {
            keep(out.Printf("LV %d \"%s\"\n", vlIdent, shl.GetVolumeLabel(vl)));
        }
    }

    for (KxHasTextMetaData::MetaDataHandle h : shl.AllMetaData()) {
        // The escapes are put into a local copy, since the mesh is const. They come before the
        // write because the text is placed between double quotes.
        KxHasTextMetaData::MetaData md = shl.GetMetaData(h);
        md.key.EncodeEscape();
        md.value.EncodeEscape();
        keep(out.Printf("MDT \"%s\" \"%s\"\n", md.key.Txt(), md.value.Txt()));
    }
    return res;
}
