#include "base/kxglbuffer.h"
#include "render/kxgl.h"
#include "render/kxglbuffermanager.h"
#include "render/kxglslcpp.h"
#include "weapon/wzclouds.h"

// The drawing cache of the flat clouds holds nothing: the patches are drawn from their buffer
// unit alone.
class WzClouds::GraphicCache {};

namespace {

const long oneBufferObject = 536870911;  // vertices per buffer object: more than the patches hold

// Whether the handle names a unit with its GPU side made.
bool IsUnitReady(int hd)
{
    const KxGLBufferManager::Unit *unit = KxGLBufferManager::GetSharedBufferManager().GetBufferUnit(KxGLBufferManager::Handle(hd));
    return unit != nullptr && unit->GetState() != 0;
}

}  // namespace

WzClouds::WzClouds()
{
    CreateGraphicCache();
}

WzClouds::~WzClouds()
{
    DeleteGraphicCache();
}

WzClouds::GraphicCache *WzClouds::CreateGraphicCache(void)
{
    DeleteGraphicCache();
    graphicCache = new (std::nothrow) GraphicCache;
    return graphicCache;
}

void WzClouds::DeleteGraphicCache(void)
{
    delete graphicCache;
    graphicCache = nullptr;
}

int WzClouds::GetBufferHandle(void) const
{
    return vboHd;
}

// Patch by patch, outline point j gives the triangle (centre, point j, point j + 1), the
// last point closing on the first; every vertex in the patch's colour.
void WzClouds::MakeVertexArray(KxGLVertexBuffer &vtx, KxGLColorBuffer &col, int n, const WzCloud cloud[])
{
    vtx.CleanUp();
    col.CleanUp();
    for (int i = 0; i < n; ++i) {
        const KxArray<KxVec3, 1> &outline = cloud[i].GetOutline();
        const long nPoint = (long)outline.GetN();
        for (long j = 0; j < nPoint; ++j) {
            for (const KxVec3 &p : {cloud[i].GetCenter(), outline[j], outline[(j + 1) % nPoint]}) {
                vtx.Add((float)p.x, (float)p.y, (float)p.z);
                col.Add(cloud[i].GetColor());
            }
        }
    }
}

void WzClouds::MakeOpenGlList(void)
{
    KxGLBufferManager &manager = KxGLBufferManager::GetSharedBufferManager();
    if (vboHd == noBuffer || manager.GetBufferUnit(KxGLBufferManager::Handle(vboHd)) == nullptr) {
        vboHd = manager.Create().value;
    }
    if (manager.GetBufferUnit(KxGLBufferManager::Handle(vboHd)) == nullptr) {
        vboHd = noBuffer;
        return;
    }
    KxGLVertexBuffer vtx;
    KxGLColorBuffer col;
    MakeVertexArray(vtx, col, (int)cloud.GetN(), cloud.GetArray());
    manager.MakeVtxCol(KxGLBufferManager::Handle(vboHd), GL_TRIANGLES, vtx, col, oneBufferObject);
}

void WzClouds::Draw(void)
{
    if (vboHd == noBuffer || !IsUnitReady(vboHd) || needRemakeVbo == KXTRUE) {
        MakeOpenGlList();
        needRemakeVbo = KXFALSE;
    }
    const KxGLBufferManager::ActualBuffer *buffer = KxGLBufferManager::GetSharedBufferManager().GetActualBuffer(KxGLBufferManager::Handle(vboHd));
    if (vboHd == noBuffer || buffer == nullptr) {
        return;
    }
    glDisable(GL_CULL_FACE);
    {
        KxGLSLPlain3DRenderer renderer;
        buffer->DrawPrimitiveVtxCol(renderer, GL_TRIANGLES);
    }
    glEnable(GL_CULL_FACE);
}
