#ifndef WZ_WEAPON_WZSOLIDCLOUDGRAPHICCACHE_H
#define WZ_WEAPON_WZSOLIDCLOUDGRAPHICCACHE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"

class WzSolidCloud;
struct WzSolidCloudParticle;

// The particles of one solid cloud as point-sprite data: positions, texture coordinates and
// point sizes, in memory and uploaded together into one OpenGL buffer in three sections.
// A lost context makes every cache forget its buffer without OpenGL calls (ContextLost, one
// class-wide call), since its name belonged to the old context. Main thread, with the
// OpenGL context current for Make and the destructor.
class WzGL2SolidCloudParticleCache {
public:
    WzGL2SolidCloudParticleCache() = default;
    ~WzGL2SolidCloudParticleCache();  // deletes the buffer
    WzGL2SolidCloudParticleCache(const WzGL2SolidCloudParticleCache &) = delete;
    WzGL2SolidCloudParticleCache &operator=(const WzGL2SolidCloudParticleCache &) = delete;

    void Make(int n, const WzSolidCloudParticle particle[]);  // the lists and a new buffer (the old one deleted); n < 1: empty
    void DeleteBuffer(void);                                  // the buffer, when there is one of this context
    static void ContextLost(void);                            // every cache forgets its buffer, without OpenGL calls

    int GetNumParticle(void) const;                  // particles of the last Make
    const KxArray<float> &GetPosition(void) const;   // x, y, z a particle
    const KxArray<float> &GetTexCoord(void) const;   // s, t a particle, (0, 0)
    const KxArray<float> &GetPointSize(void) const;  // twice the radius a particle, m
    unsigned int GetBuffer(void) const;              // the OpenGL buffer name, 0 for none
    unsigned int GetBufferSize(void) const;          // bytes allocated for it
    void GetOffset(unsigned int offset[3]) const;    // byte offsets of positions, texture coordinates, point sizes

private:
    unsigned int CurrentBuffer(void) const;  // the buffer name when it belongs to the current context, else 0

    int nParticle = 0;
    KxArray<float> vtx;                                                   // positions
    KxArray<float> texCoord;                                              // texture coordinates
    KxArray<float> pointSize;                                             // point sizes
    unsigned int vbo = 0;                                                 // OpenGL buffer name, 0 for none
    unsigned int vboSize = 0;                                             // bytes
    unsigned int vtxOffset = 0, texCoordOffset = 0, pointSizeOffset = 0;  // bytes into the buffer
    unsigned int context = 0;                                             // the context generation the buffer was made in

    static unsigned int contextGeneration;  // counts the lost contexts
};

// The drawing cache of one solid cloud: its mesh as vertex and normal lists (each triangle
// with its vertices in reversed order), the colour, a particle texture and the particle
// cache. Filled once by MakeCache; what reaches the screen comes from the cloud's buffer unit.
class WzSolidCloudGraphicCache {
public:
    void MakeCache(const WzSolidCloud &cloud, float alpha);  // fills everything from the cloud (one WzRand for the texture when any is loaded)

    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha, 0 to 1
    int nVtx = 0;                               // vertices in vtx
    KxArray<float> vtx;                         // x, y, z a vertex
    KxArray<float> nom;                         // the vertex's normal beside it
    int texture = -1;                           // a cloud particle texture name, -1 for none
    WzGL2SolidCloudParticleCache particle;      // the particles
};

#endif
