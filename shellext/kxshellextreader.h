#ifndef KX_SHELLEXT_KXSHELLEXTREADER_H
#define KX_SHELLEXT_KXSHELLEXTREADER_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxhashtable.h"
#include "base/kxkeystore.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec3.h"
#include "base/kxwordlist.h"
#include "shellext/kxshellext.h"

int KxSrfIdent(const char word[]);  // the leading integer of a word as a 32-bit int (clamped), 0 when none

// Merges the lines of an extended mesh text file (".srf") into a KxShellExt: what the mesh
// held stays, the file's vertices, polygons, const edges, face groups, volumes and metadata
// are added. Indices count from 0 within one read; const edges, face groups and volumes are
// named by idents of the file. A read keeps everything that it could read and answers KXERR
// when any line failed, keeping the last failure's message and line. Numbers are read with
// KxSrfNumber and KxSrfInteger; a vertex coordinate or a normal that is not finite fails
// its line. One thread at a time.
class KxShellExtReader {
public:
    // State of one read.
    struct ReadSrfVariable {
        int inPolygon = 0;                            // 1 inside an F block
        KxArray<KxShellExt::VertexHandle, 4> plVtHd;  // vertices of the open block
        int bright = 0;
        KxColor color;
        KxVec3 normal;
        KxKeyStore ceIdentUsed{16};  // const-edge idents the mesh or this read gave away
        KxKeyStore fgIdentUsed{16};  // the same for face groups
        KxKeyStore vlIdentUsed{16};
        KxKeyStore plKeyInFaceGroup{16};  // polygons that a GF line of this read placed
        KxHashTable<KxShellExt::ConstEdgeHandle> ceIdentToHandle{16};
        KxHashTable<KxShellExt::FaceGroupHandle> fgIdentToHandle{16};
        KxHashTable<KxShellExt::VolumeHandle> vlIdentToHandle{16};
    };

    KxShellExtReader();  // nothing read

    KXRESULT MergeSrf(KxShellExt &shl, KxTextInputStream &in);                 // reads the whole stream; KXERR when a line failed or a read error ended it
    void StartMergeSrf(const KxShellExt &shl);                                 // begins a read into shl
    KXRESULT ReadSrfOneLine(KxShellExt &shl, const KxString &line);            // one line; KXOK when accepted
    KXRESULT ReadSrfOneLine(KxShellExt &shl, const char line[]);               // the same for a line's text
    KXRESULT ReadSrfOneLine(KxShellExt &shl, const char line[], long length);  // the same for length bytes and the zero after them
    void EndMergeSrf(void);                                                    // ends the read; entity set and errors stay
    KXRESULT ReadSrfOneLineNormal(KxShellExt &shl, const char line[]);         // a line outside a polygon block
    KXRESULT ReadSrfOneLineInPolygon(KxShellExt &shl, const char line[]);      // a line inside a polygon block
    void StartPolygon(void);                                                   // opens a block: no vertex, not bright, blue, zero normal
    void EndPolygon(void);                                                     // closes the block without a polygon

    const KxShellExtEntitySet &GetEntitySet(void) const;  // vertices and polygons of the read in file order
    const char *GetLastErrorMessage(void) const;          // "" until a line failed
    const char *GetLastErrorLine(void) const;             // the failed line as passed

    KxShellExt::VertexHandle GetVertexHandle(const char word[], const char line[]) const;    // the vertex an index names, or null
    KxShellExt::PolygonHandle GetPolygonHandle(const char word[], const char line[]) const;  // the polygon an index names, or null
    KXRESULT ReadElementSize(double &size, const char word[], const char line[]) const;      // a finite size, else KXERR with the message
    template <int N>
    KXRESULT AppendVtHdArray(KxArray<KxShellExt::VertexHandle, N> &vtHd, long n, const char *const word[],
                             const char line[]) const;  // indices to handles, appended; an unknown index is left out
    template <int N>
    KXRESULT GetPlHdArray(KxArray<KxShellExt::PolygonHandle, N> &plHd, long n, const char *const word[], const char line[]) const;
    template <int N>
    KXRESULT GetFgHdArray(KxArray<KxShellExt::FaceGroupHandle, N> &fgHd, long n, const char *const word[],
                          const char line[]) const;                                                // idents of this read to face groups
    KxShellExt::ConstEdgeHandle FindConstEdgeByIdentCreateIfNotExist(KxShellExt &shl, int ident);  // made empty on first mention
    KxShellExt::FaceGroupHandle FindFaceGroupByIdentCreateIfNotExist(KxShellExt &shl, int ident);
    KxShellExt::VolumeHandle FindVolumeByIdentCreateIfNotExist(KxShellExt &shl, int ident);

private:
    class LineWords;  // the words of a line where they lie, read in one walk

    KXRESULT Fail(const char *message, const char line[]) const;               // records the failure; KXERR
    KXRESULT ReadLine(KxShellExt &shl, const char line[], const char *limit);  // one line; limit as LineWords takes it
    KXRESULT ReadLineOutsideBlock(KxShellExt &shl, const char line[], const char *limit);
    KXRESULT ReadLineInBlock(KxShellExt &shl, const char line[], const char *limit);
    KXRESULT ReadVertex(KxShellExt &shl, const char *const word[], long n, const char line[]);
    bool ReadVertexInPlace(KxShellExt &shl, LineWords &in, const char line[], KXRESULT &res);  // false when the line needs the whole split
    KXRESULT AddReadVertex(KxShellExt &shl, const KxVec3 &pos, char mark, const char line[]);
    bool ReadBlockVerticesInPlace(LineWords &in, const char line[], KXRESULT &res);  // false when the line needs the whole split
    bool ReadBlockNormalInPlace(LineWords &in, const char line[], KXRESULT &res);
    bool ReadBlockColorInPlace(LineWords &in, const char line[], KXRESULT &res);
    KXRESULT ReadBlockLine(KxShellExt &shl, char key, const char *const word[], long n, const char line[]);  // a block line of n words
    KXRESULT SetBlockColor(const int value[], long n, const char line[]);
    KXRESULT SetBlockNormal(const KxVec3 &nom, const char line[]);
    KXRESULT EndBlock(KxShellExt &shl, const char line[]);  // adds the block's polygon
    KXRESULT ReadConstrainedVertices(KxShellExt &shl, const char line[]);
    KXRESULT ReadTemporaryLine(KxShellExt &shl, const char line[]);
    KXRESULT ReadTracking(KxShellExt &shl, const char line[]);
    KXRESULT ReadGroupLine(KxShellExt &shl, const char line[]);
    KXRESULT ReadLabelLine(KxShellExt &shl, const char line[]);
    KXRESULT ReadMetaData(KxShellExt &shl, const char line[]);
    void ReadZLine(KxShellExt &shl, const char line[]);
    void SetConstEdgeBit(KxShellExt &shl, int ident, unsigned int bit);
    void SetFaceGroupBit(KxShellExt &shl, int ident, unsigned int bit);

    KxShellExtEntitySet entitySet;
    ReadSrfVariable var;
    KxWordList words{" \t", ","};  // the current line split
    KxString colorLine;            // the last block colour line read, "" when none
    KxColor colorOfLine;           // its colour
    mutable KxString lastErrorMessage;
    mutable KxString lastErrorLine;
};

template <int N>
KXRESULT KxShellExtReader::AppendVtHdArray(KxArray<KxShellExt::VertexHandle, N> &vtHd, long n, const char *const word[], const char line[]) const
{
    KXRESULT res = KXOK;
    for (long i = 0; i < n; ++i) {
        const KxShellExt::VertexHandle h = GetVertexHandle(word[i], line);
        if (h.IsNull()) {
            res = KXERR;
        } else {
            vtHd.AppendItem(h);
        }
    }
    return res;
}

template <int N>
KXRESULT KxShellExtReader::GetPlHdArray(KxArray<KxShellExt::PolygonHandle, N> &plHd, long n, const char *const word[], const char line[]) const
{
    plHd.Set(0, nullptr);
    KXRESULT res = KXOK;
    for (long i = 0; i < n; ++i) {
        const KxShellExt::PolygonHandle h = GetPolygonHandle(word[i], line);
        if (h.IsNull()) {
            res = KXERR;
        } else {
            plHd.AppendItem(h);
        }
    }
    return res;
}

template <int N>
KXRESULT KxShellExtReader::GetFgHdArray(KxArray<KxShellExt::FaceGroupHandle, N> &fgHd, long n, const char *const word[], const char line[]) const
{
    fgHd.Set(0, nullptr);
    KXRESULT res = KXOK;
    for (long i = 0; i < n; ++i) {
        const int ident = KxSrfIdent(word[i]);
        const KxShellExt::FaceGroupHandle *h = var.fgIdentToHandle.FindElement((unsigned int)ident);
        if (h == nullptr) {
            KxString message;
            message.Printf("Face Group Ident=%d is not defined.", ident);
            res = Fail(message.Txt(), line);
        } else {
            fgHd.AppendItem(*h);
        }
    }
    return res;
}

#endif
