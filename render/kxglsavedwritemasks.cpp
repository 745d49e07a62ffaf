/*
 * Queries the three masks on construction and restores them on destruction, so objects in nested
 * scopes unwind in reverse order.
 */
#include "render/kxglsavedwritemasks.h"

KxGLSavedWriteMasks::KxGLSavedWriteMasks()
{
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencil);
}

KxGLSavedWriteMasks::~KxGLSavedWriteMasks()
{
    glColorMask(color[0], color[1], color[2], color[3]);
    glDepthMask(depth);
    glStencilMask((GLuint)stencil);
}
