/*
 * Turns renderers on and off and carries out their drawings. KxGLSLUse3DRenderer makes the program
 * current, uploads staged values and enables its arrays; KxGLSLEndUse3DRenderer disables them
 * again. In between, the drawing operations pack their pointers into an Arrays with a mask of the
 * attributes fed, and Draw switches the optional arrays, checks the mask against the renderer's
 * locations, points the arrays and draws. The flags colorArrayEnabled and texCoordArrayEnabled in
 * the record must match the OpenGL state, since Draw changes an array only when they say it is
 * needed. While a draw key or a drawn area is being made, Draw also feeds those, and may then skip
 * the drawing itself.
 */
#include "render/kxglsl3ddrawing.h"

#include "base/kxprintf.h"
#include "render/kxglbitmap.h"
#include "render/kxgldrawcounter.h"
#include "render/kxgldrawkey.h"
#include "render/kxgldrawnarea.h"
#include "render/kxglmath.h"

namespace {

// A location of -1, for an attribute the program lacks, is passed over, so callers need no test of
// their own.
void EnableArray(GLint location)
{
    if (0 <= location) {
        glEnableVertexAttribArray((GLuint)location);
    }
}

void DisableArray(GLint location)
{
    if (0 <= location) {
        glDisableVertexAttribArray((GLuint)location);
    }
}

// The stride of 0 means tightly packed floats. The location is not tested here: the caller must
// have ruled out -1, which the cast would turn into a huge index.
void PointArray(GLint location, GLint size, const GLfloat *array)
{
    glVertexAttribPointer((GLuint)location, size, GL_FLOAT, GL_FALSE, 0, array);
}

// The texture-coordinate array fed from an array or held at (0, 0).
void SwitchTexCoordArray(KxGLSL3DRenderer *renderer, bool fromArray)
{
    // The flag spares repeated OpenGL calls. Use leaves the array enabled, so the first drawing
    // without texture coordinates disables it and sets (0, 0), and further ones do nothing until a
    // drawing feeds the array again.
    if (renderer->attribTexCoordPos < 0) {
        return;
    }
    if (fromArray && renderer->texCoordArrayEnabled == 0) {
        glEnableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
        renderer->texCoordArrayEnabled = 1;
    } else if (!fromArray && renderer->texCoordArrayEnabled != 0) {
        glDisableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
        renderer->texCoordArrayEnabled = 0;
        // With its array disabled, an attribute reads this constant for every vertex. Left
        // enabled, it would read from whatever pointer an earlier drawing set.
        glVertexAttrib2f((GLuint)renderer->attribTexCoordPos, 0.0f, 0.0f);
    }
}

// The colour array fed from an array or held at the uniform colour.
void SwitchColorArray(KxGLSL3DRenderer *renderer, bool fromArray)
{
    // Unlike the texture coordinates, the held value is sent at every drawing without a colour
    // array, because uniformColor may have been changed since the last one.
    if (renderer->attribColorPos < 0) {
        return;
    }
    if (fromArray) {
        if (renderer->colorArrayEnabled == 0) {
            glEnableVertexAttribArray((GLuint)renderer->attribColorPos);
            renderer->colorArrayEnabled = 1;
        }
        return;
    }
    if (renderer->colorArrayEnabled != 0) {
        glDisableVertexAttribArray((GLuint)renderer->attribColorPos);
        renderer->colorArrayEnabled = 0;
    }
    glVertexAttrib4fv((GLuint)renderer->attribColorPos, renderer->uniformColor);
}

// The attributes a drawing operation feeds, and those the renderer must not have.
enum Attrib {
    // The values are single bits so that they combine into masks. Fits walks them by shifting from
    // ATTRIB_VERTEX to ATTRIB_POINTSIZE, so they must stay consecutive powers of two with those
    // two at the ends.
    ATTRIB_VERTEX = 1,
    ATTRIB_COLOR = 2,
    ATTRIB_NORMAL = 4,
    ATTRIB_TEXCOORD = 8,
    ATTRIB_VIEWOFFSET = 16,
    ATTRIB_PIXELOFFSET = 32,
    ATTRIB_POINTSIZE = 64,
};

GLint Location(const KxGLSL3DRenderer *renderer, int attrib)
{
    switch (attrib) {
    case ATTRIB_VERTEX:
        return renderer->attribVertexPos;
    case ATTRIB_COLOR:
        return renderer->attribColorPos;
    case ATTRIB_NORMAL:
        return renderer->attribNormalPos;
    case ATTRIB_TEXCOORD:
        return renderer->attribTexCoordPos;
    case ATTRIB_VIEWOFFSET:
        return renderer->attribViewOffsetPos;
    case ATTRIB_PIXELOFFSET:
        return renderer->attribPixelOffsetPos;
    // Stands for ATTRIB_POINTSIZE, the one value without a case; a new attribute without its own
    // case would wrongly get this location.
    default:
        return renderer->attribPointSizePos;
    }
}

// A renderer that leaves normals unread takes them as one that reads them would.
bool Takes(const KxGLSL3DRenderer *renderer, int attrib)
{
    // Because unread normals count as present, such a renderer also refuses the operations that
    // forbid normals, just as the shading renderer it replaces does.
    return 0 <= Location(renderer, attrib) || (attrib == ATTRIB_NORMAL && renderer->normalsUnread != 0);
}

// Attributes in neither mask are not checked. For example, vertex and colour needed (1 + 2 = 3)
// with normal and pixel offset forbidden (4 + 32 = 36) accepts a renderer with texture coordinates
// (8), which Draw has by then held at (0, 0).
bool Fits(const KxGLSL3DRenderer *renderer, int needed, int forbidden)
{
    for (int attrib = ATTRIB_VERTEX; attrib <= ATTRIB_POINTSIZE; attrib <<= 1) {
        const bool has = Takes(renderer, attrib);
        if (((needed & attrib) != 0 && !has) || ((forbidden & attrib) != 0 && has)) {
            return false;
        }
    }
    return true;
}

// The arrays of one drawing (pointers, or byte offsets into the bound buffer) and which
// of them the operation takes.
struct Arrays {
    // ATTRIB_* bits. The operations fill this struct by position, and the order of the pointers
    // below differs from the parameter order of several of them, so moving a field silently swaps
    // arrays.
    int takes;
    const GLfloat *vtx, *col, *nom, *texCoord, *vOffset, *pixelOffset, *pointSize;
};

// One array of a drawing: its attribute, floats a vertex, and the pointer or byte offset.
struct Feed {
    int attrib;
    GLint size;
    const GLfloat *array;
};
// One feed for each ATTRIB_* bit.
enum { numFeed = 7 };

// A drawing joins the draw key: the renderer with its matrices, the primitive, and each
// array's contents, or its offset into the bound buffer; a drawing of no vertices reads no
// array, so nothing of its arrays joins, nor does a drawing whose caller keyed its arrays.
// A depth-only renderer is keyed as the renderer it stands for: both leave the same depth.
void AddToDrawKey(const KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, int takes, const Feed (&feeds)[numFeed])
{
    // Only the identity is replaced: the matrices added below are the renderer's own, so it must
    // have taken those of the renderer it stands for if the two keys are to agree.
    const KxGLSL3DRenderer *keyed = renderer->standsFor != nullptr ? renderer->standsFor : renderer;
    // Cleared before the head is built, so the vertex count stays out of the key as well as the
    // array contents.
    if (KxGLAreArraysKeyedByCaller()) {
        n = 0;
    }
    GLint buffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    // Six values of 64 bits leave no padding, so the bytes hashed are fully determined. The
    // contents of a bound buffer are not read here; its name and its KxGLBufferObjectChanges value
    // stand for them.
    const uint64_t head[6] = {
        (uint64_t)(uintptr_t)keyed, (uint64_t)mode, (uint64_t)n, (uint64_t)buffer, KxGLBufferObjectChanges((uint32_t)buffer), (uint64_t)takes};
    KxGLAddToDrawKey(head, sizeof(head));
    KxGLAddToDrawKey(renderer->projection, sizeof(renderer->projection));
    KxGLAddToDrawKey(renderer->modelView, sizeof(renderer->modelView));
    for (const Feed &feed : feeds) {
        if ((takes & feed.attrib) == 0) {
            continue;
        }
        // With a buffer bound, the pointer's own bytes are added, as it is an offset and must not
        // be followed. Otherwise the floats it points to are added: 4 vertices of 3 floats give 4
        // * 3 * 4 = 48 bytes.
        if (buffer != 0) {
            KxGLAddToDrawKey(&feed.array, sizeof(feed.array));  // an offset into the bound buffer
        } else if (feed.array != nullptr && 0 < n) {
            KxGLAddToDrawKey(feed.array, sizeof(GLfloat) * (size_t)feed.size * (size_t)n);
        }
    }
}

// While a drawn area is made, what bounds the drawing where its vertices bound what it
// rasterises: the triangles or lines of a depth-only renderer, which its matrices alone
// place. Separate triangles whose positions are at hand (from arrays, or noted for the
// buffer object) are bounded each, the rest by the box of their vertices, from arrays or the
// noted box of a buffer object.
void BoundDrawing(const KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const Arrays &arrays)
{
    // Points cover pixels beyond their vertex, and view or pixel offsets move the corners away
    // from vtx, so in these cases a bound taken from the positions would be too small.
    if (renderer->standsFor == nullptr || mode == GL_POINTS || n <= 0 || (arrays.takes & (ATTRIB_VIEWOFFSET | ATTRIB_PIXELOFFSET)) != 0) {
        return;
    }
    GLint buffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    const GLfloat zOffset = KxGLSLGet3DRendererZOffsetInForce(renderer);
    // With a buffer bound, vtx is a byte offset, so the positions come from those noted for the
    // buffer object, or null when there are none and the box has to serve.
    const GLfloat *triangles = buffer != 0 ? KxGLGetBufferObjectTriangles((uint32_t)buffer, (uint32_t)(uintptr_t)arrays.vtx, n) : arrays.vtx;
    if (mode == GL_TRIANGLES && triangles != nullptr) {
        KxGLBoundNextTriangles(renderer->projection, renderer->modelView, zOffset, triangles, n);
        return;
    }
    // For a buffer object the box is asked for by buffer alone, without offset or count, so it is
    // not narrowed to the vertices of this drawing. When no box is to be had, no bound is given.
    GLfloat boxMin[3], boxMax[3];
    const bool boxed = buffer != 0 ? KxGLGetBufferObjectBox((uint32_t)buffer, boxMin, boxMax)
                                   : (arrays.vtx != nullptr && KxGLBoxOfPositionsfv(boxMin, boxMax, arrays.vtx, n) == 1);
    if (boxed) {
        KxGLBoundNextDrawing(renderer->projection, renderer->modelView, zOffset, mode, boxMin, boxMax);
    }
}

// Steps of every drawing operation: switch the two switchable arrays, check the
// renderer, point the arrays and draw (while a draw key is made, add to the key too, or
// instead). While a drawn area is made, a drawing counts in it where it draws, or would
// have drawn when it is made into the key instead.
KXRESULT Draw(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const Arrays &arrays, int forbidden)
{
    // This test serves the public operations too, which pass a null renderer straight on.
    if (renderer == nullptr) {
        return KXERR;
    }
    // Done before the check, so a drawing that is then refused with KXERR may still have changed
    // which arrays are enabled; the flags follow, so the next drawing starts from a true state.
    SwitchTexCoordArray(renderer, (arrays.takes & ATTRIB_TEXCOORD) != 0);
    SwitchColorArray(renderer, (arrays.takes & ATTRIB_COLOR) != 0);
    if (!Fits(renderer, arrays.takes, forbidden)) {
        return KXERR;
    }
    // The sizes are floats per vertex, and they decide both how OpenGL reads an array and how many
    // bytes of it join the draw key.
    const Feed feeds[numFeed] = {
        {ATTRIB_VERTEX, 3, arrays.vtx},          {ATTRIB_COLOR, 4, arrays.col},          {ATTRIB_NORMAL, 3, arrays.nom},
        {ATTRIB_TEXCOORD, 2, arrays.texCoord},   {ATTRIB_VIEWOFFSET, 3, arrays.vOffset}, {ATTRIB_PIXELOFFSET, 2, arrays.pixelOffset},
        {ATTRIB_POINTSIZE, 1, arrays.pointSize},
    };
    if (KxGLIsMakingDrawKey()) {
        AddToDrawKey(renderer, mode, n, arrays.takes, feeds);
    }
    // The bound applies to the next drawing, so it has to be given before the drawing is counted
    // or made below.
    if (KxGLIsMakingDrawnArea()) {
        BoundDrawing(renderer, mode, n, arrays);
    }
    // Success is reported although nothing reaches OpenGL; the array pointers are left as they
    // were.
    if (KxGLIsDrawKeyInsteadOfDrawing()) {
        KxGLAddDrawingToDrawnArea(n);
        return KXOK;
    }
    for (const Feed &feed : feeds) {
        // The second test matters for a renderer with normalsUnread: Fits lets its normals through
        // although their location is -1, and there is no attribute to point.
        if ((arrays.takes & feed.attrib) != 0 && 0 <= Location(renderer, feed.attrib)) {
            PointArray(Location(renderer, feed.attrib), feed.size, feed.array);
        }
    }
    KxGLDrawArrays(mode, 0, n);
    return KXOK;
}

}  // namespace

// The program in use before is handed back so that the caller can restore it;
// KxGLSLEndUse3DRenderer does not.
GLuint KxGLSLUse3DRenderer(KxGLSL3DRenderer *renderer)
{
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    if (renderer == nullptr) {
        return (GLuint)previousProgram;
    }
    // Only a warning: the use goes on and sets everything up again.
    if (renderer->inUse != 0) {
        KxPrintf("Warning!!!! A 3DRenderer is activated again without being de-activated after last use!!!!\n");
    }
    // The program has to be current before the staged values go up, because uniform uploads reach
    // the current program.
    KxGLUseProgram(renderer->programIdent);
    KxGLSLUploadStaged3DRenderer(renderer);
    EnableArray(renderer->attribVertexPos);
    // Colour and texture coordinates start enabled with their flags at 1, whatever the last use
    // left, which is the state the two switch functions build on.
    if (0 <= renderer->attribColorPos) {
        glEnableVertexAttribArray((GLuint)renderer->attribColorPos);
        renderer->colorArrayEnabled = 1;
    }
    EnableArray(renderer->attribNormalPos);
    if (0 <= renderer->attribTexCoordPos) {
        glEnableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
        renderer->texCoordArrayEnabled = 1;
    }
    EnableArray(renderer->attribPixelOffsetPos);
    EnableArray(renderer->attribViewOffsetPos);
    EnableArray(renderer->attribPointSizePos);
    renderer->inUse = 1;
    return (GLuint)previousProgram;
}

// Enabled arrays belong to the OpenGL state and not to the program, so one left on would be read
// by later drawings of other programs using the same location.
void KxGLSLEndUse3DRenderer(KxGLSL3DRenderer *renderer)
{
    if (renderer == nullptr) {
        return;
    }
    DisableArray(renderer->attribVertexPos);
    // Disabled without asking the flag, as disabling an array that is already off does no harm.
    DisableArray(renderer->attribColorPos);
    renderer->colorArrayEnabled = 0;
    DisableArray(renderer->attribNormalPos);
    if (renderer->texCoordArrayEnabled != 0) {
        DisableArray(renderer->attribTexCoordPos);
        renderer->texCoordArrayEnabled = 0;
    }
    DisableArray(renderer->attribPixelOffsetPos);
    DisableArray(renderer->attribViewOffsetPos);
    DisableArray(renderer->attribPointSizePos);
    renderer->inUse = 0;
}

// The renderer must not be null here, unlike in the use and drawing functions.
int KxGLSLCheck3DRendererIsInUse(const KxGLSL3DRenderer *renderer)
{
    return renderer->inUse;
}

// Works from the lighting cached in the record and makes no use of the program, so the renderer
// need not be in use for the values read here.
KXRESULT KxGLSL3DRendererApplySphereMap(int width, int height, float *bitmap, const KxGLSL3DRenderer *renderer, int specular)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    // The record holds one specular colour for all lights, while the call takes one per light, so
    // it is repeated: light 2 gets elements 6, 7 and 8.
    GLfloat specularColors[KXGLSL_MAX_NUM_LIGHT * 3];
    for (int i = 0; i < KXGLSL_MAX_NUM_LIGHT; ++i) {
        for (int c = 0; c < 3; ++c) {
            specularColors[3 * i + c] = renderer->specularColor[c];
        }
    }
    KxGLApplySphereMap(width, height, bitmap, renderer->ambientColor, KXGLSL_MAX_NUM_LIGHT, renderer->lightEnabled, renderer->lightPos, renderer->lightColor,
                       specular, specularColors, renderer->specularExponent);
    return KXOK;
}

KXRESULT KxGLSLDrawPrimitiveVtxfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx)
{
    // A renderer with a colour attribute draws in its uniformColor, and one with texture
    // coordinates takes (0, 0) at every vertex. Renderers that take normals are refused, since
    // none are supplied.
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX, vtx, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, ATTRIB_NORMAL);
}

KXRESULT KxGLSLDrawPrimitiveVtxColfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col)
{
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_COLOR, vtx, col, nullptr, nullptr, nullptr, nullptr, nullptr},
                ATTRIB_NORMAL | ATTRIB_PIXELOFFSET);
}

KXRESULT KxGLSLDrawPrimitiveVtxTexCoordColfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                             const GLfloat *col)
{
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_COLOR | ATTRIB_TEXCOORD, vtx, col, nullptr, texCoord, nullptr, nullptr, nullptr},
                ATTRIB_NORMAL | ATTRIB_PIXELOFFSET);
}

KXRESULT KxGLSLDrawPrimitiveVtxNomfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *nom)
{
    // The colour comes from uniformColor, if the program has a colour attribute.
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_NORMAL, vtx, nullptr, nom, nullptr, nullptr, nullptr, nullptr}, ATTRIB_PIXELOFFSET);
}

KXRESULT KxGLSLDrawPrimitiveVtxTexCoordNomfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                             const GLfloat *nom)
{
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_NORMAL | ATTRIB_TEXCOORD, vtx, nullptr, nom, texCoord, nullptr, nullptr, nullptr}, 0);
}

// A program with a uniform colour instead of a colour attribute takes the first colour.
KXRESULT KxGLSLDrawPrimitiveVtxNomColfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *nom, const GLfloat *col)
{
    // A null renderer skips this branch and gets its KXERR from Draw.
    if (renderer != nullptr && renderer->attribColorPos < 0) {
        KxGLSLSet3DRendererUniformColorfv(renderer, col);
        if (renderer->uniformColorPos < 0) {
            return KXERR;
        }
        return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_NORMAL, vtx, nullptr, nom, nullptr, nullptr, nullptr, nullptr},
                    ATTRIB_TEXCOORD | ATTRIB_PIXELOFFSET);
    }
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_COLOR | ATTRIB_NORMAL, vtx, col, nom, nullptr, nullptr, nullptr, nullptr}, ATTRIB_PIXELOFFSET);
}

KXRESULT KxGLSLDrawPrimitiveVtxTexCoordNomColfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                                const GLfloat *nom, const GLfloat *col)
{
    if (renderer != nullptr && renderer->attribColorPos < 0) {
        KxGLSLSet3DRendererUniformColorfv(renderer, col);
        return KXERR;
    }
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_COLOR | ATTRIB_NORMAL | ATTRIB_TEXCOORD, vtx, col, nom, texCoord, nullptr, nullptr, nullptr},
                ATTRIB_PIXELOFFSET);
}

KXRESULT KxGLSLDrawPrimitiveVtxColVoffsetTexcoordfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col,
                                                    const GLfloat *vOffset, const GLfloat *texCoord)
{
    // The view offset comes before the texture coordinates in the parameters but after them in
    // Arrays.
    return Draw(renderer, mode, n,
                Arrays{ATTRIB_VERTEX | ATTRIB_COLOR | ATTRIB_TEXCOORD | ATTRIB_VIEWOFFSET, vtx, col, nullptr, texCoord, vOffset, nullptr, nullptr}, 0);
}

KXRESULT KxGLSLDrawPrimitiveVtxVoffsetTexcoordfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *vOffset,
                                                 const GLfloat *texCoord)
{
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_TEXCOORD | ATTRIB_VIEWOFFSET, vtx, nullptr, nullptr, texCoord, vOffset, nullptr, nullptr}, 0);
}

KXRESULT KxGLSLDrawPrimitiveVtxColVoffsetfv(KxGLSL3DRenderer *renderer, GLsizei n, const GLfloat *vtx, const GLfloat *col, const GLfloat *vOffset)
{
    // The mode is fixed, so n counts triangle corners, three for each triangle. Texture
    // coordinates, if the program has them, are held at (0, 0).
    return Draw(renderer, GL_TRIANGLES, n, Arrays{ATTRIB_VERTEX | ATTRIB_COLOR | ATTRIB_VIEWOFFSET, vtx, col, nullptr, nullptr, vOffset, nullptr, nullptr}, 0);
}

KXRESULT KxGLSLDrawPrimitiveVtxPixelOffsetfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *pixelOffset)
{
    // The offsets are two floats per vertex, against three for view offsets.
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_PIXELOFFSET, vtx, nullptr, nullptr, nullptr, nullptr, pixelOffset, nullptr}, 0);
}

KXRESULT KxGLSLDrawPrimitiveVtxColPixelOffsetfv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col,
                                                const GLfloat *pixelOffset)
{
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_COLOR | ATTRIB_PIXELOFFSET, vtx, col, nullptr, nullptr, nullptr, pixelOffset, nullptr}, 0);
}

KXRESULT KxGLSLDrawPrimitiveVtxTexCoordColPointSizefv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                                      const GLfloat *col, const GLfloat *pointSize)
{
    // One float of size per vertex. The mode is passed on as given and is not forced to GL_POINTS.
    return Draw(renderer, mode, n,
                Arrays{ATTRIB_VERTEX | ATTRIB_COLOR | ATTRIB_TEXCOORD | ATTRIB_POINTSIZE, vtx, col, nullptr, texCoord, nullptr, nullptr, pointSize}, 0);
}

KXRESULT KxGLSLDrawPrimitiveVtxTexCoordPointSizefv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *texCoord,
                                                   const GLfloat *pointSize)
{
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_TEXCOORD | ATTRIB_POINTSIZE, vtx, nullptr, nullptr, texCoord, nullptr, nullptr, pointSize}, 0);
}

KXRESULT KxGLSLDrawPrimitiveVtxColPointSizefv(KxGLSL3DRenderer *renderer, GLenum mode, GLsizei n, const GLfloat *vtx, const GLfloat *col,
                                              const GLfloat *pointSize)
{
    // Texture coordinates are not forbidden, so a renderer that has them draws with (0, 0) at
    // every vertex.
    return Draw(renderer, mode, n, Arrays{ATTRIB_VERTEX | ATTRIB_COLOR | ATTRIB_POINTSIZE, vtx, col, nullptr, nullptr, nullptr, nullptr, pointSize}, 0);
}
