#ifndef KX_SHELLEXT_KXSHELLEXTOFFREADER_H
#define KX_SHELLEXT_KXSHELLEXTOFFREADER_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "shellext/kxshellext.h"

// Adds the vertices and faces of an OFF text to an extended mesh: a header line beginning
// with "OFF", the vertex and face counts, then that many vertex and face lines. A face
// vertex number outside the vertices read is skipped and a face left with fewer than three
// vertices is dropped. A skipped number, a coordinate that is not finite, and a text that
// ends before its announced counts make the read KXERR with a message naming the source
// and the line. Everything that could be read stays. One thread at a time.
class KxShellExtOffReader {
public:
    KXRESULT ReadOff(KxShellExt &shl, KxTextInputStream &in, const char source[] = "");  // the whole stream
    void BeginReadOff(const char source[] = "");                                         // forgets the previous read
    KXRESULT ReadOffOneLine(KxShellExt &shl, const KxString &line);                      // one line; KXERR when it failed
    KXRESULT EndReadOff(void);                                                           // KXERR when the counts were not reached

private:
    KXRESULT Fail(const char *reason) const;  // prints the reason with source and line; KXERR

    int state = 0;  // 0 before the header, 1 counts, 2 vertices, 3 faces, 4 done
    long nVertex = 0, nPolygon = 0;
    long nVertexRead = 0, nPolygonRead = 0;
    long long lineNumber = 0;
    KxString source;
    KxArray<KxShellExt::VertexHandle> vtHdList;
    KxArray<KxString, 16> words;
};

#endif
