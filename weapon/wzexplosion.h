#ifndef WZ_WEAPON_WZEXPLOSION_H
#define WZ_WEAPON_WZEXPLOSION_H

#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "base/kxvec3.h"

class WzExistence;

// One fireball or water plume of the explosion pool. Idle while timeRemain is below the
// tolerance. Main thread only.
class WzExplosion {
public:
    enum { WZEXPLOSION_FIREBALL = 0, WZEXPLOSION_WATERPLUME = 1 };

    WzExplosion();  // links, times and final size zero

    void Explode(const KxVec3 &pos, const double &life, const double &size1, const double &size2,
                 KXBOOL withFlash);                                                                      // starts a fireball
    void WaterPlume(const KxVec3 &pos, const double &life, const double &radius, const double &height);  // starts a plume
    void Move(const double &dt);                                                                         // ages it

    // The unit meshes every explosion is drawn with (wzexplosion_geometry.cpp): a fireball of
    // radius 1 round the origin, whole and upper half, each in both windings, and a plume
    // wall of radius 1 and height 1 with a crown-shaped top edge. The meshes are built from
    // the two tables into units of the shared buffer manager, once per graphics context:
    // a Prepare call makes the missing units and fills every unit it has, so that after a
    // lost context the same handles are filled again. A handle of noBuffer has no unit.
    enum { noBuffer = 2147483647 };  // the buffer manager's null handle
    enum { FIREBALL = 0, HALF_FIREBALL = 1, REVERSE_FIREBALL = 2, REVERSE_HALF_FIREBALL = 3, numFireballMesh = 4 };
    enum { numFireBallVtx = 96, numCircle = 17, numWaterPlumeVtx = 68 };
    static const float *FireBallVtx(void);  // 96 corners x, y, z: 32 triangles, clockwise seen from outside
    static const float *Circle(void);       // 17 points x, height, z round the y axis; the last repeats the first
    static void MakeFireballVertexArray(KxGLVertexBuffer vtx[numFireballMesh],
                                        KxGLNormalBuffer nom[numFireballMesh]);           // the four meshes as triangles, by the enum above
    static void MakeWaterPlumeVertexArray(KxGLVertexBuffer &vtx, KxGLNormalBuffer &nom);  // the plume as one triangle strip
    static void PrepareFireballVertexArray(void);                                         // the four fireball units made and filled
    static void PrepareWaterPlumeVertexArray(void);                                       // the plume unit made and filled
    static int fireballVboHd, halfFireballVboHd, reverseFireballVboHd, reverseHalfFireballVboHd, waterPlumeVboHd;

    // How the explosion shows in this frame, seen from eye (wzexplosion_draw.cpp): a
    // fireball grows from size1 to size2 in 0.6 s and turns from red to dark grey within its
    // first second, after its flash (the first 0.05 s, white at half the final radius) when
    // it has one; a plume fades to 0.4 opaque as its time runs out.
    struct Look {
        KXBOOL visible = KXFALSE;    // KXFALSE: nothing is drawn
        int mesh = -1;               // the fireball mesh (FIREBALL ...), or -1 for the plume wall
        KXBOOL textured = KXFALSE;   // a picture of wzFlashTex or wzExplosionTex is laid over it as a billboard
        unsigned int texture = 0;    // that picture's texture name
        float color[4] = {};         // red, green, blue, alpha, 0 to 1
        KxVec3 origin;               // where the unit mesh's origin goes, m
        KxVec3 scale;                // the unit mesh's scaling along x, y, z
        float billboardSize = 0.0f;  // side of the billboard the picture spans, m (fireballs)
    };
    Look GetLook(const KxVec3 &eye) const;
    static int PickPicture(int seed, int numPicture);  // 0 to numPicture - 1: the non-negative remainder of seed
    // Draws the look with the per-pixel shading renderer, making the unit meshes when they are
    // missing or not ready; the two flags change nothing.
    void Draw(const KxVec3 &eye, KXBOOL, KXBOOL) const;
    static void DrawLook(const Look &look);  // the same for a look of the caller's
    static void ReadyDrawing(void);          // the unit meshes made and the looks' program readied, drawing no pixel

    int kind;                  // 0 fireball, 1 water plume
    KxVec3 pos;                // m; a fireball larger than its height sits at height 0
    double timeRemain;         // s left
    double timePassed;         // s since the start
    double size1;              // fireball: radius at the start; plume: height, m
    double size2;              // fireball: final radius; plume: radius, m
    KXBOOL withFlash;          // fireball shown with a flash at the start
    int randomSeed;            // drawn at every start; picks the pictures
    WzExplosion *next, *prev;  // links of the holder's active or free list
};

// One recorded start of an explosion or plume.
class WzExplosionRecord {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;  // the position the caller gave, m
    float life = 0.0f;                   // s
    float size1 = 0.0f, size2 = 0.0f;    // as in WzExplosion
    int withFlash = 0;                   // KXBOOL; 0 for a plume
    int kind = 0;                        // 0 fireball, 1 water plume
    WzExistence *owner = nullptr;        // the object that caused it, or null; not owned
};

#endif
