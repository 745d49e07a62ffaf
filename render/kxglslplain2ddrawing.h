#ifndef KX_RENDER_KXGLSLPLAIN2DDRAWING_H
#define KX_RENDER_KXGLSLPLAIN2DDRAWING_H

#include "render/kxgl.h"

// The plain 2D renderer: points, lines and polygons in window pixels or normalised device
// coordinates, a colour per vertex or one colour for all, optionally textured. Used between
// KxGLSLUsePlain2DRenderer and KxGLSLEndUsePlain2DRenderer; the operations act on the
// program in use and do not check the renderer. Arrays: 2 floats a position, 4 a colour
// (0 to 1), 2 a texture coordinate. Thread that owns the OpenGL context only.

struct KxGLSLPlain2DRenderer {
    int inUse;
    int colorArrayEnabled;
    GLuint programIdent, vertexShaderIdent, fragmentShaderIdent;
    GLint uniformTransformPos;
    GLfloat transformation[16];  // the last set, OpenGL column order
    GLint uniformUseTexturePos, uniformTextureIdentPos;
    GLfloat uniformColor[4];  // colour of every vertex drawn without colours; (0, 0, 0, 0) at creation
    GLint attribVertexPos, attribColorPos, attribPointSizePos, attribTexCoordPos;
};

KxGLSLPlain2DRenderer *KxGLSLCreatePlain2DRenderer(void);  // null without memory
void KxGLSLDeletePlain2DRenderer(KxGLSLPlain2DRenderer *renderer);
void KxGLSLForgetPlain2DRenderer(KxGLSLPlain2DRenderer *renderer);  // frees the record without any OpenGL call

GLuint KxGLSLUsePlain2DRenderer(KxGLSLPlain2DRenderer *renderer);  // the program in use before
void KxGLSLEndUsePlain2DRenderer(KxGLSLPlain2DRenderer *renderer);

void KxGLSLUseWindowCoordinateInPlain2DDrawing(KxGLSLPlain2DRenderer *renderer, int topLeftAsOrigin);  // viewport pixels
void KxGLSLDontUseWindowCoordinateInPlain2DDrawing(KxGLSLPlain2DRenderer *renderer);                   // normalised device coordinates
void KxGLSLSetPlain2DRendererTransformationfv(KxGLSLPlain2DRenderer *renderer, const GLfloat m[16]);
void KxGLSLGetPlain2DRendererTransformationfv(GLfloat m[16], const KxGLSLPlain2DRenderer *renderer);
void KxGLSLSetPlain2DRendererUniformColor(KxGLSLPlain2DRenderer *renderer, const GLfloat color[4]);  // stored only
void KxGLSLSetPlain2DRendererUniformPointSize(KxGLSLPlain2DRenderer *renderer, GLfloat size);        // pixels, every point
GLint KxGLSLGetPlain2DDrawingVertexPosition(const KxGLSLPlain2DRenderer *renderer);
GLint KxGLSLGetPlain2DDrawingColorPosition(const KxGLSLPlain2DRenderer *renderer);

void KxGLSLDrawPlain2DPrimitivefv(KxGLSLPlain2DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col);
void KxGLSLDrawPlain2DPrimitiveVtxColfv(KxGLSLPlain2DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col);
void KxGLSLDrawPlain2DPrimitiveVtxfv(KxGLSLPlain2DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx);  // uniform colour
void KxGLSLDrawPlain2DPrimitiveVtxTexCoordfv(KxGLSLPlain2DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx,
                                             const GLfloat *texCoord);  // uniform colour times the texture on unit 0
void KxGLSLDrawPlain2DLinef(KxGLSLPlain2DRenderer *renderer, GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1, GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void KxGLSLDrawPlain2DLined(KxGLSLPlain2DRenderer *renderer, GLdouble x0, GLdouble y0, GLdouble x1, GLdouble y1, GLdouble r, GLdouble g, GLdouble b,
                            GLdouble a);

#endif
