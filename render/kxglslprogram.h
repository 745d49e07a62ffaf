#ifndef KX_RENDER_KXGLSLPROGRAM_H
#define KX_RENDER_KXGLSLPROGRAM_H

#include "base/kxdefs.h"
#include "render/kxgl.h"
#include "render/kxglslconst.h"
#include "render/kxglslsource.h"

// Compiling and linking the shader programs, and the lookup of their uniform and attribute
// locations. Every source handed to OpenGL is KXGLSL_header followed by the lines of the
// source, so each program is GLSL 1.20 and the compiler's line numbers count the header
// as line 1. Before linking, the attributes declared in the vertex lines are bound:
// "vertex" to location 0, "texCoord", "color" and "colorIn" to 1, 2, 3 ... in the order
// they appear; the linker places the others. Failures are printed on the standard output.
// Thread that owns the OpenGL context only.

extern const char *const KXGLSL_header;  // "#version 120\n"

// Compiles both shaders (given as line arrays), binds the attributes, attaches and links.
// KXOK when both compilations and the link succeeded; the objects are never deleted here.
KXRESULT KxGLSLCompileAndLinkVertexAndFragmentShader(GLuint program, GLuint vertexShader, int nVertexLine, const char *const vertexLines[],
                                                     GLuint fragmentShader, int nFragmentLine, const char *const fragmentLines[]);
// The same with each source as one string, taken as a source of one line.
KXRESULT KxGLSLCompileAndLinkVertexAndFragmentShaderSingleString(GLuint program, GLuint vertexShader, const char *vertexSource, GLuint fragmentShader,
                                                                 const char *fragmentSource);

// Creates a program and its two shaders and compiles and links the sources into them;
// on failure also prints the name of the renderer they are for. The objects are kept
// either way; KXOK when all went well.
KXRESULT KxGLSLMakeProgram(const char *rendererName, GLuint &program, GLuint &vertexShader, int nVertexLine, const char *const vertexLines[],
                           GLuint &fragmentShader, int nFragmentLine, const char *const fragmentLines[]);
void KxGLSLDeleteProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader);  // the three objects

// Locations; -1 and a message naming the caller when the program has no such active
// uniform or attribute. A non-null error counter counts the misses.
GLint KxGLSLGetUniformLocation(int *errorCount, const char *callerName, GLuint program, const char *uniformName);
GLint KxGLSLGetAttribLocation(int *errorCount, const char *callerName, GLuint program, const char *attribName);

void KxGLSLLoadIdentityMatrix3(GLint uniformLocation);  // uploads the 3 by 3 identity to the program in use
void KxGLSLLoadIdentityMatrix4(GLint uniformLocation);  // uploads the 4 by 4 identity to the program in use

#endif
