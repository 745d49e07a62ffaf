/*
 * Draws RGBA pictures and existing textures as flat quads on the screen with one small shader
 * program. A caller makes a renderer, starts its use, draws, and ends the use; the quad code sets
 * uniforms on whichever program is current, so drawing outside that span would reach the wrong
 * one. A raw picture is first put into a texture on unit 0, either a held one found by its content
 * or the one reserved for large pictures, while the texture variants skip that step. All variants
 * then share one quad helper, which turns alignment into corner offsets in pixels. The renderer
 * record owns its program and generated textures, but not the textures that callers pass in.
 */
#include "render/kxglslbitmaprenderer.h"

#include <cstring>
#include <new>

#include "base/kxprintf.h"
#include "render/kxglslprogram.h"
#include "render/kxgldrawcounter.h"
#include "render/kxtexturemanager.h"

namespace {

// The texture bound to unit 0 and the active unit, kept across a drawing.
struct TextureBinding {
    GLint activeUnit, unit0Texture;
};

TextureBinding SelectUnit0(void)
{
    // The active unit has to be read before it is changed. The 2D binding belongs to the active
    // unit, so it can only be read once unit 0 is selected.
    TextureBinding binding;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &binding.activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding.unit0Texture);
    return binding;
}

void Restore(const TextureBinding &binding)
{
    // The binding goes back while unit 0 is selected, and the caller's unit is reselected last;
    // the other way round, the texture would be bound to the caller's unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, (GLuint)binding.unit0Texture);
    glActiveTexture((GLenum)binding.activeUnit);
}

// The quad of a picture at (x, y) with its alignment, drawn as a fan of 4 vertices from the
// texture's lower left s by t of its coordinates.
void DrawQuad(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height, bool inverted, int textureUnit,
              GLfloat s = 1.0f, GLfloat t = 1.0f)
{
    const GLfloat w = (GLfloat)width, h = (GLfloat)height;
    // Integer halves keep a centred quad on whole pixels: a width of 5 gives 2, so the quad runs
    // from -2 to 2 and is 4 pixels wide.
    const GLfloat halfW = (GLfloat)(width / 2), halfH = (GLfloat)(height / 2);
    GLfloat left = 0.0f, right = w;
    if (hAlign == 1) {
        left = -halfW;
        right = halfW;
    } else if (hAlign == 2) {
        left = -w;
        right = 0.0f;
    }
    // Offsets count upward, although y itself counts down. With the default alignment the quad
    // hangs below the point: a height of 20 gives a bottom of -20 and a top of 0.
    GLfloat bottom = -h, top = 0.0f;
    if (vAlign == 1) {
        bottom = -halfH;
        top = halfH;
    } else if (vAlign == 2) {
        bottom = 0.0f;
        top = h;
    }
    const GLfloat px = (GLfloat)x, py = (GLfloat)y;
    // All four vertices carry the same point; only the offsets tell the corners apart. The corners
    // run lower left, lower right, upper right, upper left, and the texture coordinates below must
    // keep that order.
    const GLfloat vertex[16] = {px, py, 0, 0, px, py, 0, 0, px, py, 0, 0, px, py, 0, 0};
    const GLfloat offset[8] = {left, bottom, right, bottom, right, top, left, top};
    const GLfloat upright[8] = {0, 0, s, 0, s, t, 0, t};
    const GLfloat flipped[8] = {0, t, s, t, s, 0, 0, 0};

    GLint viewport[4];
    // The viewport is read anew for each quad, so a resized window needs no call to the renderer.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glUniform1f(renderer->uniformViewportWidthPos, (GLfloat)viewport[2]);
    glUniform1f(renderer->uniformViewportHeightPos, (GLfloat)viewport[3]);
    glUniform1i(renderer->uniformTransformationTypePos, 1);
    glUniform1i(renderer->uniformTexturePos, textureUnit);
    // The pointers refer to arrays on this function's stack, so they are set again for each draw
    // and used up by the draw call below. No buffer may be bound to GL_ARRAY_BUFFER here, since
    // OpenGL would then take the addresses as offsets into it.
    glVertexAttribPointer((GLuint)renderer->attribVertexPos, 4, GL_FLOAT, GL_FALSE, 0, vertex);
    glVertexAttribPointer((GLuint)renderer->attribOffsetPos, 2, GL_FLOAT, GL_FALSE, 0, offset);
    glVertexAttribPointer((GLuint)renderer->attribTexCoordPos, 2, GL_FLOAT, GL_FALSE, 0, inverted ? flipped : upright);
    KxGLDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

// The sides of the texture that holds a picture: powers of two, whatever the picture's. The
// software renderer makes a program's code anew for each kind of texture that it samples,
// and tells sides of powers of two from others: pictures of every size then share one.
GLsizei TextureSide(unsigned int pixels)
{
    return (GLsizei)KxTextureManager::Unit::UpscaleDimension((int)pixels);
}

// The texture bound to unit 0, the picture in its lower left corner, its texels drawn
// unfiltered.
void BindFilledTexture(GLuint texture, unsigned int width, unsigned int height, const unsigned char *rgba)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps. Only level 0 is filled here, so without this
    // setting the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Storage is allocated without data, so the texels beyond the picture are undefined. The
    // drawing code has to stop its texture coordinates at the picture's edge.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TextureSide(width), TextureSide(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, (GLsizei)width, (GLsizei)height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

uint64_t HashPicture(const unsigned char *rgba, size_t n)
{
    // The length is mixed into the start value, so inputs of different lengths start from
    // different states.
    uint64_t h = 0xcbf29ce484222325ull ^ n;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= n; i += sizeof(uint64_t)) {
        uint64_t word;
        // Copying the word avoids an unaligned read, as the picture's bytes may start at any
        // address.
        memcpy(&word, rgba + i, sizeof(word));
        h = (h ^ word) * 0x100000001b3ull;
        // Multiplication carries changes only towards the higher bits; the shift brings some of
        // them back down to the lower ones.
        h ^= h >> 29;
    }
    for (; i < n; ++i) {
        h = (h ^ rgba[i]) * 0x100000001b3ull;
    }
    return h;
}

// Unit 0's texture that holds the picture, bound: a held one of the same size and bytes, or
// the least lately drawn one (a texture made on first use) filled with it.
void BindHeldPicture(KxGLSLBitmapRenderer *renderer, unsigned int width, unsigned int height, const unsigned char *rgba)
{
    typedef KxGLSLBitmapRenderer::HeldPicture HeldPicture;
    // Unit 0 must already be active. The product is formed as size_t, so it does not wrap at the
    // width of unsigned int.
    const size_t n = (size_t)width * height * 4;
    const uint64_t hash = HashPicture(rgba, n);
    ++renderer->useCount;
    HeldPicture *oldest = nullptr;
    for (HeldPicture &held : renderer->heldPicture) {
        // The cheap comparisons come first. The final comparison of bytes means that two pictures
        // with equal hashes are never mistaken for each other, and equal sizes guarantee that the
        // held copy also has n bytes.
        if (held.width == width && held.height == height && held.hash == hash && memcmp(held.rgba.data(), rgba, n) == 0) {
            held.lastUse = renderer->useCount;
            glBindTexture(GL_TEXTURE_2D, held.texture);
            return;
        }
        if (oldest == nullptr || held.lastUse < oldest->lastUse) {
            oldest = &held;
        }
    }
    // While there is room, a new entry is preferred to evicting one. The pointer is taken after
    // emplace_back because growing the vector may move its entries.
    if ((int)renderer->heldPicture.size() < KxGLSLBitmapRenderer::maxHeldPicture) {
        renderer->heldPicture.emplace_back();
        oldest = &renderer->heldPicture.back();
    }
    // An evicted entry keeps its texture name and only has its image replaced.
    if (oldest->texture == 0) {
        glGenTextures(1, &oldest->texture);
    }
    BindFilledTexture(oldest->texture, width, height, rgba);
    oldest->width = width;
    oldest->height = height;
    oldest->hash = hash;
    oldest->lastUse = renderer->useCount;
    oldest->rgba.assign(rgba, rgba + n);
}

}  // namespace

KxGLSLBitmapRenderer *KxGLSLCreateBitmapRenderer(void)
{
    // The empty parentheses zero the plain members, among them inUse and useCount, which have no
    // initialisers of their own.
    KxGLSLBitmapRenderer *renderer = new (std::nothrow) KxGLSLBitmapRenderer();
    if (renderer == nullptr) {
        return nullptr;
    }
    KxGLSLMakeProgram("KxGLSLCreateBitmapRenderer", renderer->programIdent, renderer->vertexShaderIdent, KXGLSL_bmpRendererVertexShaderSrc_nLine,
                      KXGLSL_bmpRendererVertexShaderSrc, renderer->fragmentShaderIdent, KXGLSL_bmpRendererFragmentShaderSrc_nLine,
                      KXGLSL_bmpRendererFragmentShaderSrc);

    const GLuint program = renderer->programIdent;
    // A name that is not active in the linked program yields -1, which glUniform calls ignore
    // silently. The printed list below shows such a case.
    renderer->uniformProjectionPos = glGetUniformLocation(program, "projection");
    renderer->uniformModelViewPos = glGetUniformLocation(program, "modelView");
    renderer->uniformViewportWidthPos = glGetUniformLocation(program, "viewportWid");
    renderer->uniformViewportHeightPos = glGetUniformLocation(program, "viewportHei");
    renderer->uniformTexturePos = glGetUniformLocation(program, "texture");
    renderer->uniformTransformationTypePos = glGetUniformLocation(program, "transformationType");
    renderer->uniformViewportOriginPos = glGetUniformLocation(program, "viewportOrigin");
    renderer->uniformAlphaCutOffPos = glGetUniformLocation(program, "alphaCutOff");
    renderer->attribVertexPos = glGetAttribLocation(program, "vertex");
    renderer->attribOffsetPos = glGetAttribLocation(program, "offset");
    renderer->attribTexCoordPos = glGetAttribLocation(program, "texCoord");
    KxPrintf("projectionPos=%d\n", renderer->uniformProjectionPos);
    KxPrintf("modelViewPos=%d\n", renderer->uniformModelViewPos);
    KxPrintf("viewportWidPos=%d\n", renderer->uniformViewportWidthPos);
    KxPrintf("viewportHeiPos=%d\n", renderer->uniformViewportHeightPos);
    KxPrintf("texturePos=%d\n", renderer->uniformTexturePos);
    KxPrintf("transformationTypePos=%d\n", renderer->uniformTransformationTypePos);
    KxPrintf("viewportOriginPos=%d\n", renderer->uniformViewportOriginPos);
    KxPrintf("alphaCutOffPos=%d\n", renderer->uniformAlphaCutOffPos);
    KxPrintf("vertexPos=%d\n", renderer->attribVertexPos);
    KxPrintf("offsetPos=%d\n", renderer->attribOffsetPos);
    KxPrintf("texCoordPos=%d\n", renderer->attribTexCoordPos);

    const TextureBinding binding = SelectUnit0();
    glGenTextures(1, &renderer->textureIdent);
    glBindTexture(GL_TEXTURE_2D, renderer->textureIdent);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    Restore(binding);
    KxPrintf("Reserve Texture Id=%d\n", (int)renderer->textureIdent);

    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    // Uniforms can only be set on the current program and stay stored in it. The origin and the
    // alpha cut-off are set just here, so every later draw relies on them; the caller's program is
    // put back afterwards.
    KxGLUseProgram(program);
    glUniform1i(renderer->uniformTexturePos, 0);
    glUniform1i(renderer->uniformTransformationTypePos, 1);
    glUniform1i(renderer->uniformViewportOriginPos, 0);
    glUniform1f(renderer->uniformAlphaCutOffPos, 0.01f);
    KxGLUseProgram((GLuint)previousProgram);
    return renderer;
}

void KxGLSLDeleteBitmapRenderer(KxGLSLBitmapRenderer *renderer)
{
    if (renderer != nullptr) {
        KxGLSLDeleteProgram(renderer->programIdent, renderer->vertexShaderIdent, renderer->fragmentShaderIdent);
        glDeleteTextures(1, &renderer->textureIdent);
        // Entries own their textures by name only, and destroying the vector would not release
        // them, so this comes before the delete.
        for (const KxGLSLBitmapRenderer::HeldPicture &held : renderer->heldPicture) {
            glDeleteTextures(1, &held.texture);
        }
        delete renderer;
    }
}

void KxGLSLForgetBitmapRenderer(KxGLSLBitmapRenderer *renderer)
{
    // The OpenGL names are dropped without being deleted, which suits a context that no longer
    // exists. In a living context the program and textures would stay allocated.
    delete renderer;
}

GLuint KxGLSLUseBitmapRenderer(KxGLSLBitmapRenderer *renderer)
{
    // The previous program is returned for the caller to restore, because ending the use does not
    // switch programs.
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    if (renderer == nullptr) {
        return (GLuint)previousProgram;
    }
    if (renderer->inUse != 0) {
        KxPrintf("Warning!!!! A BitmapRenderer is activated again without being de-activated after last use!!!!\n");
    }
    KxGLUseProgram(renderer->programIdent);
    glEnableVertexAttribArray((GLuint)renderer->attribVertexPos);
    glEnableVertexAttribArray((GLuint)renderer->attribOffsetPos);
    glEnableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
    renderer->inUse = 1;
    return (GLuint)previousProgram;
}

void KxGLSLEndUseBitmapRenderer(KxGLSLBitmapRenderer *renderer)
{
    if (renderer == nullptr) {
        return;
    }
    // Only the attribute arrays are switched off; the program stays current until the caller
    // selects another.
    glDisableVertexAttribArray((GLuint)renderer->attribVertexPos);
    glDisableVertexAttribArray((GLuint)renderer->attribOffsetPos);
    glDisableVertexAttribArray((GLuint)renderer->attribTexCoordPos);
    renderer->inUse = 0;
}

void KxGLSLRenderRGBABitmap2D(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height,
                              const unsigned char *rgba)
{
    if (renderer == nullptr) {
        return;
    }
    const TextureBinding binding = SelectUnit0();
    // Rows are read as tightly packed. This setting is not put back after the drawing.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t n = (size_t)width * height * 4;
    // The limit counts bytes, not pixels: 128 by 128 is exactly 65536 and is held, while 129 by
    // 128 is 66048 and is not. An empty picture is not held either.
    if (0 < n && n <= KxGLSLBitmapRenderer::maxHeldPictureBytes) {
        BindHeldPicture(renderer, width, height, rgba);
    } else {
        BindFilledTexture(renderer->textureIdent, width, height, rgba);  // too large to hold
    }
    // The quad covers just the filled part of the texture. If a picture 300 pixels wide sits in a
    // side of 512, s is 300/512, about 0.586.
    DrawQuad(renderer, x, y, hAlign, vAlign, width, height, false, 0, (GLfloat)width / (GLfloat)TextureSide(width),
             (GLfloat)height / (GLfloat)TextureSide(height));
    Restore(binding);
}

void KxGLSLRenderTexture2D(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height, GLuint texture)
{
    // Unlike the RGBA drawing, this leaves unit 0 active and the texture bound, even when the
    // renderer is null. The whole texture is stretched over width by height.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (renderer != nullptr) {
        DrawQuad(renderer, x, y, hAlign, vAlign, width, height, false, 0);
    }
}

void KxGLSLRenderTexture2DInverted(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height,
                                   GLuint texture)
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (renderer != nullptr) {
        DrawQuad(renderer, x, y, hAlign, vAlign, width, height, true, 0);
    }
}

void KxGLSLRenderBoundTexture2D(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height, int textureUnit)
{
    // The unit is a plain index such as 0 or 1, as a sampler uniform expects, not a GL_TEXTURE0
    // constant.
    if (renderer != nullptr) {
        DrawQuad(renderer, x, y, hAlign, vAlign, width, height, false, textureUnit);
    }
}
