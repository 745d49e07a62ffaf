/*
 * Translates the program's own primitive numbers into OpenGL draw modes through one switch without
 * state; PRIMITIVE_POINTS has no case and shares the default with unknown numbers.
 */
#include "render/kxgl.h"

GLenum KxGLPrimitiveMode(int primitiveType)
{
    switch (primitiveType) {
    case KxGL::PRIMITIVE_LINES:
        return GL_LINES;
    case KxGL::PRIMITIVE_LINE_STRIP:
        return GL_LINE_STRIP;
    case KxGL::PRIMITIVE_LINE_LOOP:
        return GL_LINE_LOOP;
    case KxGL::PRIMITIVE_TRIANGLES:
        return GL_TRIANGLES;
    case KxGL::PRIMITIVE_TRIANGLE_STRIP:
        return GL_TRIANGLE_STRIP;
    case KxGL::PRIMITIVE_TRIANGLE_FAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_POINTS;
    }
}
