/*
 * Draws flat primitives from caller-supplied arrays through one GLSL program. Creation builds the
 * program and records its locations; the use call makes it current and switches on the position
 * and colour arrays, the draw calls set pointers and uniforms on whatever program is current, and
 * the end call switches the arrays off. The record mirrors two pieces of OpenGL state that must
 * stay in step with it: the transformation and whether the colour array is enabled.
 */
#include "render/kxglslplain2ddrawing.h"

#include <cstdlib>
#include <cstring>

#include "base/kxprintf.h"
#include "render/kxglmath.h"
#include "render/kxglslprogram.h"
#include "render/kxgldrawcounter.h"

KxGLSLPlain2DRenderer *KxGLSLCreatePlain2DRenderer(void)
{
    KxGLSLPlain2DRenderer *renderer = (KxGLSLPlain2DRenderer *)calloc(1, sizeof(KxGLSLPlain2DRenderer));
    if (renderer == nullptr) {
        return nullptr;
    }
    KxGLSLMakeProgram("KxGLSLCreatePlain2DRenderer", renderer->programIdent, renderer->vertexShaderIdent, KXGLSL_plain2DDrawingVertexShaderSrc_nLine,
                      KXGLSL_plain2DDrawingVertexShaderSrc, renderer->fragmentShaderIdent, KXGLSL_plain2DDrawingFragmentShaderSrc_nLine,
                      KXGLSL_plain2DDrawingFragmentShaderSrc);

    const GLuint program = renderer->programIdent;
    renderer->uniformTransformPos = glGetUniformLocation(program, "transform");
    renderer->uniformUseTexturePos = glGetUniformLocation(program, "useTexture");
    renderer->uniformTextureIdentPos = glGetUniformLocation(program, "textureIdent");
    renderer->attribVertexPos = glGetAttribLocation(program, "vertex");
    renderer->attribColorPos = glGetAttribLocation(program, "colorIn");
    renderer->attribPointSizePos = glGetAttribLocation(program, "pointSizeIn");
    renderer->attribTexCoordPos = glGetAttribLocation(program, "texCoordIn");
    KxPrintf("Verify locations\n");
    KxPrintf("transformPos: %d\n", renderer->uniformTransformPos);
    KxPrintf("useTexturePos: %d\n", renderer->uniformUseTexturePos);
    KxPrintf("textureIdentPos: %d\n", renderer->uniformTextureIdentPos);
    KxPrintf("vertexPos: %d\n", renderer->attribVertexPos);
    KxPrintf("colorInPos: %d\n", renderer->attribColorPos);
    KxPrintf("pointSizePos: %d\n", renderer->attribPointSizePos);
    KxPrintf("texCoordPos: %d\n", renderer->attribTexCoordPos);

    // Uniform uploads reach only the program in use, so this one is made current for the identity
    // and the caller's program is put back afterwards. Uniforms are zero after linking, so without
    // the upload the matrix would differ from the copy in transformation.
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    KxGLUseProgram(program);
    KxGLSLLoadIdentityMatrix4(renderer->uniformTransformPos);
    KxGLMakeIdentityfv(renderer->transformation);
    KxGLUseProgram((GLuint)previousProgram);
    return renderer;
}

void KxGLSLDeletePlain2DRenderer(KxGLSLPlain2DRenderer *renderer)
{
    if (renderer != nullptr) {
        KxGLSLDeleteProgram(renderer->programIdent, renderer->vertexShaderIdent, renderer->fragmentShaderIdent);
        free(renderer);
    }
}

// The program and shaders are not deleted, which suits a context that is already gone.
void KxGLSLForgetPlain2DRenderer(KxGLSLPlain2DRenderer *renderer)
{
    free(renderer);
}

// Returns the previous program because KxGLSLEndUsePlain2DRenderer does not restore it; that is
// left to the caller. A second use without an end prints the warning and carries on.
GLuint KxGLSLUsePlain2DRenderer(KxGLSLPlain2DRenderer *renderer)
{
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    if (renderer->inUse != 0) {
        KxPrintf("Warning!!!! A Plain2DRenderer is activated again without being de-activated after last use!!!!\n");
    }
    KxGLUseProgram(renderer->programIdent);
    glEnableVertexAttribArray((GLuint)renderer->attribVertexPos);
    glEnableVertexAttribArray((GLuint)renderer->attribColorPos);
    // The draw functions consult this flag instead of asking OpenGL, so it has to change together
    // with the array.
    renderer->colorArrayEnabled = 1;
    renderer->inUse = 1;
    return (GLuint)previousProgram;
}

void KxGLSLEndUsePlain2DRenderer(KxGLSLPlain2DRenderer *renderer)
{
    glDisableVertexAttribArray((GLuint)renderer->attribVertexPos);
    if (renderer->colorArrayEnabled != 0) {
        glDisableVertexAttribArray((GLuint)renderer->attribColorPos);
    }
    // A textured draw leaves this array on and no flag records it, so it is switched off
    // unconditionally.
    glDisableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
    renderer->colorArrayEnabled = 0;
    renderer->inUse = 0;
}

// x → 2x/w − 1 and y → 2y/h − 1, or 1 − 2y/h with the origin at the top left.
void KxGLSLUseWindowCoordinateInPlain2DDrawing(KxGLSLPlain2DRenderer *renderer, int topLeftAsOrigin)
{
    // The size is read at this call, so a later viewport change needs another call. Only width and
    // height are used, so coordinates count from the viewport's corner, not the window's. With an
    // 800 by 600 viewport and the top-left origin, (400, 150) maps to x = 800/800 - 1 = 0 and y =
    // 1 - 300/600 = 0.5.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLfloat w = (GLfloat)viewport[2], h = (GLfloat)viewport[3];
    GLfloat m[16];
    KxGLMakeIdentityfv(m);
    m[0] = 2.0f / w;
    m[12] = -1.0f;
    if (topLeftAsOrigin != 0) {
        m[5] = -2.0f / h;
        m[13] = 1.0f;
    } else {
        m[5] = 2.0f / h;
        m[13] = -1.0f;
    }
    KxGLSLSetPlain2DRendererTransformationfv(renderer, m);
}

void KxGLSLDontUseWindowCoordinateInPlain2DDrawing(KxGLSLPlain2DRenderer *renderer)
{
    KxGLSLLoadIdentityMatrix4(renderer->uniformTransformPos);
    KxGLMakeIdentityfv(renderer->transformation);
}

// The upload goes to the program in use and the copy to the record; with another program current
// the two would disagree. The copy lets the getter answer without querying OpenGL.
void KxGLSLSetPlain2DRendererTransformationfv(KxGLSLPlain2DRenderer *renderer, const GLfloat m[16])
{
    glUniformMatrix4fv(renderer->uniformTransformPos, 1, GL_FALSE, m);
    KxGLCopyMatrixfv(renderer->transformation, m);
}

void KxGLSLGetPlain2DRendererTransformationfv(GLfloat m[16], const KxGLSLPlain2DRenderer *renderer)
{
    KxGLCopyMatrixfv(m, renderer->transformation);
}

// The next draw without a colour array sends the stored value, so no program need be in use here.
void KxGLSLSetPlain2DRendererUniformColor(KxGLSLPlain2DRenderer *renderer, const GLfloat color[4])
{
    memcpy(renderer->uniformColor, color, sizeof(renderer->uniformColor));
}

void KxGLSLSetPlain2DRendererUniformPointSize(KxGLSLPlain2DRenderer *renderer, GLfloat size)
{
    // A constant attribute value, not a uniform: it applies because no function here enables an
    // array for this attribute, and as context state it outlasts the use of the renderer.
    glVertexAttrib1f((GLuint)renderer->attribPointSizePos, size);
}

GLint KxGLSLGetPlain2DDrawingVertexPosition(const KxGLSLPlain2DRenderer *renderer)
{
    return renderer->attribVertexPos;
}

GLint KxGLSLGetPlain2DDrawingColorPosition(const KxGLSLPlain2DRenderer *renderer)
{
    return renderer->attribColorPos;
}

// Both arrays are tightly packed client memory: n = 3 needs 6 floats in vtx and 12 in col. With a
// buffer object bound to GL_ARRAY_BUFFER, OpenGL would take the pointers as offsets into it.
void KxGLSLDrawPlain2DPrimitivefv(KxGLSLPlain2DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col)
{
    if (renderer->colorArrayEnabled == 0) {
        glEnableVertexAttribArray((GLuint)renderer->attribColorPos);
        renderer->colorArrayEnabled = 1;
    }
    // After a textured draw this array is still on and points at that draw's coordinates; left
    // enabled, it would be read again here.
    glDisableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
    glUniform1f(renderer->uniformUseTexturePos, 0.0f);
    glVertexAttrib2f((GLuint)renderer->attribTexCoordPos, 0.0f, 0.0f);
    glVertexAttribPointer((GLuint)renderer->attribVertexPos, 2, GL_FLOAT, GL_FALSE, 0, vtx);
    glVertexAttribPointer((GLuint)renderer->attribColorPos, 4, GL_FLOAT, GL_FALSE, 0, col);
    KxGLDrawArrays(mode, 0, n);
}

void KxGLSLDrawPlain2DPrimitiveVtxColfv(KxGLSLPlain2DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col)
{
    KxGLSLDrawPlain2DPrimitivefv(renderer, mode, n, vtx, col);
}

// Colour from the uniform colour: the colour array off, its constant value set.
static void UseUniformColor(KxGLSLPlain2DRenderer *renderer)
{
    // Only the array is switched here; each caller then sends the colour itself with
    // glVertexAttrib4fv.
    if (renderer->colorArrayEnabled != 0) {
        glDisableVertexAttribArray((GLuint)renderer->attribColorPos);
        renderer->colorArrayEnabled = 0;
    }
}

void KxGLSLDrawPlain2DPrimitiveVtxfv(KxGLSLPlain2DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx)
{
    UseUniformColor(renderer);
    glDisableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
    glUniform1f(renderer->uniformUseTexturePos, 0.0f);
    // Sent for every draw, since the constant value is context state that other code may have
    // changed.
    glVertexAttrib4fv((GLuint)renderer->attribColorPos, renderer->uniformColor);
    glVertexAttribPointer((GLuint)renderer->attribVertexPos, 2, GL_FLOAT, GL_FALSE, 0, vtx);
    KxGLDrawArrays(mode, 0, n);
}

void KxGLSLDrawPlain2DPrimitiveVtxTexCoordfv(KxGLSLPlain2DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord)
{
    UseUniformColor(renderer);
    // Stays enabled after the draw; the next untextured draw or the end of use switches it off.
    glEnableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
    glUniform1f(renderer->uniformUseTexturePos, 1.0f);
    glVertexAttribPointer((GLuint)renderer->attribTexCoordPos, 2, GL_FLOAT, GL_FALSE, 0, texCoord);
    glVertexAttrib4fv((GLuint)renderer->attribColorPos, renderer->uniformColor);
    glVertexAttribPointer((GLuint)renderer->attribVertexPos, 2, GL_FLOAT, GL_FALSE, 0, vtx);
    KxGLDrawArrays(mode, 0, n);
}

void KxGLSLDrawPlain2DLinef(KxGLSLPlain2DRenderer *renderer, GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1, GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    // The static buffers are rewritten on every call, so calls must not overlap. Both ends get the
    // same colour, in floats 0 to 3 and 4 to 7.
    static GLfloat vtx[4], col[8];
    vtx[0] = x0;
    vtx[1] = y0;
    vtx[2] = x1;
    vtx[3] = y1;
    for (int i = 0; i < 2; ++i) {
        col[4 * i] = r;
        col[4 * i + 1] = g;
        col[4 * i + 2] = b;
        col[4 * i + 3] = a;
    }
    KxGLSLDrawPlain2DPrimitivefv(renderer, GL_LINES, 2, vtx, col);
}

void KxGLSLDrawPlain2DLined(KxGLSLPlain2DRenderer *renderer, GLdouble x0, GLdouble y0, GLdouble x1, GLdouble y1, GLdouble r, GLdouble g, GLdouble b, GLdouble a)
{
    KxGLSLDrawPlain2DLinef(renderer, (GLfloat)x0, (GLfloat)y0, (GLfloat)x1, (GLfloat)y1, (GLfloat)r, (GLfloat)g, (GLfloat)b, (GLfloat)a);
}
