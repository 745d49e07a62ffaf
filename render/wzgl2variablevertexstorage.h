#ifndef KX_RENDER_WZGL2VARIABLEVERTEXSTORAGE_H
#define KX_RENDER_WZGL2VARIABLEVERTEXSTORAGE_H

#include <stdint.h>

#include "base/kxarray.h"
#include "base/kxvec3.h"

// The scratch store in which a drawing that follows the eye (ground and sky, cloud layers,
// arresting wires, weapon trails, airplanes' smoke and vapour) rebuilds its geometry at every
// call: a vertex list, a normal list and a colour list (three, three and four floats an
// item), each with its own item count. Emptying only sets the counts to 0, so once the lists
// have grown in the first frames a call that appends no more than before allocates nothing.
//
// A list that cannot grow is reported through the containers' out-of-memory path
// (KxExceptionHandler::Exception, then "KxArray::Alloc()" and "  Out of memory!!!") and keeps
// its storage and items. From then on until the next CleanUp the store takes no more items
// in any list, so that items 0 to GetNumDrawable - 1 of the lists stay in step: a drawing
// draws those and nothing beyond what was stored.
//
// No lock: one drawing on the main thread uses a store during one call.
class WzGL2VariableVertexStorage {
public:
    WzGL2VariableVertexStorage() = default;  // every list empty, no storage
    WzGL2VariableVertexStorage(const WzGL2VariableVertexStorage &) = delete;
    WzGL2VariableVertexStorage &operator=(const WzGL2VariableVertexStorage &) = delete;

    // Filling
    void CleanUp(void);                                 // every count 0, storage kept; appends work again
    void AddVertex(float x, float y, float z);          // one vertex
    void AddNormal(float x, float y, float z);          // one normal
    void AddColor(float r, float g, float b, float a);  // one colour, each component 0 to 1
    void AddVertex(const KxVec3 &v);                    // one vertex, narrowed to float
    void AddNormal(const KxVec3 &n);                    // one normal, narrowed to float
    void CutBack(int32_t nItem);                        // every list to at most nItem items; storage and a failure kept
    // Room for nVertex vertices, nNormal normals and nColor colours, each list growing to at
    // least twice its room when it grows, so that a bound that rises a little from call to
    // call makes the lists grow together and rarely. Counts and items kept; a list that
    // cannot have the room is reported and grows as it needs, as without.
    void Reserve(int32_t nVertex, int32_t nNormal, int32_t nColor);

    // Reading: the arrays that a draw call takes, and their item counts
    const float *GetVertexArray(void) const { return vtxList.floats.GetArray(); }
    const float *GetNormalArray(void) const { return nomList.floats.GetArray(); }
    const float *GetColorArray(void) const { return colList.floats.GetArray(); }
    int32_t GetNumVertex(void) const { return vtxList.nItem; }
    int32_t GetNumNormal(void) const { return nomList.nItem; }
    int32_t GetNumColor(void) const { return colList.nItem; }
    int32_t GetNumDrawable(KXBOOL withNormals, KXBOOL withColors) const;  // vertices that have a normal and a colour where asked
    KXBOOL HasFailed(void) const { return failed; }                       // a list could not grow since the last CleanUp

private:
    // One list: its item count and its floats, at least floatsPerItem times the count long;
    // the float array never shrinks.
    struct List {
        int32_t nItem = 0;
        KxArray<float> floats;
    };
    void Append(List &list, int floatsPerItem, const float *item);          // one item, or nothing once the store has failed
    static void ReserveList(List &list, int floatsPerItem, int32_t nItem);  // room for nItem items, at least twice the old room

    List vtxList;             // x, y, z
    List nomList;             // x, y, z
    List colList;             // red, green, blue, alpha
    KXBOOL failed = KXFALSE;  // a list failed to grow since the last CleanUp
};

#endif
