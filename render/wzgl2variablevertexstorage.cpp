#include "render/wzgl2variablevertexstorage.h"

#include <algorithm>
#include <limits>

void WzGL2VariableVertexStorage::CleanUp(void)
{
    vtxList.nItem = 0;
    nomList.nItem = 0;
    colList.nItem = 0;
    failed = KXFALSE;
}

void WzGL2VariableVertexStorage::AddVertex(float x, float y, float z)
{
    const float item[3] = {x, y, z};
    Append(vtxList, 3, item);
}

void WzGL2VariableVertexStorage::AddNormal(float x, float y, float z)
{
    const float item[3] = {x, y, z};
    Append(nomList, 3, item);
}

void WzGL2VariableVertexStorage::AddColor(float r, float g, float b, float a)
{
    const float item[4] = {r, g, b, a};
    Append(colList, 4, item);
}

void WzGL2VariableVertexStorage::AddVertex(const KxVec3 &v)
{
    AddVertex((float)v.x, (float)v.y, (float)v.z);
}

void WzGL2VariableVertexStorage::AddNormal(const KxVec3 &n)
{
    AddNormal((float)n.x, (float)n.y, (float)n.z);
}

// A drawing that appends items in groups (a quadrilateral's triangles) cuts a group that did
// not fit back to where it began, so that only whole groups are drawn.
void WzGL2VariableVertexStorage::CutBack(int32_t nItem)
{
    const int32_t n = std::max(nItem, 0);
    vtxList.nItem = std::min(vtxList.nItem, n);
    nomList.nItem = std::min(nomList.nItem, n);
    colList.nItem = std::min(colList.nItem, n);
}

void WzGL2VariableVertexStorage::Reserve(int32_t nVertex, int32_t nNormal, int32_t nColor)
{
    ReserveList(vtxList, 3, nVertex);
    ReserveList(nomList, 3, nNormal);
    ReserveList(colList, 4, nColor);
}

// A failed reservation is reported by the array and changes nothing: Append then grows the
// list as it needs, and stops the store if that fails too.
void WzGL2VariableVertexStorage::ReserveList(List &list, int floatsPerItem, int32_t nItem)
{
    const long need = (long)nItem * floatsPerItem;
    if (list.floats.GetCapacity() < need) {
        list.floats.Reserve(std::max(need, 2 * list.floats.GetCapacity()));
    }
}

int32_t WzGL2VariableVertexStorage::GetNumDrawable(KXBOOL withNormals, KXBOOL withColors) const
{
    int32_t n = vtxList.nItem;
    if (withNormals == KXTRUE) {
        n = std::min(n, nomList.nItem);
    }
    if (withColors == KXTRUE) {
        n = std::min(n, colList.nItem);
    }
    return n;
}

// The float array grows (doubling its capacity, through KxArray) only when it is shorter
// than the new item needs; it is never shortened, so later calls reuse it. A failed growth
// leaves the list as it was and stops the store until CleanUp.
void WzGL2VariableVertexStorage::Append(List &list, int floatsPerItem, const float *item)
{
    if (failed == KXTRUE) {
        return;
    }
    const long maxItems = std::numeric_limits<int32_t>::max() - 1;
    if (list.nItem >= maxItems) {
        failed = KXTRUE;
        return;
    }
    const long need = ((long)list.nItem + 1) * floatsPerItem;
    if (list.floats.GetN() < need && list.floats.Alloc(need, KXTRUE) != KXOK) {
        failed = KXTRUE;
        return;
    }
    std::copy(item, item + floatsPerItem, list.floats.GetArray() + (long)list.nItem * floatsPerItem);
    ++list.nItem;
}
