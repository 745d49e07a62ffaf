#ifndef KX_RENDER_KXGLSAVEDWRITEMASKS_H
#define KX_RENDER_KXGLSAVEDWRITEMASKS_H

#include "render/kxgl.h"

// The colour, depth and stencil write masks in force at its making, set again at its end,
// for a drawing or a clear that needs masks of its own for a while. Main thread only (the
// OpenGL context).
class KxGLSavedWriteMasks {
public:
    KxGLSavedWriteMasks();
    ~KxGLSavedWriteMasks();
    KxGLSavedWriteMasks(const KxGLSavedWriteMasks &) = delete;
    KxGLSavedWriteMasks &operator=(const KxGLSavedWriteMasks &) = delete;

private:
    GLboolean color[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depth = GL_TRUE;
    GLint stencil = ~0;
};

#endif
