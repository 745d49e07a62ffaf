#ifndef KX_SHELLEXT_KXSHELLEXTDXFREADER_H
#define KX_SHELLEXT_KXSHELLEXTDXFREADER_H

#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec3.h"
#include "shellext/kxshellext.h"

// Adds the 3DFACE entities of a DXF text to an extended mesh, each as four new vertices and
// a polygon; every other entity is passed over. A face closed early by the next 3DFACE keeps
// the corners whose three coordinates were read, when there are three or more. A face with
// fewer corners, a coordinate that is not finite, and a text that ends inside a face make
// the read KXERR with a message naming the source and the line. One thread at a time.
class KxShellExtDxfReader {
public:
    KXRESULT ReadDxf(KxShellExt &shl, KxTextInputStream &in, const char source[] = "");  // the whole stream
    void BeginReadDxf(const char source[] = "");                                         // forgets the previous read
    KXRESULT ReadDxfOneLine(KxShellExt &shl, const KxString &line);                      // one line; KXERR when it failed
    KXRESULT EndReadDxf(void);                                                           // KXERR when the text ends inside a face

private:
    KXRESULT Fail(const char *reason) const;  // prints the reason with source and line; KXERR
    KXRESULT CloseIncompleteFace(KxShellExt &shl);
    void StartFace(void);

    int state = 0;              // 0 outside a 3DFACE, 1 inside
    int groupCode = -1;         // code the next value belongs to; -1: the next line is a code
    KXBOOL coordRead[12] = {};  // corner-major: corner 0 x, y, z, corner 1 x, ...
    KxVec3 corner[4];
    long long lineNumber = 0;
    KxString source;
    KxArray<KxString, 4> words;
};

#endif
