#ifndef WZ_SIMDRAW_WZGROUNDSKY_H
#define WZ_SIMDRAW_WZGROUNDSKY_H

#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "render/wzgl2variablevertexstorage.h"

// The backdrop of every 3D view of a flight: a sky and a ground that stay centred on the
// eye however far the aircraft flies. The simulation owns one for the flight and calls
// DrawBackdrop after the camera and a projection of far distance 40000 m are set: the
// ground grid, then one sky (in fog, the gradation with the horizon gradation setting, else
// the plain dome over the screen cleared to the ground colour) around it. Each drawing
// leaves the depth function LEQUAL with depth writes on, the depth range 0 to 1, the
// stencil test off and blending as it was.
// - The ground grid and the sky draw only where the stencil is 0, and neither writes it:
//   CoverMarking sets it first where what is drawn later covers the backdrop. The software
//   renderer then rejects those pixels before shading them, which it cannot do for a
//   drawing that may discard fragments and writes the stencil.
// - The ground grid marks what it draws with the depth groundMarkDepth (its whole depth
//   range squeezed to that value), and the sky draws only where the depth is farther: the
//   backdrop is the picture of the sky overdrawn by the grid, with every pixel shaded once.
//   The world's camera is set with a cleared depth buffer after it (WzSetCameraPosition),
//   so nothing drawn later is hidden.
// - What is opaque draws unblended: the skies and the mottled grid always, the textured
//   grid when its tile is opaque.
// Each restores the shared renderer's model-view matrix, fog density and specular colour,
// and leaves the texture type none.
//
// Geometry is rebuilt at every call into one scratch store (nothing stays on the GPU), and
// the Make operations build it without OpenGL, as the drawings do: a drawing calls its
// Make operation and draws the store. Every triangle faces an eye above the ground in the
// camera's convention, the ground grids' too, so the backdrop survives back-face culling.
//
// Coordinates: world metres, y up, heading 0 looking along +z. The sky drawings with fog
// and gradation build in the eye-centred frame: origin at the eye, turned by the eye's
// heading only (+z the horizontal forward direction, +y up).
//
// Main thread only; the store serves one call at a time.
class WzGroundSky {
public:
    enum { nRing = 10, nRingPoint = 8 };

    WzGroundSky();  // the ring table; 8 divisions, gradation up to 30 degrees; an empty store
    ~WzGroundSky();
    WzGroundSky(const WzGroundSky &) = delete;
    WzGroundSky &operator=(const WzGroundSky &) = delete;

    // Drawing (OpenGL). The horizon colour and specular switch of DrawByFog, the far
    // distance and specular switch of DrawGradation, the specular switch of DrawCrappy and
    // the attitude of DrawGroundMesh do not change what is drawn.
    enum SKYKIND { SKY_IN_FOG, SKY_GRADATION, SKY_PLAIN };
    struct Colors {
        KxColor gnd, sky, horizon;
    };
    static const double groundMarkDepth;  // 0.5
    // While one lives, the pixels drawn get stencil 1, so that the backdrop leaves them
    // alone: for what covers the backdrop opaquely later in the frame, drawn after the clear
    // that precedes the backdrop. The pixels of the interior's marks (render/wzopengl.h),
    // which the backdrop leaves alone as well, stay as they are. The depth test passes
    // always meanwhile; at its end the stencil test is off and the depth function LEQUAL.
    class CoverMarking {
    public:
        CoverMarking();
        ~CoverMarking();
        CoverMarking(const CoverMarking &) = delete;
        CoverMarking &operator=(const CoverMarking &) = delete;
    };
    // The whole backdrop: the ground grid of the cell size (m), then the sky of the kind
    void DrawBackdrop(SKYKIND kind, const KxVec3 &pos, const KxAtt3 &att, const Colors &col, const double &farZ, int cellSize, KXBOOL specular);
    void ClearToGroundColor(const KxColor &gnd);  // the colour buffer of the pane, the clear colour black again
    void DrawByFog(const KxVec3 &pos, const KxAtt3 &att, const KxColor &gnd, const KxColor &sky, const KxColor &horizon, const double &farZ,
                   KXBOOL specular);  // ground and sky at a tenth of the far distance in ten times the fog
    void DrawGradation(const KxVec3 &pos, const KxAtt3 &att, const KxColor &gnd, const KxColor &sky, const KxColor &horizon, const double &farZ,
                       KXBOOL specular);  // ground, sky shaded from the horizon colour up to the sky colour at 30 degrees
    void DrawCrappy(const KxVec3 &pos, const KxColor &sky, const double &farZ,
                    KXBOOL specular);  // a sky dome in the sky colour
    void DrawGroundMesh(const KxVec3 &pos, const KxAtt3 &att, const KxColor &gnd, int cellSize,
                        KXBOOL specular);  // 12 by 12 cells at y = 0 around the eye: textured, else mottled

    // Geometry, without OpenGL, into the store (emptied first)
    void MakeByFogStrip(const KxVec3 &pos, const KxAtt3 &att, const KxColor &gnd, const KxColor &sky,
                        const double &farZ);                                                  // 50 vertices with colours, one triangle strip, eye-centred
    void MakeGradation(const KxColor &gnd, const KxColor &sky, const KxColor &horizon);       // 66 vertices with colours, triangles, eye-centred
    void MakeCrappyDome(const KxVec3 &pos, const double &farZ);                               // 378 vertices, triangles, world coordinates
    void MakeTexturedGroundRow(const KxVec3 &pos, int row);                                   // 26 vertices with normals of row 0 to 11, one strip
    void MakeMottledGroundRow(const KxVec3 &pos, const KxColor &gnd, int cellSize, int row);  // 26 vertices with colours of row 0 to 11, one strip
    const WzGL2VariableVertexStorage &GetVertexStore(void) const { return *vtxStore; }

    // The tables
    const KxVec3 &GetSkyRingPoint(int ring, int s) const { return skyRing[ring][s]; }      // unit vector; point 7 repeats point 0
    static double HorizonAngle(const KxVec3 &pos, const KxAtt3 &att, const double &farZ);  // the ground's edge below eye level (radians)

private:
    void DrawTexturedGroundMesh(const KxVec3 &pos, const KxColor &gnd, KXBOOL specular);  // the 4050-m tiled grid
    void DrawMottledGroundMesh(const KxVec3 &pos, const KxColor &gnd, int cellSize);      // the grid in vertex colours

    KxVec3 skyRing[nRing][nRingPoint];  // rings 0 to 7 at k² · 30/64 degrees, ring 8 at 30, ring 9 the zenith
    int nDivision = 8;                  // arcs of a quarter circle (fog), shading steps (gradation)
    double gradationAngle = 30.0;       // degrees: where the gradation reaches the sky colour
    WzGL2VariableVertexStorage *vtxStore;
};

#endif
