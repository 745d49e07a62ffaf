#ifndef KX_RENDER_KXGLDRAWCOUNTER_H
#define KX_RENDER_KXGLDRAWCOUNTER_H

#include "render/kxgl.h"

// The rendering layer's count of what it asks of OpenGL: every glDrawArrays and glUseProgram
// of the layer goes through the two calls at the bottom, and every shadow map drawn is told
// by KxGLCountShadowMapDraw. Counting is off unless a caller (a
// benchmark, a diagnostic) switches it on; while it is off the calls forward to OpenGL and
// glDrawArrays tells the drawn area being made (render/kxgldrawnarea.h) alone, so the product
// pays a test or two a call. A program switch is a use of a program other than the current
// one (the current program is asked of OpenGL only while counting, so a program made current
// outside this layer is seen too). Main thread only (the OpenGL context).
struct KxGLDrawCount {
    long long drawCalls = 0;        // glDrawArrays calls
    long long vertices = 0;         // the vertices they drew
    long long programSwitches = 0;  // glUseProgram calls that changed the current program
    long long shadowMapDraws = 0;   // shadow maps drawn (begun to be drawn into)
};

// Counting
void KxGLSetDrawCounting(bool on);     // starts or stops counting; the counts stay as they are
bool KxGLIsDrawCounting(void);         // whether the calls below are counted
void KxGLResetDrawCount(void);         // every count back to 0
KxGLDrawCount KxGLGetDrawCount(void);  // the counts since the last reset

// The counted calls
void KxGLDrawArrays(GLenum mode, GLint first, GLsizei n);  // glDrawArrays, added to the drawn area being made
void KxGLUseProgram(GLuint program);                       // glUseProgram
void KxGLCountShadowMapDraw(void);                         // a shadow map begins to be drawn

#endif
