#ifndef KX_RENDER_KXGLSLCPP_H
#define KX_RENDER_KXGLSLCPP_H

#include <cstddef>

#include "base/kxcolor.h"
#include "render/kxgl.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslplain2ddrawing.h"

// Current-renderer objects: constructing one makes one renderer current (ending the object
// that was current before) and destroying it, or EndUseRenderer, ends it again; while it is
// current its members set uniforms and draw through the renderer it holds. Made on the
// stack around a batch of drawing, one at a time: a nested object takes over silently and
// the outer one warns when it is destroyed. A null renderer (the shared set not made) ends
// the program with a message. The renderers are not owned. Main thread only.
//
// Forwarding members try the held renderers in turn (3D first, then the bitmap-font and
// plain 2D renderers where they have the operation) and do nothing when none fits; they do not check
// that the object is current. Drawing members take a KxGL::PRIMITIVE_TYPE or an OpenGL mode.
class KxGLSLRenderer {
public:
    explicit KxGLSLRenderer(KxGLSL3DRenderer *renderer);          // makes a 3D renderer current
    explicit KxGLSLRenderer(KxGLSLPlain2DRenderer *renderer);     // makes a plain 2D renderer current
    explicit KxGLSLRenderer(KxGLSLBitmapFontRenderer *renderer);  // makes a bitmap-font renderer current
    ~KxGLSLRenderer();                                            // as EndUseRenderer
    KxGLSLRenderer(const KxGLSLRenderer &) = delete;
    KxGLSLRenderer &operator=(const KxGLSLRenderer &) = delete;

    void EndUseRenderer(void);                      // ends the held renderer; warns when this object is not current
    operator KxGLSL3DRenderer *() const;            // the held 3D renderer, or null
    static const KxGLSLRenderer *GetCurrent(void);  // the current object, or null

    static void CreateSharedRenderer(void);  // the shared renderer set, then the shared bitmap-font renderer
    static void SharedRendererLost(void);    // forgets both (context lost)
    static void DeleteSharedRenderer(void);  // deletes both

    // Transformation
    void SetProjection(const float m[16]);
    void SetProjection(const double m[16]);
    void GetProjection(float m[16]) const;  // untouched without a 3D renderer
    void GetProjection(double m[16]) const;
    void SetModelView(const float m[16]);
    void SetModelView(const double m[16]);
    void GetModelView(float m[16]) const;
    void GetModelView(double m[16]) const;
    void SetViewportDimension(float width, float height);
    void EnableZOffset(void);
    void DisableZOffset(void);
    void SetZOffset(float offset);

    // Colour, cut-off, texturing
    void SetUniformColor(const float rgba[4]);          // 3D, bitmap font, plain 2D
    void SetUniformColor(const double rgba[4]);         // 3D, bitmap font
    void SetUniformColor(const unsigned char rgba[4]);  // 3D, bitmap font; bytes / 255
    void SetUniformColor(const KxColor &color);         // 3D, bitmap font, plain 2D; bytes / 255
    void SetAlphaCutOff(float alphaCutOff);
    void SetTextureType(int textureType);
    void SetTextureIdent(int textureUnit);
    void SetTextureTilingMatrix(const float m[16]);
    void SetBillboardClippingType(int clippingType);
    void SetBillboardTransformationType(int transformType);
    void SetBillboardCenterAndDimension(const float center[3], const float dimension[2]);
    void SetPointSpriteClippingType(int clippingType);
    void SetPointSpriteTextureCoordRange(float range);

    // Lighting and fog
    void SetLightDirection(int idx, const float dir[3]);
    void SetLightDirectionInCameraCoordinate(int idx, const float dir[3]);
    void SetLightColor(int idx, const float color[3]);
    void SetAmbientLightColor(int idx, const float color[3]);  // idx ignored: there is one ambient colour
    void SetSpecularColor(const float color[3]);
    void SetSpecularExponent(float exponent);
    void EnableFog(void);
    void DisableFog(void);
    void SetFogDensity(float density);
    void SetFogColor(const float color[4]);

    // Markers, flashes, points, shadow maps
    void SetMarkerType(int markerType);
    void SetMarkerDimension(float dimension);
    void SetUniformFlashSize(float size);
    void SetFlashRadius(float radius1, float radius2);
    void SetUniformPointSize(float size);  // 3D, then plain 2D
    void SetPointSizeMode(int mode);
    void SetUniformShadowMapMode(int idx, int mode);
    void SetUniformShadowMapTexture(int textureUnit);
    void SetUniformShadowMapTransformation(int idx, const float m[16]);

    // Bitmap-font text
    void SetViewportOrigin(int origin);                            // 0 top left, else bottom left
    void SetFontFirstLineAlignment(int alignment);                 // 1 anchor at the first line's bottom left, 0 its top left
    void RequestFontSize(int width, int height);                   // the built-in font for the height
    void DrawString(int x, int y, const char *text);               // at a window pixel
    void DrawString(float x, float y, float z, const char *text);  // at a point in 3D

    // Drawing: 3D, and for DrawVtx and DrawVtxCol the plain 2D renderer
    void DrawVtx(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[]);
    void DrawVtx(unsigned int mode, size_t n, const float vtx[]);
    void DrawVtxCol(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float col[]);
    void DrawVtxCol(unsigned int mode, size_t n, const float vtx[], const float col[]);
    void DrawVtxTexCoordCol(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float texCoord[], const float col[]);
    void DrawVtxTexCoordCol(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float col[]);
    void DrawVtxNom(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float nom[]);
    void DrawVtxNom(unsigned int mode, size_t n, const float vtx[], const float nom[]);
    void DrawVtxTexCoordNom(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float texCoord[], const float nom[]);
    void DrawVtxTexCoordNom(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float nom[]);
    void DrawVtxNomCol(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float nom[], const float col[]);
    void DrawVtxNomCol(unsigned int mode, size_t n, const float vtx[], const float nom[], const float col[]);
    void DrawVtxTexCoordNomCol(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float texCoord[], const float nom[], const float col[]);
    void DrawVtxTexCoordNomCol(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float nom[], const float col[]);
    void DrawVtxColVoffsetTexCoord(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float col[], const float vOffset[], const float texCoord[]);
    void DrawVtxColVoffsetTexCoord(unsigned int mode, size_t n, const float vtx[], const float col[], const float vOffset[], const float texCoord[]);
    void DrawVtxVoffsetTexCoord(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float vOffset[], const float texCoord[]);
    void DrawVtxVoffsetTexCoord(unsigned int mode, size_t n, const float vtx[], const float vOffset[], const float texCoord[]);
    void DrawVtxColPointSize(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float col[], const float pointSize[]);
    void DrawVtxColPointSize(unsigned int mode, size_t n, const float vtx[], const float col[], const float pointSize[]);
    void DrawVtxTexCoordColPointSize(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float texCoord[], const float col[],
                                     const float pointSize[]);
    void DrawVtxTexCoordColPointSize(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float col[], const float pointSize[]);
    void DrawVtxTexCoordPointSize(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float pointSize[]);

protected:
    KxGLSL3DRenderer *renderer3d;                  // the held 3D renderer, or null
    KxGLSLPlain2DRenderer *rendererPlain2d;        // the held plain 2D renderer, or null
    KxGLSLBitmapFontRenderer *rendererBitmapFont;  // the held bitmap-font renderer, or null

private:
    void MakeCurrent(void);  // ends the current object, uses the held renderer, becomes current
    void Set3DOrBitmapFontColor(const float rgba[4]);

    static KxGLSLRenderer *currentRenderer;  // the current object, or null
};

// A 3D current-renderer object from a given renderer.
class KxGLSL3DRendererBase : public KxGLSLRenderer {
public:
    explicit KxGLSL3DRendererBase(KxGLSL3DRenderer *renderer) : KxGLSLRenderer(renderer) {}
    operator KxGLSL3DRenderer *() const { return renderer3d; }  // the held 3D renderer, or null
};

// The shared 3D renderers as current-renderer objects.
class KxGLSLPlain3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLPlain3DRenderer();  // vari-colour, unlit
};
class KxGLSLPerVertexShaded3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLPerVertexShaded3DRenderer();  // lit per vertex
};
class KxGLSLShaded3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLShaded3DRenderer();  // lit per pixel, whatever the per-pixel switch
};
class KxGLSLBillboard3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLBillboard3DRenderer();
};
class KxGLSLMarker3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLMarker3DRenderer();  // markers as point sprites
};
class KxGLSLFlash3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLFlash3DRenderer();  // flashes as point sprites
};
class KxGLSLPointSprite3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLPointSprite3DRenderer();
};
class KxGLSLParticleSprite3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLParticleSprite3DRenderer();  // textured point sprites of a particle batch, sized in view coordinates
};
class KxGLSLSprite3DRenderer : public KxGLSL3DRendererBase {
public:
    KxGLSLSprite3DRenderer();  // textured sprite triangles, unlit
};

// The shared bitmap-font renderer as a current-renderer object.
class KxGLSLBitmapFontRendererClass : public KxGLSLRenderer {
public:
    KxGLSLBitmapFontRendererClass();
};

// A plain 2D current-renderer object with the window-coordinate modes, which act only
// while the object is current.
class KxGLSL2DRendererBase : public KxGLSLRenderer {
public:
    explicit KxGLSL2DRendererBase(KxGLSLPlain2DRenderer *renderer) : KxGLSLRenderer(renderer) {}

    void UseWindowCoordinateTopLeftAsOrigin(void);     // pixels, origin top left, y down
    void UseWindowCoordinateBottomLeftAsOrigin(void);  // pixels, origin bottom left, y up
    void DontUseWindowCoordinate(void);                // positions used unchanged

private:
    bool CheckCurrent(const char *operation, int line) const;
};

// The shared plain 2D renderer as a current-renderer object.
class KxGLSL2DRenderer : public KxGLSL2DRendererBase {
public:
    KxGLSL2DRenderer();
};

#endif
