/*
 * Turns arrays of GLSL source lines into linked programs. The lines are joined behind a common
 * version header, each shader is compiled, attribute names found by scanning the vertex lines are
 * bound to locations, and the program is linked. Compile and link failures are printed with the
 * driver's log and reported as KXERR, while the OpenGL objects remain for the caller to delete.
 * Separate helpers look up locations with an error report and load identity matrices into the
 * program in use.
 */
#include "render/kxglslprogram.h"

#include <cstdlib>
#include <cstring>

#include "base/kxprintf.h"

// A const at namespace scope is private to its file unless declared extern. The line feed is
// needed because a #version directive must end its line.
extern const char *const KXGLSL_header = "#version 120\n";

namespace {

const int infoLogSize = 1024;  // bytes of a compile or link log read back, terminator included

// KXGLSL_header followed by the lines, zero-terminated, in a block the caller frees.
char *MakeLinearString(int nLine, const char *const lines[])
{
    // Measures first, then copies. Nothing is put between the lines, so each must bring its own
    // line feed; without one, a // comment would swallow the line after it.
    size_t length = strlen(KXGLSL_header);
    for (int i = 0; i < nLine; ++i) {
        length += strlen(lines[i]);
    }
    char *text = (char *)malloc(length + 1);
    if (text == nullptr) {
        return nullptr;
    }
    char *at = text;
    const size_t headerLength = strlen(KXGLSL_header);
    memcpy(at, KXGLSL_header, headerLength);
    at += headerLength;
    for (int i = 0; i < nLine; ++i) {
        const size_t lineLength = strlen(lines[i]);
        memcpy(at, lines[i], lineLength);
        at += lineLength;
    }
    *at = 0;
    return text;
}

// Compiles one shader from its linear source; on failure prints the status, the driver's
// log and the numbered listing (the header as line 1) and returns KXERR.
KXRESULT CompileShader(GLuint shader, const char *source, int nLine, const char *const lines[])
{
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);

    // The odd starting values make it visible in the printout when a query has written nothing.
    GLint status = 99999, logLength = 99999;
    GLsizei readLength = 0;
    char log[infoLogSize] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    glGetShaderInfoLog(shader, infoLogSize - 1, &readLength, log);
    if (status == 1) {
        return KXOK;
    }
    KxPrintf("Compile Status %d Info Log Length %d Error Message Length %d\n", status, logLength, readLength);
    KxPrintf("Error Message: \n%s\n", log);
    KxPrintf("%3d: %s", 1, KXGLSL_header);
    for (int i = 0; i < nLine; ++i) {
        // lines[0] prints as 2, which agrees with the line numbers in the driver's log as long as
        // each entry holds one source line.
        KxPrintf("%3d: %s", i + 2, lines[i]);
    }
    KxPrintf("\n");
    return KXERR;
}

// The attribute name of a line declaring one ("attribute vec4 colorIn; // ..."), or false.
bool FindAttributeName(const char *line, char *name, size_t nameSize)
{
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    if (strncmp(line, "attribute", 9) != 0) {
        return false;
    }
    const char *semicolon = strrchr(line, ';');
    if (semicolon == nullptr) {
        return false;
    }
    // Walks back from the semicolon to the nearest blank: "attribute vec4 colorIn;" gives colorIn,
    // length 7. A blank directly before the semicolon gives length 0 and counts as no declaration.
    // The name must be shorter than nameSize, to leave room for the terminator.
    const char *start = semicolon;
    while (start > line && start[-1] != ' ' && start[-1] != '\t') {
        --start;
    }
    const size_t length = (size_t)(semicolon - start);
    if (length == 0 || nameSize <= length) {
        return false;
    }
    memcpy(name, start, length);
    name[length] = 0;
    return true;
}

// The name vertex goes to location 0, which OpenGL with fixed-function attributes treats as the
// vertex position. texCoord, color and colorIn take 1, 2 and so on in order of declaration, so
// vertex, colorIn, texCoord become 0, 1, 2. Other names, such as pointSizeIn, are only printed;
// the linker picks their locations, so callers must query them.
void BindAttributeLocations(GLuint program, int nLine, const char *const lines[])
{
    GLuint nextLocation = 1;
    for (int i = 0; i < nLine; ++i) {
        char name[256];
        if (!FindAttributeName(lines[i], name, sizeof(name))) {
            continue;
        }
        if (strcmp(name, "vertex") == 0) {
            glBindAttribLocation(program, 0, name);
            KxPrintf("Attrib Name=%s -> %d\n", name, 0);
        } else if (strcmp(name, "texCoord") == 0 || strcmp(name, "color") == 0 || strcmp(name, "colorIn") == 0) {
            glBindAttribLocation(program, nextLocation, name);
            KxPrintf("Attrib Name=%s -> %d\n", name, (int)nextLocation);
            ++nextLocation;
        } else {
            KxPrintf("Attrib Name=%s\n", name);
        }
    }
}

KXRESULT LinkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader)
{
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Attribute bindings take effect only at a link, so they have to be made before this call.
    glLinkProgram(program);

    GLint status = 99999, logLength = 99999;
    GLsizei readLength = 0;
    char log[infoLogSize] = "";
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    glGetProgramInfoLog(program, infoLogSize - 1, &readLength, log);
    if (status == 1) {
        return KXOK;
    }
    KxPrintf("Link Status %d Info Log Length %d Error Message Length %d\n", status, logLength, readLength);
    KxPrintf("Error Message: \n%s\n", log);
    return KXERR;
}

}  // namespace

KXRESULT KxGLSLCompileAndLinkVertexAndFragmentShader(GLuint program, GLuint vertexShader, int nVertexLine, const char *const vertexLines[],
                                                     GLuint fragmentShader, int nFragmentLine, const char *const fragmentLines[])
{
    char *vertexSource = MakeLinearString(nVertexLine, vertexLines);
    char *fragmentSource = MakeLinearString(nFragmentLine, fragmentLines);
    if (vertexSource == nullptr || fragmentSource == nullptr) {
        KxErrOut("KxGLSLCompileAndLinkVertexAndFragmentShader\n  Out of memory!!!\n");
        // Either pointer may be null here, which free accepts.
        free(vertexSource);
        free(fragmentSource);
        return KXERR;
    }

    // A failure does not stop the sequence: both shaders are compiled and the link is tried, so
    // one run prints the log of every failing step, and one failure is enough for KXERR.
    KXRESULT result = KXOK;
    if (CompileShader(vertexShader, vertexSource, nVertexLine, vertexLines) != KXOK) {
        result = KXERR;
    }
    if (CompileShader(fragmentShader, fragmentSource, nFragmentLine, fragmentLines) != KXOK) {
        result = KXERR;
    }
    BindAttributeLocations(program, nVertexLine, vertexLines);
    if (LinkProgram(program, vertexShader, fragmentShader) != KXOK) {
        result = KXERR;
    }
    // glShaderSource has copied the text, so the strings are no longer needed.
    free(vertexSource);
    free(fragmentSource);
    return result;
}

// The whole text counts as one line, so a failed compile lists it under the single number 2.
KXRESULT KxGLSLCompileAndLinkVertexAndFragmentShaderSingleString(GLuint program, GLuint vertexShader, const char *vertexSource, GLuint fragmentShader,
                                                                 const char *fragmentSource)
{
    const char *const vertexLines[1] = {vertexSource};
    const char *const fragmentLines[1] = {fragmentSource};
    return KxGLSLCompileAndLinkVertexAndFragmentShader(program, vertexShader, 1, vertexLines, fragmentShader, 1, fragmentLines);
}

// The three names are written before compiling and stay set on failure, so the caller owns them
// either way and releases them with KxGLSLDeleteProgram.
KXRESULT KxGLSLMakeProgram(const char *rendererName, GLuint &program, GLuint &vertexShader, int nVertexLine, const char *const vertexLines[],
                           GLuint &fragmentShader, int nFragmentLine, const char *const fragmentLines[])
{
    vertexShader = glCreateShader(GL_VERTEX_SHADER);
    fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    program = glCreateProgram();
    if (KxGLSLCompileAndLinkVertexAndFragmentShader(program, vertexShader, nVertexLine, vertexLines, fragmentShader, nFragmentLine, fragmentLines) != KXOK) {
        KxPrintf("%s\n  Cannot compile or link the shader program.\n", rendererName);
        return KXERR;
    }
    return KXOK;
}

// OpenGL keeps an attached shader until it is detached, which deleting the program does. If the
// program is still in use, the deletion waits until it no longer is.
void KxGLSLDeleteProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader)
{
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

// The location is -1 when the name is no active uniform, which includes one the linker removed as
// unused. The counter is incremented but not reset, so one counter can total the misses of many
// lookups; null marks the name as optional. glUniform calls ignore a location of -1.
GLint KxGLSLGetUniformLocation(int *errorCount, const char *callerName, GLuint program, const char *uniformName)
{
    const GLint location = glGetUniformLocation(program, uniformName);
    if (location < 0) {
        KxStreamOut(KXSTDERR, "Called from %s\n", callerName);
        KxStreamOut(KXSTDERR, "Cannot find uniform location: %s\n", uniformName);
        if (errorCount != nullptr) {
            ++*errorCount;
        } else {
            KxStreamOut(KXSTDERR, "Could be normal since error check is ignoring this uniform.\n");
        }
    }
    return location;
}

// Reports and counts as the uniform lookup does, but -1 has to be tested before use here: cast to
// GLuint it is an index out of range for the vertex attribute calls.
GLint KxGLSLGetAttribLocation(int *errorCount, const char *callerName, GLuint program, const char *attribName)
{
    const GLint location = glGetAttribLocation(program, attribName);
    if (location < 0) {
        KxStreamOut(KXSTDERR, "Called from %s\n", callerName);
        KxStreamOut(KXSTDERR, "Cannot find attrib location: %s\n", attribName);
        if (errorCount != nullptr) {
            ++*errorCount;
        } else {
            KxStreamOut(KXSTDERR, "Could be normal since error check is ignoring this attribute.\n");
        }
    }
    return location;
}

// Writes to the program in use, which must be the one the location was queried from.
void KxGLSLLoadIdentityMatrix3(GLint uniformLocation)
{
    const GLfloat identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix3fv(uniformLocation, 1, GL_FALSE, identity);
}

void KxGLSLLoadIdentityMatrix4(GLint uniformLocation)
{
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(uniformLocation, 1, GL_FALSE, identity);
}
