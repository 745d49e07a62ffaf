#ifndef KX_SHELLEXT_KXSHELLEXTOBJREADER_H
#define KX_SHELLEXT_KXSHELLEXTOBJREADER_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "base/kxwordlist.h"
#include "shellext/kxshellext.h"

// Adds what an OBJ text describes to an extended mesh: "v" vertices, "f" polygons, "l"
// const edges, and face groups closed at "g" and "s" lines as the options ask. Faces name
// vertices by absolute numbers from 1 within one read; texture and normal numbers are
// decoded and not applied. A line with too few numbers, a coordinate that is not finite or
// a vertex number outside the vertices read adds nothing and makes the read KXERR; the
// read goes on. One thread at a time.
class KxShellExtObjReader {
public:
    struct ReadOption {
        KXBOOL faceGroupFromSmoothingGroup = KXTRUE;  // every "s" line closes the face group and opens one
        KXBOOL faceGroupFromGroup = KXTRUE;           // every "g" line does the same
    };

    KXRESULT ReadObj(KxShellExt &shl, KxTextInputStream &in, const ReadOption &option);  // the whole stream; KXERR when a line failed or a read error ended it
    void BeginReadObj(const ReadOption &option);                                         // forgets the previous read
    KXRESULT ReadObjOneLine(KxShellExt &shl, const KxString &line);                      // one line; KXERR when it failed
    void DecodePlVtId(int &vtId, int &tcId, int &nomId, const char *word) const;         // numbers of a face word (-1 for none)
    KXRESULT EndReadObj(KxShellExt &shl);                                                // closes the open face group; KXERR when it cannot be made

private:
    KXRESULT ReadVertexList(KxArray<KxShellExt::VertexHandle, 16> &vtHd) const;  // words 1 on to handles
    KXRESULT CloseGroup(KxShellExt &shl, const KxString &label);

    ReadOption option;
    KxArray<KxShellExt::VertexHandle> vtHdList;  // OBJ vertex k is entry k - 1
    KxArray<KxVec3> normalList;
    KxArray<KxVec2> texCoordList;
    KXBOOL groupOpen = KXFALSE;
    KxString groupName, smoothingGroupName;
    KxArray<KxShellExt::PolygonHandle> groupPlHdList;  // polygons since the open group began
    KxWordList words{" \t", ","};                      // the current line split
};

#endif
