/*
 * Draws a picture off screen into a square texture that can then be read back or used for drawing.
 * Begin makes or reuses the texture and its frame buffer, binds and clears them; the caller draws
 * and calls End, after which the pixels can be read or the texture bound. The drawing fills only
 * the lower left part of the square, so the coordinate ranges tell how much of it to use. A shared
 * context counter, compared with each target's own stamp, tells whether its OpenGL names still
 * belong to the present context.
 */
#include "render/kxglcolortarget.h"

#include <algorithm>

#include "base/kxprintf.h"
#include "render/kxtexturemanager.h"

unsigned int KxGLColorTarget::contextGeneration = 0;

KxGLColorTarget::~KxGLColorTarget()
{
    Delete();
}

void KxGLColorTarget::ContextLost(void)
{
    // One step outdates every target at once without a list of them: their stamps no longer match,
    // so IsMade fails and the next Begin makes them anew.
    ++contextGeneration;
}

KXBOOL KxGLColorTarget::IsMade(void) const
{
    return (textureId != 0 && context == contextGeneration) ? KXTRUE : KXFALSE;
}

// Names of a lost context are only forgotten: the new context may have given them to others.
void KxGLColorTarget::Delete(void)
{
    if (context == contextGeneration) {
        if (frameBufferId != 0) {
            glDeleteFramebuffers(1, &frameBufferId);
        }
        if (textureId != 0) {
            glDeleteTextures(1, &textureId);
        }
    }
    frameBufferId = 0;
    textureId = 0;
    // A side of 0 also makes both coordinate ranges 0 until the next Make.
    textureSide = 0;
}

KXRESULT KxGLColorTarget::Make(int side)
{
    Delete();
    // Stamped before any name is made, so that the Delete on the failure path below really deletes
    // the new names.
    context = contextGeneration;
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, and only level 0 exists here; without this line
    // the texture would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &frameBufferId);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBufferId);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureId, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Delete();
        // The flag stays set, so a target that fails on every frame reports it only once.
        if (!reported) {
            KxErrOut("A picture's frame buffer of %d pixels is not complete (status 0x%x)\n", side, (unsigned int)status);
            reported = true;
        }
        return KXERR;
    }
    textureSide = side;
    return KXOK;
}

KXRESULT KxGLColorTarget::Begin(int w, int h)
{
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        return KXERR;
    }
    const int n = std::max(w, h);
    // The texture grows but never shrinks: a smaller drawing reuses the larger square. Make leaves
    // its frame buffer bound on success, so only the reuse branch has to bind it.
    if (IsMade() != KXTRUE || textureSide < n) {
        if (Make(KxTextureManager::Unit::UpscaleDimension(n)) != KXOK) {
            return KXERR;
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBufferId);
    }
    drawnWidth = w;
    drawnHeight = h;
    glViewport(0, 0, w, h);
    GLfloat clearColor[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    // The caller's clear colour is put back after the clear. The viewport does not limit glClear,
    // so texels beyond the drawing are cleared too, as long as no scissor box is enabled.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    return KXOK;
}

void KxGLColorTarget::End(void)
{
    // The viewport stays at the drawing's size; the caller sets its own again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

KXRESULT KxGLColorTarget::ReadDrawing(std::vector<unsigned char> &rgba) const
{
    return ReadDrawingRows(0, drawnHeight, rgba);
}

KXRESULT KxGLColorTarget::ReadDrawingRows(int first, int count, std::vector<unsigned char> &rgba) const
{
    // Subtracting avoids an overflow of first + count. With 100 rows drawn, first = 90 allows a
    // count of 10 but not 11.
    if (IsMade() != KXTRUE || drawnWidth <= 0 || first < 0 || count <= 0 || count > drawnHeight - first) {
        return KXERR;
    }
    rgba.resize((size_t)drawnWidth * (size_t)count * 4);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // An alignment of 8 would pad a row of 3 pixels from 12 to 16 bytes and write past the
    // vector's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // rows of whole pixels, without padding
    glBindFramebuffer(GL_FRAMEBUFFER, frameBufferId);
    glReadPixels(0, first, drawnWidth, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Reading leaves the window's frame buffer bound, so it belongs after End, not between Begin
    // and End.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return KXOK;
}

void KxGLColorTarget::BindTexture(int textureUnit) const
{
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, textureId);
    // Unit 0 is made active again, whichever unit was active before.
    glActiveTexture(GL_TEXTURE0);
}

double KxGLColorTarget::GetCoordRangeS(void) const
{
    // A drawing 256 wide in a texture of side 1024 gives 0.25, the s coordinate of its right edge.
    return textureSide > 0 ? (double)drawnWidth / (double)textureSide : 0.0;
}

double KxGLColorTarget::GetCoordRangeT(void) const
{
    return textureSide > 0 ? (double)drawnHeight / (double)textureSide : 0.0;
}
