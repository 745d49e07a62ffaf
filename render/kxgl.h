#ifndef KX_RENDER_KXGL_H
#define KX_RENDER_KXGL_H

// The OpenGL interface of the rendering layer. Entry points beyond OpenGL 1.x (shaders,
// vertex attributes, buffer objects) are declared by the system headers with
// GL_GLEXT_PROTOTYPES and resolved by the linker against libGL, the library the window
// layer links already. Mesa's libGL exports every OpenGL 2.0 function, so a missing entry
// point is a link error at build time rather than a null pointer found while drawing, and
// no table of function pointers has to be filled after each context is made.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

// Primitive kinds of the drawing operations; any other value draws points.
struct KxGL {
    enum PRIMITIVE_TYPE {
        PRIMITIVE_POINTS = 0,
        PRIMITIVE_LINES = 1,
        PRIMITIVE_LINE_STRIP = 2,
        PRIMITIVE_LINE_LOOP = 3,
        PRIMITIVE_TRIANGLES = 4,
        PRIMITIVE_TRIANGLE_STRIP = 5,
        PRIMITIVE_TRIANGLE_FAN = 6,
    };
};

GLenum KxGLPrimitiveMode(int primitiveType);  // the OpenGL mode of a primitive kind; GL_POINTS for an unknown kind

#endif
