#ifndef KX_RENDER_KXGLSL3DDRAWING_H
#define KX_RENDER_KXGLSL3DDRAWING_H

#include "base/kxdefs.h"
#include "render/kxgl.h"
#include "render/kxglslconst.h"

// The 3D renderers: one compiled program of one of the kinds below, the locations of every
// uniform and attribute any kind may have (-1 when the program has none; an operation that
// needs a missing location does nothing) and a cache of the uniform values read back.
// A renderer draws only between KxGLSLUse3DRenderer and KxGLSLEndUse3DRenderer, and the
// setters upload to the program in use, so they are called while it is in use. Setters
// return KXOK when they uploaded, KXERR for a null renderer, an index out of range or a
// missing location. Thread that owns the OpenGL context only.
//
// Kinds, uniforms and creation: kxglsl3ddrawing.cpp. Use and drawing: kxglsl3duse.cpp.

// The values that decide what a renderer's drawings cover, as last set (uploaded, or staged
// for the next use): what a depth-only renderer takes from the renderer it stands for while
// it draws in its place, and gives back afterwards. All fields are four bytes wide, so that
// two sets compare by their bytes.
struct KxGLSL3DDrawingValues {
    int zOffsetEnabled;
    GLfloat zOffset;  // added to the normalised depth
    GLfloat alphaCutOff;
    int textureType;  // KXGLSL_TEX_TYPE_*
    GLint textureUnit;
    GLfloat textureTileTransform[16];  // OpenGL column order
    int billBoardTransformType;
    GLfloat billBoardCenter[3], billBoardDimension[2];
    GLfloat pointSize;  // pixels, vari-colour kind
};

struct KxGLSL3DRenderer {
    int inUse;  // 1 between use and end of use
    GLuint programIdent, vertexShaderIdent, fragmentShaderIdent;

    GLint uniformProjectionPos, uniformModelViewPos, uniformViewportWidthPos, uniformViewportHeightPos;
    GLint uniformMarkerTypePos, uniformEnabledLightCountPos, uniformLightPosPos, uniformLightColorPos;
    GLint uniformSpecularColorPos, uniformSpecularExponentPos, uniformAmbientColorPos, uniformAlphaCutOffPos;
    GLint uniformFogEnabledPos, uniformFogDensityPos, uniformFogColorPos, uniformDimensionPos;
    GLint uniformRadius1Pos, uniformRadius2Pos, uniformMaxIntensityPos, uniformAngleIntervalPos;
    GLint uniformAngleOffsetPos, uniformExponentPos;
    GLint uniformColorPos;    // no program declares a uniform colour: always -1
    GLfloat uniformColor[4];  // colour of every vertex drawn without a colour array

    GLint textureTypePos, useNegativeOneToPositiveOneTexCoordPos, useTexturePos, textureSampleCoeffPos;
    GLint textureTileTransformPos, textureIdentPos, billBoardCenterPos, billBoardTransformTypePos;
    GLint billBoardDimensionPos;
    int textured;  // 1 while the texture type set weighs a texture in (useTexture 1), else 0

    GLint useZOffsetPos, zOffsetPos, usePointSizeInPixelPos, usePointSizeIn3DPos, usePointClippingCirclePos;
    GLint texCoordRangePos, uniformPointSizePos;

    GLfloat useShadowMap[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE], useShadowTest[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
    GLint shadowMapTexture;                                         // texture unit of the depth texture that holds every map
    GLfloat shadowMapRegion[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE * 4];  // each map's left, bottom, width, height in that texture's coordinates
    GLfloat shadowMapTransform[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE * 16];
    GLfloat lightDistOffset[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE], lightDistScale[KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE];
    GLint useShadowMapPos, useShadowTestPos, shadowMapTransformPos, shadowMapTexturePos, shadowMapRegionPos;
    GLint lightDistOffsetPos, lightDistScalePos;

    GLint attribVertexPos;
    GLint attribColorPos;  // colorIn, or color in the per-vertex kind
    int colorArrayEnabled;
    GLint attribNormalPos;
    GLint attribTexCoordPos;  // texCoord, or texCoordIn in the point-sprite kind
    int texCoordArrayEnabled;
    GLint attribViewOffsetPos, attribPixelOffsetPos, attribPointSizePos;

    double projection[16], modelView[16];  // the last set, OpenGL column order

    // The lights by index. The program takes them packed: the enabled ones first, in the
    // order of their indices, then the others, with the count of the enabled ones.
    GLfloat ambientColor[3];
    GLfloat lightEnabled[KXGLSL_MAX_NUM_LIGHT];  // 1 on, 0 off
    GLfloat lightPos[KXGLSL_MAX_NUM_LIGHT * 4];  // unit directions towards the lights, view coordinates, w 0
    GLfloat lightColor[KXGLSL_MAX_NUM_LIGHT * 3];
    GLfloat specularExponent;
    GLfloat specularColor[3];

    GLfloat fogDensity;
    int fogEnabled;       // fog on (1) or off (0) as last set or staged
    GLfloat fogColor[4];  // as last set or staged
    unsigned int staged;  // KXGLSL_STAGED_* values set while the renderer was not in use; uploaded at its next use

    KxGLSL3DDrawingValues drawing;
    int normalsUnread;                  // 1: takes the drawings that feed normals and leaves the normals unread
    const KxGLSL3DRenderer *standsFor;  // the renderer whose depth a depth-only one draws, keyed as that one; else null
    unsigned int readiedPasses;         // the batch passes (KxShellExtBatch) whose state its program has been made ready for
};

// The values that the shared setters stage in a renderer not in use, without making its
// program current: the next KxGLSLUse3DRenderer uploads them.
enum {
    KXGLSL_STAGED_PROJECTION = 1,
    KXGLSL_STAGED_MODELVIEW = 2,
    KXGLSL_STAGED_FOG = 4,
    KXGLSL_STAGED_DRAWING = 8,  // the drawing values
    KXGLSL_STAGED_SHADOWMAP = 16,
    KXGLSL_STAGED_LIGHTING = 32,
};

// Creation and deletion
KxGLSL3DRenderer *KxGLSLCreateAndInitialize3DRenderer(void);        // a record with starting values, no program; null without memory
KxGLSL3DRenderer *KxGLSLCreateVariColor3DRenderer(void);            // each creator: a new renderer, or null (messages say why)
KxGLSL3DRenderer *KxGLSLCreateVariColorUntextured3DRenderer(void);  // vari-colour as with no texture set: no texture lookup
KxGLSL3DRenderer *KxGLSLCreateVariColorPerVtxShading3DRenderer(void);
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShading3DRenderer(void);
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShadingUnshadowed3DRenderer(void);            // lit per pixel without the shadow-map test: no map lookups
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShadingUntextured3DRenderer(void);            // lit per pixel as with no texture set: no texture lookup
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShadingUntexturedUnshadowed3DRenderer(void);  // neither texture lookup nor shadow-map test
KxGLSL3DRenderer *KxGLSLCreateVariColorBillBoard3DRenderer(void);
KxGLSL3DRenderer *KxGLSLCreateFlash3DRenderer(void);
KxGLSL3DRenderer *KxGLSLCreateFlashByPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLCreateVariColorMarker3DRenderer(void);
KxGLSL3DRenderer *KxGLSLCreateVariColorMarkerByPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLCreateVariColorPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLCreateParticleSprite3DRenderer(void);                      // textured point sprites of a particle batch
KxGLSL3DRenderer *KxGLSLCreateSprite3DRenderer(void);                              // textured sprite triangles: colour times texel, unlit
KxGLSL3DRenderer *KxGLSLCreateFlat3DRenderer(void);                                // vari-colour kind
KxGLSL3DRenderer *KxGLSLCreateMonoColorBillBoard3DRenderer(void);                  // billboard kind
KxGLSL3DRenderer *KxGLSLCreateMonoColorMarker3DRenderer(void);                     // marker kind
KxGLSL3DRenderer *KxGLSLCreateMonoColorMarkerByPointSprite3DRenderer(void);        // marker by point sprite kind
KxGLSL3DRenderer *KxGLSLCreateMonoColorPerVtxShading3DRenderer(void);              // per-vertex shading kind
KxGLSL3DRenderer *KxGLSLCreateMonoColorPerVtxShadingWithTexCoord3DRenderer(void);  // per-vertex shading kind
KxGLSL3DRenderer *KxGLSLCreateVariColorPerVtxShadingWithTexCoord3DRenderer(void);  // per-vertex shading kind
KxGLSL3DRenderer *KxGLSLCreateMonoColorPerPixShading3DRenderer(void);              // per-pixel shading kind
KxGLSL3DRenderer *KxGLSLCreateMonoColorPerPixShadingWithTexCoord3DRenderer(void);  // per-pixel shading kind
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShadingWithTexCoord3DRenderer(void);  // per-pixel shading kind
// The depth-only kinds: the position (by the same code, so the same depth to the bit), the
// depth offset, the texturing and the alpha cut-off of the colour kinds, without their
// lighting, shadow test or fog, for drawings that write depth alone.
KxGLSL3DRenderer *KxGLSLCreateDepthOnly3DRenderer(void);                             // in place of the vari-colour kind: its arrays and point size
KxGLSL3DRenderer *KxGLSLCreateDepthOnlyShading3DRenderer(void);                      // in place of a shading kind: its arrays, the normals unread
int KxGLSLGetTextureUniformPos(KxGLSL3DRenderer *renderer, const char *callerName);  // looks up the nine texturing uniforms; the number missing
void KxGLSL3DRendererInitializeUniform(KxGLSL3DRenderer *renderer);                  // every uniform present gets its starting value
void KxGLSLDelete3DRenderer(KxGLSL3DRenderer *renderer);                             // deletes program, shaders and record; null ignored
void KxGLSLForget3DRenderer(KxGLSL3DRenderer *renderer);                             // frees the record without any OpenGL call (context lost)

// Drawing values. Take: to gets from's matrices, drawing values and uniform colour, uploaded
// at once when to is in use, else at its next use (only what differs). Upload: what was
// staged, to the renderer whose program is current (its use does it).
void KxGLSLTake3DRendererDrawingValues(KxGLSL3DRenderer *to, const KxGLSL3DRenderer *from);
void KxGLSLUploadStaged3DRenderer(KxGLSL3DRenderer *renderer);

// Transformation
void KxGLSLSet3DRendererProjectionfv(KxGLSL3DRenderer *renderer, const GLfloat m[16]);
void KxGLSLSet3DRendererProjectiondv(KxGLSL3DRenderer *renderer, const GLdouble m[16]);
void KxGLSLSet3DRendererModelViewfv(KxGLSL3DRenderer *renderer, const GLfloat m[16]);
void KxGLSLSet3DRendererModelViewdv(KxGLSL3DRenderer *renderer, const GLdouble m[16]);
// The same for a renderer that may not be in use: uploaded at once when it is in use,
// else kept and uploaded at its next use
void KxGLSLStage3DRendererProjectionfv(KxGLSL3DRenderer *renderer, const GLfloat m[16]);
void KxGLSLStage3DRendererModelViewfv(KxGLSL3DRenderer *renderer, const GLfloat m[16]);
void KxGLSLStage3DRendererModelViewdv(KxGLSL3DRenderer *renderer, const GLdouble m[16]);
void KxGLSLGet3DRendererProjectionfv(GLfloat m[16], const KxGLSL3DRenderer *renderer);
void KxGLSLGet3DRendererProjectiondv(GLdouble m[16], const KxGLSL3DRenderer *renderer);
void KxGLSLGet3DRendererModelViewfv(GLfloat m[16], const KxGLSL3DRenderer *renderer);
void KxGLSLGet3DRendererModelViewdv(GLdouble m[16], const KxGLSL3DRenderer *renderer);
void KxGLSLTake3DRendererMatrices(KxGLSL3DRenderer *renderer, const KxGLSL3DRenderer *from);  // from's last projection and model-view
KXRESULT KxGLSLSet3DRendererViewportDimensionf(KxGLSL3DRenderer *renderer, GLfloat width, GLfloat height);
KXRESULT KxGLSLSet3DRendererZOffsetEnabled(KxGLSL3DRenderer *renderer, int enabled);
KXRESULT KxGLSLSet3DRendererZOffset(KxGLSL3DRenderer *renderer, GLfloat offset);
GLfloat KxGLSLGet3DRendererZOffsetInForce(const KxGLSL3DRenderer *renderer);  // the depth offset its drawings take: the one set when enabled, else 0

// Colour, cut-off, texturing
KXRESULT KxGLSLSet3DRendererUniformColorfv(KxGLSL3DRenderer *renderer, const GLfloat color[4]);
KXRESULT KxGLSLSet3DRendererAlphaCutOff(KxGLSL3DRenderer *renderer, GLfloat alphaCutOff);
KXRESULT KxGLSLSet3DRendererTextureType(KxGLSL3DRenderer *renderer, int textureType);
KXRESULT KxGLSLSet3DRendererTextureIdentifier(KxGLSL3DRenderer *renderer, GLint textureUnit);
KXRESULT KxGLSLSet3DRendererUniformTextureTilingMatrixfv(KxGLSL3DRenderer *renderer, const GLfloat m[16]);
KXRESULT KxGLSLSet3DRendererBillBoardClippingType(KxGLSL3DRenderer *renderer, int clippingType);
KXRESULT KxGLSLSet3DRendererPointSpriteClippingType(KxGLSL3DRenderer *renderer, int clippingType);
KXRESULT KxGLSLSet3DRendererBillBoardTransformType(KxGLSL3DRenderer *renderer, int transformType);
KXRESULT KxGLSLSet3DRendererBillBoardfv(KxGLSL3DRenderer *renderer, const GLfloat center[3], const GLfloat dimension[2]);
KXRESULT KxGLSLSet3DRendererUniformTextureCoordRange(KxGLSL3DRenderer *renderer, GLfloat range);

// Lighting (light index 0 to 7; light 0 is on from creation, the others off)
KXRESULT KxGLSLSet3DRendererLightEnabled(KxGLSL3DRenderer *renderer, int idx, int enabled);                      // on (not 0) or off
KXRESULT KxGLSLSet3DRendererUniformLightDirectionfv(KxGLSL3DRenderer *renderer, int idx, const GLfloat dir[3]);  // world: turned by the model-view
KXRESULT KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(KxGLSL3DRenderer *renderer, int idx, const GLfloat dir[3]);
KXRESULT KxGLSLSet3DRendererLightColor(KxGLSL3DRenderer *renderer, int idx, const GLfloat color[3]);
KXRESULT KxGLSLSet3DRendererAmbientColor(KxGLSL3DRenderer *renderer, const GLfloat color[3]);
KXRESULT KxGLSLSet3DRendererSpecularColor(KxGLSL3DRenderer *renderer, const GLfloat color[3]);
KXRESULT KxGLSLGet3DRendererSpecularColor(GLfloat color[3], const KxGLSL3DRenderer *renderer);
KXRESULT KxGLSLSet3DRendererSpecularExponent(KxGLSL3DRenderer *renderer, GLfloat exponent);
void KxGLSLUpload3DRendererLighting(KxGLSL3DRenderer *renderer);  // every light, ambient and specular uniform present, from the record; in use
// The same for a renderer that may not be in use: set at once in use, else kept in the record
// and the whole lighting uploaded at its next use
void KxGLSLStage3DRendererLightDirectionfv(KxGLSL3DRenderer *renderer, int idx, const GLfloat dir[3]);  // turned by the record's model-view now
void KxGLSLStage3DRendererLightDirectionInCameraCoordinatefv(KxGLSL3DRenderer *renderer, int idx, const GLfloat dir[3]);
void KxGLSLStage3DRendererLightColor(KxGLSL3DRenderer *renderer, int idx, const GLfloat color[3]);
void KxGLSLStage3DRendererAmbientColor(KxGLSL3DRenderer *renderer, const GLfloat color[3]);
void KxGLSLStage3DRendererSpecularColor(KxGLSL3DRenderer *renderer, const GLfloat color[3]);
void KxGLSLStage3DRendererSpecularExponent(KxGLSL3DRenderer *renderer, GLfloat exponent);

// Fog
KXRESULT KxGLSLSet3DRendererUniformFogEnabled(KxGLSL3DRenderer *renderer, int enabled);
KXRESULT KxGLSLSet3DRendererUniformFogDensity(KxGLSL3DRenderer *renderer, GLfloat density);
KXRESULT KxGLSLSet3DRendererUniformFogColor(KxGLSL3DRenderer *renderer, const GLfloat color[4]);
GLfloat KxGLSLGet3DRendererFogDensity(const KxGLSL3DRenderer *renderer);                                          // cached; 0 for null
void KxGLSLStage3DRendererFog(KxGLSL3DRenderer *renderer, int enabled, const GLfloat color[4], GLfloat density);  // all three, staged as above

// Flashes, markers, points
KXRESULT KxGLSLSet3DRendererUniformFlashSize(KxGLSL3DRenderer *renderer, GLfloat size);
KXRESULT KxGLSLSet3DRendererUniformMarkerDimension(KxGLSL3DRenderer *renderer, GLfloat dimension);  // half size or sprite size, pixels
KXRESULT KxGLSLSet3DRendererFlashRadius(KxGLSL3DRenderer *renderer, GLfloat radius1, GLfloat radius2);
KXRESULT KxGLSLSet3DRendererUniformMarkerType(KxGLSL3DRenderer *renderer, int markerType);
KXRESULT KxGLSLSet3DRendererPointSizeMode(KxGLSL3DRenderer *renderer, int mode);
KXRESULT KxGLSLSet3DRendererUniformPointSize(KxGLSL3DRenderer *renderer, GLfloat size);  // vari-colour kind only

// Shadow maps (map index 0 to 2). The maps lie side by side in one depth texture, each in
// its region (left, bottom, width, height in the texture's coordinates; the whole texture
// until set), so that the shadow test looks up the texture once for the map that holds a
// fragment.
KXRESULT KxGLSLSet3DRendererUniformShadowMapMode(KxGLSL3DRenderer *renderer, int idx, int mode);
KXRESULT KxGLSLSet3DRendererUniformShadowMapTexture(KxGLSL3DRenderer *renderer, GLint textureUnit);  // the texture of every map
KXRESULT KxGLSLSet3DRendererUniformShadowMapRegion(KxGLSL3DRenderer *renderer, int idx, const GLfloat region[4]);
KXRESULT KxGLSLSet3DRendererUniformShadowMapTransformation(KxGLSL3DRenderer *renderer, int idx, const GLfloat m[16]);
KXRESULT KxGLSLSet3DRendererUniformLightDistOffset(KxGLSL3DRenderer *renderer, int idx, GLfloat offset);
KXRESULT KxGLSLSet3DRendererUniformLightDistScaling(KxGLSL3DRenderer *renderer, int idx, GLfloat scale);
void KxGLSLUpload3DRendererShadowMaps(KxGLSL3DRenderer *renderer);  // every map uniform present, from the record; in use
// The same for a renderer that may not be in use, as the staged values above: the record
// takes them at once, the program at once in use, else at its next use. A renderer without
// the shadow-map uniforms keeps them in the record only.
void KxGLSLStage3DRendererShadowMapMode(KxGLSL3DRenderer *renderer, int idx, int mode);
void KxGLSLStage3DRendererShadowMap(KxGLSL3DRenderer *renderer, int idx, GLint textureUnit, const GLfloat region[4], const GLfloat m[16], GLfloat distOffset,
                                    GLfloat distScale);  // unit of the texture of every map, region, transformation, depth offset and scale
// 1 when a fragment of a draw whose vertices lie in the box (model coordinates, brought into
// view coordinates by modelView, column order) may be tested against a map in use, as the
// record's maps stand; 0 when every such map's volume misses the box, so that the draw looks
// the same without the shadow test. A null box reaches every volume.
int KxGLSL3DRendererShadowMapsMayReach(const KxGLSL3DRenderer *renderer, const GLfloat modelView[16], const GLfloat boxMin[3], const GLfloat boxMax[3]);

// Use (kxglsl3duse.cpp)
GLuint KxGLSLUse3DRenderer(KxGLSL3DRenderer *renderer);   // the program in use before; null only reports it
void KxGLSLEndUse3DRenderer(KxGLSL3DRenderer *renderer);  // disables its arrays; the program in use stays
int KxGLSLCheck3DRendererIsInUse(const KxGLSL3DRenderer *renderer);
KXRESULT KxGLSL3DRendererApplySphereMap(int width, int height, float *bitmap, const KxGLSL3DRenderer *renderer, int specular);

// Drawing (kxglsl3duse.cpp): mode, vertex count, then the arrays of the name (or byte
// offsets while a buffer is bound to GL_ARRAY_BUFFER). KXERR, drawing nothing, for a null
// renderer or one that lacks an attribute the operation needs or has one it must not have.
KXRESULT KxGLSLDrawPrimitiveVtxfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx);
KXRESULT KxGLSLDrawPrimitiveVtxColfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col);
KXRESULT KxGLSLDrawPrimitiveVtxTexCoordColfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                             const GLfloat *col);
KXRESULT KxGLSLDrawPrimitiveVtxNomfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *nom);
KXRESULT KxGLSLDrawPrimitiveVtxTexCoordNomfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                             const GLfloat *nom);
KXRESULT KxGLSLDrawPrimitiveVtxNomColfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *nom, const GLfloat *col);
KXRESULT KxGLSLDrawPrimitiveVtxTexCoordNomColfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                                const GLfloat *nom, const GLfloat *col);
KXRESULT KxGLSLDrawPrimitiveVtxColVoffsetTexcoordfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col,
                                                    const GLfloat *vOffset, const GLfloat *texCoord);
KXRESULT KxGLSLDrawPrimitiveVtxVoffsetTexcoordfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *vOffset,
                                                 const GLfloat *texCoord);
KXRESULT KxGLSLDrawPrimitiveVtxColVoffsetfv(KxGLSL3DRenderer *renderer, GLsizei n, const GLfloat *vtx, const GLfloat *col,
                                            const GLfloat *vOffset);  // always triangles
KXRESULT KxGLSLDrawPrimitiveVtxPixelOffsetfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *pixelOffset);
KXRESULT KxGLSLDrawPrimitiveVtxColPixelOffsetfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col,
                                                const GLfloat *pixelOffset);
KXRESULT KxGLSLDrawPrimitiveVtxTexCoordColPointSizefv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                                      const GLfloat *col, const GLfloat *pointSize);
KXRESULT KxGLSLDrawPrimitiveVtxTexCoordPointSizefv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                                   const GLfloat *pointSize);
KXRESULT KxGLSLDrawPrimitiveVtxColPointSizefv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col,
                                              const GLfloat *pointSize);

#endif
