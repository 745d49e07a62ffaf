/*
 * Keeps a single tally for the whole program and forwards draws and program uses to OpenGL,
 * touching the tally only while counting is on.
 */
#include "render/kxgldrawcounter.h"

#include "render/kxgldrawnarea.h"

namespace {

bool counting = false;
KxGLDrawCount count;

}  // namespace

void KxGLSetDrawCounting(bool on)
{
    counting = on;
}

bool KxGLIsDrawCounting(void)
{
    return counting;
}

void KxGLResetDrawCount(void)
{
    count = KxGLDrawCount();
}

KxGLDrawCount KxGLGetDrawCount(void)
{
    return count;
}

void KxGLDrawArrays(GLenum mode, GLint first, GLsizei n)
{
    if (counting) {
        ++count.drawCalls;
        count.vertices += n;
    }
    // Told whether or not counting is on: while an area is being made, this uses up the bound set
    // for this drawing, which would otherwise pass to the next.
    KxGLAddDrawingToDrawnArea(n);
    glDrawArrays(mode, first, n);
}

void KxGLUseProgram(GLuint program)
{
    if (counting) {
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        if ((GLuint)current != program) {
            ++count.programSwitches;
        }
    }
    glUseProgram(program);
}

void KxGLCountShadowMapDraw(void)
{
    if (counting) {
        ++count.shadowMapDraws;
    }
}
