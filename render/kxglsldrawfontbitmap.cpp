/*
 * Draws text by turning each character from '!' to '~' into one textured triangle cut from a font
 * atlas. A renderer is a single calloc'd block holding the OpenGL names, the uniform and attribute
 * locations, copies of some uniform values, and the vertex arrays that are refilled for every
 * string. Creation compiles and links the program, builds the first atlas and sets starting
 * uniforms. After that, KxGLSLUseBitmapFontRenderer must come before the setters that send
 * uniforms and the string calls, because glUniform acts on the current program, and
 * KxGLSLEndUseBitmapFontRenderer closes the batch. One shared instance is kept here for the whole
 * program.
 */
#include "render/kxglsldrawfontbitmap.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "render/kxglfontbitmaputil.h"
#include "render/kxglslprogram.h"
#include "render/kxgldrawcounter.h"

namespace {

// Owned by this file and null while no shared renderer exists, which is how the create function
// knows whether to build one.
KxGLSLBitmapFontRenderer *sharedRenderer = nullptr;

// Used for the rows as well as the columns: the 95 codes 33 to 127 fit a 10 by 10 grid, the last
// one at column 4 of row 9.
const int glyphsPerAtlasRow = 10;

// The shader and program queries have the same signatures, so PrintStatus can serve both through
// these pointers.
typedef void (*GetObjectParameter)(GLuint object, GLenum name, GLint *value);
typedef void (*GetObjectLog)(GLuint object, GLsizei size, GLsizei *length, GLchar *log);

// Prints "<what> Status %d Info Log Length %d" and the object's log (at most 1023 characters).
void PrintStatus(const char *what, GLuint object, GLenum statusName, GetObjectParameter getParameter, GetObjectLog getLog)
{
    GLint status = 0, logLength = 0;
    getParameter(object, statusName, &status);
    getParameter(object, GL_INFO_LOG_LENGTH, &logLength);
    // Starts empty so that the print below has a terminated string even if the log call writes
    // nothing.
    char log[1024] = "";
    getLog(object, (GLsizei)sizeof(log) - 1, nullptr, log);
    KxPrintf("%s Status %d Info Log Length %d\n", what, status, logLength);
    KxPrintf("Error Message: %s\n", log);
}

// Compiles one shader from its lines joined behind the version line and prints its status
// and log, whether or not the compilation failed.
void CompileFontShader(GLuint shader, int nLine, const char *const lines[])
{
    std::string source = KXGLSL_header;
    for (int i = 0; i < nLine; ++i) {
        source += lines[i];
    }
    const char *text = source.c_str();
    // One joined string with a null length array means OpenGL reads up to the terminator; it
    // copies the text, so source may go out of scope afterwards.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    PrintStatus("Compile", shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
}

// The outcome is printed and not returned, so the caller carries on either way. Both shaders must
// already be attached.
void LinkFontProgram(GLuint program)
{
    glLinkProgram(program);
    PrintStatus("Link", program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
}

// Must follow linking, since that is when locations are assigned. A uniform the linked program
// does not use gets -1, which glUniform silently ignores; the printed list shows such cases.
void FindLocations(KxGLSLBitmapFontRenderer *renderer)
{
    const GLuint program = renderer->programIdent;
    renderer->uniformViewportWidPos = glGetUniformLocation(program, "viewportWid");
    renderer->uniformViewportHeiPos = glGetUniformLocation(program, "viewportHei");
    renderer->uniformWindowCoordPos = glGetUniformLocation(program, "windowCoord");
    renderer->uniformProjectionPos = glGetUniformLocation(program, "projection");
    renderer->uniformModelViewPos = glGetUniformLocation(program, "modelView");
    renderer->uniformColorPos = glGetUniformLocation(program, "color");
    renderer->uniformTexturePos = glGetUniformLocation(program, "texture");
    renderer->uniformViewportOriginPos = glGetUniformLocation(program, "viewportOrigin");
    renderer->attribVertexPos = glGetAttribLocation(program, "vertex");
    renderer->attribPixelOffsetPos = glGetAttribLocation(program, "pixelOffset");
    renderer->attribTexCoordPos = glGetAttribLocation(program, "texCoord");
    renderer->attribTexCoordRangePos = glGetAttribLocation(program, "texCoordRange");
    KxPrintf("Verify locations\n");
    KxPrintf("uniformViewportWidPos: %d\n", renderer->uniformViewportWidPos);
    KxPrintf("uniformViewportHeiPos: %d\n", renderer->uniformViewportHeiPos);
    KxPrintf("uniformWindowCoordPos: %d\n", renderer->uniformWindowCoordPos);
    KxPrintf("uniformProjectionPos: %d\n", renderer->uniformProjectionPos);
    KxPrintf("uniformModelViewPos: %d\n", renderer->uniformModelViewPos);
    KxPrintf("uniformColorPos: %d\n", renderer->uniformColorPos);
    KxPrintf("uniformTexturePos: %d\n", renderer->uniformTexturePos);
    KxPrintf("uniformViewportOriginPos: %d\n", renderer->uniformViewportOriginPos);
    KxPrintf("attribVertexPos: %d\n", renderer->attribVertexPos);
    KxPrintf("attribPixelOffsetPos: %d\n", renderer->attribPixelOffsetPos);
    KxPrintf("attribTexCoordPos: %d\n", renderer->attribTexCoordPos);
    KxPrintf("attribTexCoordRangePos: %d\n", renderer->attribTexCoordRangePos);
}

// The smallest power of two not below n; 1 for n of 1 or less.
int PowerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

// The attribute arrays in the order vertex, pixel offset, texture coordinate, range.
GLint AttribPos(const KxGLSLBitmapFontRenderer *renderer, int i)
{
    const GLint pos[4] = {renderer->attribVertexPos, renderer->attribPixelOffsetPos, renderer->attribTexCoordPos, renderer->attribTexCoordRangePos};
    return pos[i];
}

// Appends the triangle of character c to the batch at the anchor, the pen at (a, b) pixels.
void AddGlyph(KxGLSLBitmapFontRenderer *renderer, int nGlyph, const GLfloat anchor[3], unsigned char c, GLfloat a, GLfloat b)
{
    // The array writes below are not bounds-checked: nGlyph must be less than
    // KxGLSLBitmapFontBatch, which RenderString ensures by drawing and restarting at 0 when the
    // batch fills.
    const GLfloat w = (GLfloat)renderer->fontWid, h = (GLfloat)renderer->fontHei;
    const GLfloat atlasW = (GLfloat)renderer->atlasWid, atlasH = (GLfloat)renderer->atlasHei;
    // The same cell formula as the atlas loop in KxGLSLBitmapFontRendererRequestFontSize, and the
    // two must change together. 'A' is 65, so its index is 32: column 2, row 3.
    const int col = (c - 33) % glyphsPerAtlasRow, row = (c - 33) / glyphsPerAtlasRow;
    // Index 0 is the near edge of the cell, 1 its far edge and 2 one cell further, where the
    // triangle ends. For 'A' with a 12 by 16 cell in a 128 by 256 atlas, s runs 24/128, 36/128,
    // 48/128 and t runs 48/256, 64/256, 80/256.
    const GLfloat s0 = w * (GLfloat)col / atlasW, s1 = w * (GLfloat)(col + 1) / atlasW, s2 = w * (GLfloat)(col + 2) / atlasW;
    const GLfloat t0 = h * (GLfloat)row / atlasH, t1 = h * (GLfloat)(row + 1) / atlasH, t2 = h * (GLfloat)(row + 2) / atlasH;
    // A right triangle with legs of two cells just covers the one-cell rectangle at its right
    // angle, whose far corner lies on the long side. This takes three vertices per character
    // instead of the six of two triangles.
    const GLfloat offset[6] = {a, b, a + 2 * w, b, a, b + 2 * h};
    const GLfloat texCoord[6] = {s0, t0, s2, t0, s0, t2};
    for (int v = 0; v < 3; ++v) {
        const int k = nGlyph * 3 + v;
        for (int i = 0; i < 3; ++i) {
            renderer->vtx[k * 3 + i] = anchor[i];
        }
        renderer->pixelOffset[k * 2] = offset[v * 2];
        renderer->pixelOffset[k * 2 + 1] = offset[v * 2 + 1];
        renderer->texCoord[k * 2] = texCoord[v * 2];
        renderer->texCoord[k * 2 + 1] = texCoord[v * 2 + 1];
        // The triangle also spans parts of neighbouring cells, so the character's own limits go
        // with it. All three vertices carry the same four values, so interpolation leaves them
        // constant across the triangle.
        renderer->texCoordRange[k * 4] = s0;
        renderer->texCoordRange[k * 4 + 1] = s1;
        renderer->texCoordRange[k * 4 + 2] = t0;
        renderer->texCoordRange[k * 4 + 3] = t1;
    }
}

// Sends the uniform when it differs from the stored copy. The renderer's program must be current,
// or the copy and the program's real value would drift apart and later calls would skip a needed
// update.
void SetWindowCoord(KxGLSLBitmapFontRenderer *renderer, int windowCoord)
{
    if (renderer->windowCoord != windowCoord) {
        glUniform1i(renderer->uniformWindowCoordPos, windowCoord);
        renderer->windowCoord = windowCoord;
    }
}

// Expects the renderer to be in use, with its attribute arrays enabled. On return texture unit 0
// is active with the atlas bound to it.
void RenderString(KxGLSLBitmapFontRenderer *renderer, const char *text, const GLfloat anchor[3])
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, renderer->atlasTextureIdent);
    // These point at client memory that is read when a draw is issued, so they can be set before
    // any glyph is written and stay valid while the arrays are refilled for the next batch. No
    // array buffer may be bound, or the pointers would be taken as offsets into it.
    glVertexAttribPointer((GLuint)renderer->attribVertexPos, 3, GL_FLOAT, GL_FALSE, 0, renderer->vtx);
    glVertexAttribPointer((GLuint)renderer->attribPixelOffsetPos, 2, GL_FLOAT, GL_FALSE, 0, renderer->pixelOffset);
    glVertexAttribPointer((GLuint)renderer->attribTexCoordPos, 2, GL_FLOAT, GL_FALSE, 0, renderer->texCoord);
    glVertexAttribPointer((GLuint)renderer->attribTexCoordRangePos, 4, GL_FLOAT, GL_FALSE, 0, renderer->texCoordRange);

    // Offsets grow upwards and a glyph extends up from its offset. Starting at 0 puts the anchor
    // at the first line's bottom; starting at -fontHei, such as -16, puts it at the top.
    int xAdvance = 0, lineOffset = (renderer->firstLineAlignment != 0 ? 0 : -renderer->fontHei);
    int nGlyph = 0;
    for (const unsigned char *c = (const unsigned char *)text; *c != 0; ++c) {
        if (*c == '\n') {
            xAdvance = 0;
            lineOffset -= renderer->fontHei;
        } else if (*c == '\t') {
            // A fixed advance of four cells, not a move to the next tab stop.
            xAdvance += 4 * renderer->fontWid;
        } else if (*c < '!' || '~' < *c) {
            // Spaces, other control characters and bytes above '~' draw nothing but still take a
            // cell, so a multi-byte UTF-8 character leaves one blank per byte.
            xAdvance += renderer->fontWid;
        } else {
            AddGlyph(renderer, nGlyph++, anchor, *c, (GLfloat)xAdvance, (GLfloat)lineOffset);
            if (nGlyph == KxGLSLBitmapFontBatch) {
                KxGLDrawArrays(GL_TRIANGLES, 0, nGlyph * 3);
                nGlyph = 0;
            }
            xAdvance += renderer->fontWid;
        }
    }
    // Draws what is left of the last batch; an empty or all-blank string issues no draw.
    if (0 < nGlyph) {
        KxGLDrawArrays(GL_TRIANGLES, 0, nGlyph * 3);
    }
}

}  // namespace

// Needs a current OpenGL context. Null means the allocation failed; shader compile or link errors
// are printed but still give a renderer. The caller owns the result and releases it with
// KxGLSLDeleteBitmapFontRenderer.
KxGLSLBitmapFontRenderer *KxGLSLCreateBitmapFontRenderer(void)
{
    // Zeroed memory matters: inUse starts clear, and a font size of 0 by 0 makes the first size
    // request build an atlas instead of returning early.
    KxGLSLBitmapFontRenderer *renderer = (KxGLSLBitmapFontRenderer *)calloc(1, sizeof(KxGLSLBitmapFontRenderer));
    if (renderer == nullptr) {
        return nullptr;
    }
    renderer->vertexShaderIdent = glCreateShader(GL_VERTEX_SHADER);
    CompileFontShader(renderer->vertexShaderIdent, KXGLSL_bitmapFontVertexShader_nLine, KXGLSL_bitmapFontVertexShader);
    renderer->fragmentShaderIdent = glCreateShader(GL_FRAGMENT_SHADER);
    CompileFontShader(renderer->fragmentShaderIdent, KXGLSL_bitmapFontFragmentShader_nLine, KXGLSL_bitmapFontFragmentShader);
    renderer->programIdent = glCreateProgram();
    glAttachShader(renderer->programIdent, renderer->vertexShaderIdent);
    glAttachShader(renderer->programIdent, renderer->fragmentShaderIdent);
    LinkFontProgram(renderer->programIdent);
    FindLocations(renderer);

    renderer->firstLineAlignment = 1;
    // The texture name must exist before the font request, which binds it to upload the atlas.
    glGenTextures(1, &renderer->atlasTextureIdent);
    KxGLSLBitmapFontRendererRequestFontSize(renderer, 12, 16);

    // The uniforms below need this program current, so the caller's program is remembered and put
    // back at the end.
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    KxGLUseProgram(renderer->programIdent);
    KxGLSLLoadIdentityMatrix4(renderer->uniformModelViewPos);
    KxGLSLLoadIdentityMatrix4(renderer->uniformProjectionPos);
    glUniform4f(renderer->uniformColorPos, 1.0f, 1.0f, 1.0f, 1.0f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    renderer->viewportWid = viewport[2];
    renderer->viewportHei = viewport[3];
    glUniform1f(renderer->uniformViewportWidPos, (GLfloat)renderer->viewportWid);
    glUniform1f(renderer->uniformViewportHeiPos, (GLfloat)renderer->viewportHei);
    // The stored copy and the uniform are set together here, as for the viewport size and origin,
    // because the later setters skip values equal to the copy.
    renderer->windowCoord = 1;
    glUniform1i(renderer->uniformWindowCoordPos, 1);
    renderer->viewportOrigin = 0;
    glUniform1i(renderer->uniformViewportOriginPos, 0);
    glUniform1i(renderer->uniformTexturePos, 0);
    KxGLUseProgram((GLuint)previousProgram);
    return renderer;
}

// Accepts null. The OpenGL names are read from the block, so they are deleted before it is freed,
// with the context still current.
void KxGLSLDeleteBitmapFontRenderer(KxGLSLBitmapFontRenderer *renderer)
{
    if (renderer != nullptr) {
        KxGLSLDeleteProgram(renderer->programIdent, renderer->vertexShaderIdent, renderer->fragmentShaderIdent);
        glDeleteTextures(1, &renderer->atlasTextureIdent);
        free(renderer);
    }
}

// Returns the program that was current before, for the caller to restore, since ending use does
// not switch programs. A null renderer changes nothing. Using one that is already in use prints a
// warning and proceeds.
GLuint KxGLSLUseBitmapFontRenderer(KxGLSLBitmapFontRenderer *renderer)
{
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    if (renderer != nullptr) {
        if (renderer->inUse != 0) {
            KxPrintf("Warning!  Bitmap font renderer is already activated.\n");
        }
        KxGLUseProgram(renderer->programIdent);
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray((GLuint)AttribPos(renderer, i));
        }
        renderer->inUse = 1;
    }
    return (GLuint)previousProgram;
}

// Disables the four attribute arrays so that later draws do not read this renderer's memory. The
// program stays current.
void KxGLSLEndUseBitmapFontRenderer(KxGLSLBitmapFontRenderer *renderer)
{
    if (renderer != nullptr) {
        for (int i = 0; i < 4; ++i) {
            glDisableVertexAttribArray((GLuint)AttribPos(renderer, i));
        }
        renderer->inUse = 0;
    }
}

// The width is ignored; the height alone selects the font. The renderer must not be null, but its
// program need not be current, as no uniform is touched.
void KxGLSLBitmapFontRendererRequestFontSize(KxGLSLBitmapFontRenderer *renderer, int, int height)
{
    int fontWid = 0, fontHei = 0;
    const KxFontPatternTable pattern = KxGlSelectFontBitmapPointerByHeight(fontWid, fontHei, height);
    // Repeating a request for the size already loaded costs no rebuild or upload.
    if (fontWid == renderer->fontWid && fontHei == renderer->fontHei) {
        return;
    }
    // A 12 by 16 cell needs 120 by 160 pixels, which becomes 128 by 256.
    const int atlasWid = PowerOfTwoAtLeast(glyphsPerAtlasRow * fontWid);
    const int atlasHei = PowerOfTwoAtLeast(glyphsPerAtlasRow * fontHei);
    // Zero-filled, so pixels no glyph writes stay fully transparent.
    std::vector<unsigned char> atlas((size_t)atlasWid * (size_t)atlasHei * 4, 0);
    renderer->fontWid = fontWid;
    renderer->fontHei = fontHei;
    renderer->atlasWid = atlasWid;
    renderer->atlasHei = atlasHei;

    // The binding query reports the active unit, so the unit is saved first and unit 0 selected
    // before asking. The restore at the end runs in reverse, rebinding while unit 0 is still
    // active.
    GLint activeUnit = 0, unit0Texture = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit0Texture);
    glBindTexture(GL_TEXTURE_2D, renderer->atlasTextureIdent);
    for (int c = 33; c <= 127; ++c) {
        const char text[2] = {(char)c, 0};
        const int x = fontWid * ((c - 33) % glyphsPerAtlasRow), y = fontHei * ((c - 33) / glyphsPerAtlasRow);
        KxGlWriteStringToRGBA8Bitmap(text, 255, 255, 255, 255, atlas.data(), atlasWid, atlasHei, x, y, pattern, fontWid, fontHei);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete. Nearest sampling also avoids blending in texels of neighbouring cells.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasWid, atlasHei, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    glBindTexture(GL_TEXTURE_2D, (GLuint)unit0Texture);
    glActiveTexture((GLenum)activeUnit);
}

// A null renderer gives 1, not 0, so dividing by the result stays defined.
int KxGLSLGetBitmapFontRendererFontWidth(const KxGLSLBitmapFontRenderer *renderer)
{
    return renderer != nullptr ? renderer->fontWid : 1;
}

int KxGLSLGetBitmapFontRendererFontHeight(const KxGLSLBitmapFontRenderer *renderer)
{
    return renderer != nullptr ? renderer->fontHei : 1;
}

// Sent on every call with no stored copy. The renderer must be non-null and its program current.
// Bytes map to 0 to 1, so 128 becomes about 0.502.
void KxGLSLSetBitmapFontRendererColor4ub(KxGLSLBitmapFontRenderer *renderer, GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    glUniform4f(renderer->uniformColorPos, (GLfloat)r / 255.0f, (GLfloat)g / 255.0f, (GLfloat)b / 255.0f, (GLfloat)a / 255.0f);
}

void KxGLSLSetBitmapFontRendererColor3ub(KxGLSLBitmapFontRenderer *renderer, GLubyte r, GLubyte g, GLubyte b)
{
    KxGLSLSetBitmapFontRendererColor4ub(renderer, r, g, b, 255);
}

void KxGLSLSetBitmapFontRendererColor4f(KxGLSLBitmapFontRenderer *renderer, GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    glUniform4f(renderer->uniformColorPos, r, g, b, a);
}

void KxGLSLSetBitmapFontRendererColor3f(KxGLSLBitmapFontRenderer *renderer, GLfloat r, GLfloat g, GLfloat b)
{
    KxGLSLSetBitmapFontRendererColor4f(renderer, r, g, b, 1.0f);
}

// If either dimension differs, both are sent and stored; an unchanged size sends nothing. The
// program must be current for the stored size to match the uniform.
void KxGLSLSetBitmapFontRendererViewportSize(KxGLSLBitmapFontRenderer *renderer, int width, int height)
{
    if (renderer != nullptr && (width != renderer->viewportWid || height != renderer->viewportHei)) {
        glUniform1f(renderer->uniformViewportWidPos, (GLfloat)width);
        glUniform1f(renderer->uniformViewportHeiPos, (GLfloat)height);
        renderer->viewportWid = width;
        renderer->viewportHei = height;
    }
}

// Passes the value on unchanged when it differs from the stored one. Unlike the size setter, it
// requires a non-null renderer.
void KxGLSLSetBitmapFontRendererViewportOrigin(KxGLSLBitmapFontRenderer *renderer, int origin)
{
    if (origin != renderer->viewportOrigin) {
        glUniform1i(renderer->uniformViewportOriginPos, origin);
        renderer->viewportOrigin = origin;
    }
}

// Sets no uniform, so it can be called whether or not the renderer is in use; the next string
// drawn reads it.
void KxGLSLSetBitmapFontRendererFirstLineAlignment(KxGLSLBitmapFontRenderer *renderer, int alignment)
{
    renderer->firstLineAlignment = alignment;
}

// The matrix is sent untransposed, so m is in column-major order, with a translation in m[12] to
// m[14].
void KxGLSLSetBitmapFontRendererModelViewfv(KxGLSLBitmapFontRenderer *renderer, const GLfloat m[16])
{
    if (renderer != nullptr) {
        glUniformMatrix4fv(renderer->uniformModelViewPos, 1, GL_FALSE, m);
    }
}

void KxGLSLSetBitmapFontRendererProjectionfv(KxGLSLBitmapFontRenderer *renderer, const GLfloat m[16])
{
    if (renderer != nullptr) {
        glUniformMatrix4fv(renderer->uniformProjectionPos, 1, GL_FALSE, m);
    }
}

// Switches the shader to window coordinates, which stay set until a 3D string is drawn. Null text
// draws nothing.
void KxGLSLRenderBitmapFontString2D(KxGLSLBitmapFontRenderer *renderer, int x, int y, const char *text)
{
    if (renderer != nullptr && text != nullptr) {
        SetWindowCoord(renderer, 1);
        const GLfloat anchor[3] = {(GLfloat)x, (GLfloat)y, 0.0f};
        RenderString(renderer, text, anchor);
    }
}

// Clears the window-coordinate flag, so the anchor is a point in 3D, while glyph offsets are still
// counted in font pixels.
void KxGLSLRenderBitmapFontString3D(KxGLSLBitmapFontRenderer *renderer, const char *text, GLfloat x, GLfloat y, GLfloat z)
{
    if (renderer != nullptr && text != nullptr) {
        SetWindowCoord(renderer, 0);
        const GLfloat anchor[3] = {x, y, z};
        RenderString(renderer, text, anchor);
    }
}

// Repeated calls keep the existing renderer. If creation returned null, the next call tries again.
void KxGLSLCreateSharedBitmapFontRenderer(void)
{
    if (sharedRenderer == nullptr) {
        sharedRenderer = KxGLSLCreateBitmapFontRenderer();
    }
}

// Makes no OpenGL calls, unlike the delete function, and leaves the pointer null so that a new
// renderer can be created in the next context.
void KxGLSLSharedBitmapFontRendererLost(void)
{
    free(sharedRenderer);  // its OpenGL objects went with the context
    sharedRenderer = nullptr;
}

// Needs the context that owns the objects to be current. Does nothing harmful when no shared
// renderer exists, since null is accepted.
void KxGLSLDeleteSharedBitmapFontRenderer(void)
{
    KxGLSLDeleteBitmapFontRenderer(sharedRenderer);
    sharedRenderer = nullptr;
}

// Null before creation and after loss or deletion. The caller must not free the result or keep it
// past either of those.
KxGLSLBitmapFontRenderer *KxGLSLSharedBitmapFontRenderer(void)
{
    return sharedRenderer;
}
