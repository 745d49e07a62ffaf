#ifndef WZ_WEAPON_WZSOLIDCLOUDS_H
#define WZ_WEAPON_WZSOLIDCLOUDS_H

#include <memory>
#include <vector>

#include "app/wzflightfilelinesource.h"
#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec3.h"
#include "render/wzenvironment.h"
#include "shell/kxshell.h"
#include "shell/kxshelllattice.h"

class KxGLParticleManager;
class KxMatrix4x4;
class WzSolidCloudGraphicCache;
class WzWeather;

// Solid clouds: each a closed mesh shaped like a lumpy dome, with a cell lattice over it for
// fast inside tests and a few hundred soft particles inside it for drawing. The set is made
// round the player when a flight is prepared, asked every frame whether the eye is inside a
// cloud, handed to the frame's particle manager or drawn as meshes, and written and read as
// the flight-file block that begins with "SLDCLOUD". Random draws come from WzRand in the order
// the code gives. Main thread only; the drawing with the OpenGL context current.
//
// Files: wzsolidclouds.cpp (making, particles, inside test), wzsolidclouds_template.cpp (the
// template dome), wzsolidclouds_block.cpp (the flight-file block), wzsolidclouds_draw.cpp
// (buffers, drawing caches, particle hand-off, the in-cloud overlay).

// One particle: a plain value.
struct WzSolidCloudParticle {
    KxVec3 position;     // centre, world coordinates, m
    double size = 0.0;   // half the drawn point size, m
    int pattern = 0;     // 0 to 7: the picture of the particle sprite texture
    double shade = 0.0;  // -0.05 to 0.05, added to the grey level
};

class WzSolidCloud {
public:
    typedef WzSolidCloudParticle CloudParticle;

    // The template every cloud starts from: a closed dome of 75 vertices (61 on a sphere of
    // radius about 5, 14 in the flat floor), 146 triangles wound counter-clockwise seen from
    // outside, each with its unit face normal. Computed once.
    enum { numTemplateVtx = 75, numTemplateTri = 146 };
    struct Template {
        KxVec3 vtx[numTemplateVtx];
        int tri[numTemplateTri][3];  // 0-based vertex numbers
        KxVec3 nom[numTemplateTri];
    };
    static const Template &GetTemplate(void);
    static constexpr double templateFloorY = -2.777851;

    WzSolidCloud();   // no particles, an empty mesh and lattice, no buffer unit; its drawing cache made
    ~WzSolidCloud();  // deletes the drawing cache
    WzSolidCloud(const WzSolidCloud &) = delete;
    WzSolidCloud &operator=(const WzSolidCloud &) = delete;

    // Making
    void Initialize(void);                                                                                          // empties particles and mesh
    void Make(const KxVec3 &center, const double &sizeX, const double &sizeZ, const double &y0, const double &y1);  // the template made lumpy and placed
    void MakeReady(void);                       // after the mesh changed: box, centre, vertex normals, lattice and 400 particles
    void ScatterParticle(int n);                // up to n particles inside the mesh; prints the number placed
    KXBOOL IsInCloud(const KxVec3 &pos) const;  // inside the box and, by the lattice, inside the mesh

    // Reading
    const KxShell &GetShell(void) const;
    KxShell &GetShell(void);                       // for the block reader, which calls MakeReady after
    const KxVec3 &GetCenter(void) const;           // middle of the box
    void GetBoundingBox(KxVec3 bbx[2]) const;      // minimum, maximum corner
    KXBOOL HasVolume(void) const;                  // the mesh encloses a positive volume
    const KxShellLattice &GetLattice(void) const;  // the inside test's grid; none without volume
    const KxArray<CloudParticle, 1> &GetParticle(void) const;

    // Mesh buffer (wzsolidclouds_draw.cpp)
    void MakeVertexArray(KxGLVertexBuffer &vtx, KxGLNormalBuffer &nom, KxGLColorBuffer &col) const;  // each triangle reversed, white, alpha 220
    void MakeOpenGlList(void);                                                                       // fills the cloud's unit (made on first use)
    int GetBufferHandle(void) const;                                                                 // noBuffer until made

    // Drawing (wzsolidclouds_draw.cpp): the drawing cache is made at the first draw (trace
    // lines once); the unit is made again whenever it is not ready. Looks the same by day and
    // night and in any weather.
    WzSolidCloudGraphicCache *CreateGraphicCache(void);  // a new empty cache, the old one deleted
    void DeleteGraphicCache(void);                       // nothing without one
    const WzSolidCloudGraphicCache *GetGraphicCache(void) const;
    KXBOOL IsGraphicCacheMade(void) const;                   // the first draw made it
    static float GetCacheAlpha(void);                        // 0.863 without a cloud texture, else 1
    void Draw(WZENVIRONMENT env, const WzWeather &weather);  // the mesh, shaded, face culling off
    double GetParticleReach(void) const;                     // m from the centre that the particles' drawn squares reach; 0 without particles
    void GetParticleBox(KxVec3 box[2]) const;  // the box (minimum, maximum corner) of the particles' drawn squares; the centre twice without particles

    static constexpr int noBuffer = 2147483647;  // a handle naming no unit

private:
    std::unique_ptr<WzSolidCloudGraphicCache> graphicCache;
    KXBOOL graphicCacheMade = KXFALSE;
    KxArray<CloudParticle, 1> particle;
    KxShell shl;
    KxShellLattice ltc;
    KxVec3 bbx[2] = {KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 0.0, 0.0)};  // box of the mesh, m
    KxVec3 center = KxVec3(0.0, 0.0, 0.0);                           // its middle
    KXBOOL hasVolume = KXFALSE;                                      // the mesh encloses a positive volume
    int vboHd = noBuffer;
};

// The solid clouds of one flight.
class WzSolidClouds {
public:
    enum { numOverlayVtx = 30 };

    // The set
    KXBOOL IsReady(void) const;  // holds at least one cloud
    int GetNumCloud(void) const;
    const WzSolidCloud &GetCloud(int i) const;                                                                            // 0 <= i < GetNumCloud()
    void CleanUp(void);                                                                                                   // no cloud
    void Make(int n, const KxVec3 &center, const double &range, const double &size, const double &y0, const double &y1);  // appends n clouds
    KXBOOL IsInCloud(const KxVec3 &pos) const;                                                                            // inside some cloud
    void Test(void);                                                                                                      // does nothing

    // Flight-file block "SLDCLOUD" (wzsolidclouds_block.cpp)
    KXRESULT Save(KxTextOutputStream &out) const;  // the whole block; KXERR when a write failed
    // The lines after "SLDCLOUD"; KXERR: a refused line (message naming it). Each cloud is made
    // ready (MakeReady) unless makeReady is KXFALSE: then only its mesh is read, and the cloud
    // has no volume, lattice or particles, nor uses a random draw (for a reader that wants
    // the meshes alone, such as a check of what the writer wrote).
    KXRESULT Load(WzFlightFileLineSource &in, KXBOOL makeReady = KXTRUE);

    // Drawing (wzsolidclouds_draw.cpp); a, b, c: near, far and tangent of the view cone
    // The visible clouds' particles; a cloud marked in drawnElsewhere (by its number) is left out.
    // The manager takes room for every cloud's particles first, so that it keeps its storage
    // however the clouds drawn elsewhere and in view change from frame to frame.
    void AddToParticleManager(KxGLParticleManager &manager, WZENVIRONMENT env, const WzWeather &weather, const KxVec3 &viewDirection,
                              const KxMatrix4x4 &viewMat, const double &a, const double &b, const double &c,
                              const std::vector<bool> *drawnElsewhere = nullptr) const;
    void AddCloudToParticleManager(KxGLParticleManager &manager, int i, WZENVIRONMENT env) const;  // every particle of cloud i, in the same colours
    void Draw(WZENVIRONMENT env, const WzWeather &weather, const KxMatrix4x4 &viewMat, const double &a, const double &b,
              const double &c);  // the visible clouds as meshes
    void MakeOpenGlList(void);   // every cloud's unit
    void BeginDrawCloud(void);   // nothing to set up
    void EndDrawCloud(void);     // nothing to restore

    // The overlay that hides the distance while the eye is inside a cloud: five grey squares
    // across the line of sight, 400 to 200 m ahead, each letting 0.4 of what lies behind it
    // through, depth-tested like the world so that everything nearer than 200 m stays clear.
    // The squares at eye-space depths 400, 350, 300, 250 and 200 m, each as two triangles,
    // mapped by the inverse of the view matrix (world to eye, the view looking along +z).
    static void MakeOverlayVertexArray(float vtx[numOverlayVtx * 3], const KxMatrix4x4 &viewMat);
    static void GetOverlayColor(float rgba[4], const KxColor &color);  // the colour's red, green and blue / 255, alpha 0.6
    // Draws the overlay with the shared flat renderer in the fog colour; the transparency
    // flag changes nothing. No depth, blending or culling state is changed.
    void ReduceVisibilityByPolygon(const KxMatrix4x4 &viewMat, const KxColor &color, KXBOOL transparency) const;

private:
    std::vector<std::unique_ptr<WzSolidCloud>> cloud;  // in the order made or read; a cloud never moves
};

#endif
