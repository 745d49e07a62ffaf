#include <cstring>
#include <new>

#include "base/kxprintf.h"
#include "render/kxgl.h"  // before GLX's header, which would include GL's without the prototypes
#include "render/kxtexturemanager.h"

#include <GL/glx.h>

namespace {

// OpenGL names belong to a context: without a current one there is nothing to delete.
bool HasCurrentContext(void)
{
    return glXGetCurrentContext() != nullptr;
}

void ReportIncompleteFrameBuffer(GLenum status)
{
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        KxPrintf("GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT\n");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        KxPrintf("GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT\n");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
        KxPrintf("GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER\n");
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED:
        KxPrintf("GL_FRAMEBUFFER_UNSUPPORTED\n");
        break;
    default:
        KxPrintf("Unknown error %d\n", (int)status);
        break;
    }
    KxPrintf("Cannot generate a frame buffer.\n");
}

// Makes GL_TEXTURE0 + unit active for the units 0 to 9; any other number leaves the active
// unit as it is.
void ActivateTextureUnit(int textureUnit)
{
    if (0 <= textureUnit && textureUnit <= 9) {
        glActiveTexture(GL_TEXTURE0 + textureUnit);
    }
}

}  // namespace

KxTextureManager::ActualTexture *KxTextureManager::Alloc(void)
{
    ActualTexture *texture = new (std::nothrow) ActualTexture;
    if (texture != nullptr) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture->texId = name;
    }
    return texture;
}

void KxTextureManager::Delete(ActualTexture *texture)
{
    if (texture == nullptr) {
        return;
    }
    if (HasCurrentContext()) {
        GLuint texId = texture->texId, frameBufferId = texture->frameBufferId;
        glDeleteTextures(1, &texId);
        if (frameBufferId != 0) {
            glDeleteFramebuffers(1, &frameBufferId);
        }
    }
    delete texture;
}

// Uploads the w × h picture, its rows reversed so that the top of the picture lies at the
// t = 1 end. KXERR, nothing uploaded, when the staging copy cannot be had.
KXRESULT KxTextureManager::TransferRGBABitmap(ActualTexture *texture, int w, int h, const unsigned char rgba[])
{
    glBindTexture(GL_TEXTURE_2D, texture->texId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (w < 0 || h < 0) {
        return KXERR;
    }
    const size_t rowBytes = (size_t)w * 4;
    KxArray<unsigned char> staging;
    if (staging.Alloc((long)(rowBytes * (size_t)h), KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int r = 0; 0 < rowBytes && r < h; ++r) {
        memcpy(staging.GetArray() + (size_t)(h - 1 - r) * rowBytes, rgba + (size_t)r * rowBytes, rowBytes);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, staging.GetArray());
    return KXOK;
}

// A depth texture of w × h (a side of 0 becomes GL_MAX_TEXTURE_SIZE) and a frame buffer
// drawing only into it. KXOK with frame buffer 0 bound when the frame buffer is complete;
// otherwise reported, KXERR, the new frame buffer left bound.
KXRESULT KxTextureManager::CreateDepthMapRenderTarget(ActualTexture *texture, int w, int h)
{
    if (texture->frameBufferId != 0) {
        GLuint old = texture->frameBufferId;
        glDeleteFramebuffers(1, &old);
        texture->frameBufferId = 0;
    }
    if (w == 0 || h == 0) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        w = w == 0 ? maxSize : w;
        h = h == 0 ? maxSize : h;
    }
    glBindTexture(GL_TEXTURE_2D, texture->texId);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    texture->frameBufferId = frameBuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture->texId, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    KxPrintf("Frame Buffer  %d  Texture Id %d\n", (int)texture->frameBufferId, (int)texture->texId);

    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return KXOK;
    }
    ReportIncompleteFrameBuffer(status);
    return KXERR;
}

KXBOOL KxTextureManager::IsTextureReady(const ActualTexture *texture)
{
    return texture != nullptr ? KXTRUE : KXFALSE;
}

void KxTextureManager::Unbind(int textureUnit) const
{
    ActivateTextureUnit(textureUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Binds the texture (made first when missing) with the unit's filter and repeated wrap;
// GL_TEXTURE0 is the active unit again afterwards.
KXRESULT KxTextureManager::Unit::Bind(int textureUnit) const
{
    ActivateTextureUnit(textureUnit);
    if (IsActualTextureReady() != KXTRUE) {
        MakeActualTexture();
    }
    KXRESULT res = KXERR;
    if (IsActualTextureReady() == KXTRUE) {
        const GLint filter = filterType == FILTER_LINEAR ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, actualTexture->texId);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_2D);
        res = KXOK;
    }
    glActiveTexture(GL_TEXTURE0);
    return res;
}

KXRESULT KxTextureManager::Unit::BindFrameBuffer(void) const
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, actualTexture != nullptr ? actualTexture->frameBufferId : 0);
    return KXOK;
}

// The copy reads the frame buffer that the texture is attached to: defined as long as the two
// rectangles share no pixel. The active unit is left with no texture, as BindFrameBuffer
// leaves it.
KXRESULT KxTextureManager::Unit::CopyWithin(int fromX, int fromY, int toX, int toY, int width, int height) const
{
    if (actualTexture == nullptr || actualTexture->frameBufferId == 0) {
        return KXERR;
    }
    BindFrameBuffer();
    glBindTexture(GL_TEXTURE_2D, actualTexture->texId);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, toX, toY, fromX, fromY, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    return KXOK;
}
