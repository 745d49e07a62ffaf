/*
 * Turns one solid cloud into data ready for drawing: reversed mesh triangles with normals, and its
 * particles as point-sprite lists copied into one OpenGL buffer. MakeCache fills the mesh lists
 * first and then hands the cloud's particles to Make, which rebuilds the lists and replaces the
 * buffer. A buffer name counts only while the generation stored with it equals the class-wide one,
 * so a lost context invalidates every cache's name at once without visiting the caches.
 */
#include "weapon/wzsolidcloudgraphiccache.h"

#include <algorithm>

#include "app/wzrandom.h"
#include "render/kxgl.h"
#include "render/kxgldrawnarea.h"
#include "render/wzopengl.h"
#include "weapon/wzsolidclouds.h"

unsigned int WzGL2SolidCloudParticleCache::contextGeneration = 0;

WzGL2SolidCloudParticleCache::~WzGL2SolidCloudParticleCache()
{
    DeleteBuffer();
}

void WzGL2SolidCloudParticleCache::ContextLost(void)
{
    ++contextGeneration;
}

unsigned int WzGL2SolidCloudParticleCache::CurrentBuffer(void) const
{
    // After a context loss the old number may name another object in the new context, so it is
    // reported as 0 and never deleted there.
    return context == contextGeneration ? vbo : 0;
}

void WzGL2SolidCloudParticleCache::DeleteBuffer(void)
{
    const GLuint name = CurrentBuffer();
    if (name != 0) {
        glDeleteBuffers(1, &name);
    }
    // Cleared even when nothing was deleted, so a name from a lost context is dropped here too.
    vbo = 0;
    vboSize = vtxOffset = texCoordOffset = pointSizeOffset = 0;
}

// One buffer of 24 n bytes: the positions from offset 0, the texture coordinates from 12 n and
// the point sizes from 20 n. No buffer for no particles.
void WzGL2SolidCloudParticleCache::Make(int n, const WzSolidCloudParticle p[])
{
    n = std::max(n, 0);
    nParticle = 0;
    vtx.CleanUp();
    texCoord.CleanUp();
    pointSize.CleanUp();
    for (int i = 0; i < n; ++i) {
        const float v[3] = {(float)p[i].position.x, (float)p[i].position.y, (float)p[i].position.z}, st[2] = {0.0f, 0.0f};
        const float size = (float)p[i].size * 2.0f;
        // When an append fails, a list may already hold this particle's values; nParticle counts
        // complete particles only, and the upload below goes by that count.
        if (vtx.Add(3, v) != KXOK || texCoord.Add(2, st) != KXOK || pointSize.AppendItem(size) != KXOK) {
            break;
        }
        ++nParticle;
    }
    // Done before the empty check, so that making from no particles also removes the previous
    // buffer.
    DeleteBuffer();
    if (nParticle < 1) {
        return;
    }
    const unsigned int count = (unsigned int)nParticle;
    GLuint name = 0;
    glGenBuffers(1, &name);
    KxGLForgetBufferObjectBox(name);  // a name freed elsewhere, or lost with a context, may come back
    // Without a buffer name the lists and nParticle stay filled, while GetBuffer gives 0.
    if (name == 0) {
        return;
    }
    vbo = name;
    context = contextGeneration;
    vtxOffset = 0;
    // For 400 particles the sections start at bytes 0, 4800 and 8000, and the buffer takes 9600.
    texCoordOffset = 12 * count;
    pointSizeOffset = 20 * count;
    vboSize = 24 * count;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, vboSize, nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, vtxOffset, 12 * count, vtx.GetArray());
    glBufferSubData(GL_ARRAY_BUFFER, texCoordOffset, 8 * count, texCoord.GetArray());
    glBufferSubData(GL_ARRAY_BUFFER, pointSizeOffset, 4 * count, pointSize.GetArray());
    // Left bound, the buffer would make later vertex pointers into memory be read as offsets into
    // it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

int WzGL2SolidCloudParticleCache::GetNumParticle(void) const
{
    return nParticle;
}

const KxArray<float> &WzGL2SolidCloudParticleCache::GetPosition(void) const
{
    return vtx;
}

const KxArray<float> &WzGL2SolidCloudParticleCache::GetTexCoord(void) const
{
    return texCoord;
}

const KxArray<float> &WzGL2SolidCloudParticleCache::GetPointSize(void) const
{
    return pointSize;
}

unsigned int WzGL2SolidCloudParticleCache::GetBuffer(void) const
{
    return CurrentBuffer();
}

unsigned int WzGL2SolidCloudParticleCache::GetBufferSize(void) const
{
    // Still the old size after a context loss, until DeleteBuffer or Make runs; GetBuffer tells
    // whether a buffer exists.
    return vboSize;
}

void WzGL2SolidCloudParticleCache::GetOffset(unsigned int offset[3]) const
{
    offset[0] = vtxOffset;
    offset[1] = texCoordOffset;
    offset[2] = pointSizeOffset;
}

// The mesh's triangles with their vertices from the last to the first, each vertex with its
// stored normal and its position through the mesh's placement.
void WzSolidCloudGraphicCache::MakeCache(const WzSolidCloud &cloud, float alpha)
{
    const int numTex = std::min(wzNumCloudParticleTex, wzMaxNumPictureTex);
    texture = numTex >= 1 ? (int)wzCloudParticleTex[WzRand() % numTex] : -1;
    vtx.CleanUp();
    nom.CleanUp();
    color[0] = color[1] = color[2] = 1.0f;
    color[3] = alpha;
    const KxShell &shl = cloud.GetShell();
    for (KxShell::PolygonHandle plHd = shl.FindNextPolygon(KxShell::PolygonHandle::Null()); !plHd.IsNull(); plHd = shl.FindNextPolygon(plHd)) {
        int nVtx = 0;
        const KxShell::VertexHandle *vtHd = nullptr;
        shl.GetVertexListOfPolygon(nVtx, vtHd, plHd);
        // Corners 0, 1, 2 are stored as 2, 1, 0, which flips the winding; the normals keep their
        // direction.
        for (int i = nVtx - 1; i >= 0; --i) {
            const KxShellVertex *v = shl.GetVertex(vtHd[i]);
            KxVec3 p;
            shl.GetVertexPosition(p, vtHd[i]);
            // A zero normal stands in for a missing vertex, keeping nom in step with vtx.
            const KxVec3 n = v != nullptr ? v->GetNormal() : KxVec3(0.0, 0.0, 0.0);
            const float pf[3] = {(float)p.x, (float)p.y, (float)p.z}, nf[3] = {(float)n.x, (float)n.y, (float)n.z};
            vtx.Add(3, pf);
            nom.Add(3, nf);
        }
    }
    // The member, not the loop's local of the same name: 146 triangles give 1314 floats, hence 438
    // vertices.
    nVtx = (int)(vtx.GetN() / 3);
    particle.Make((int)cloud.GetParticle().GetN(), cloud.GetParticle().GetArray());
}
