/*
 * Runs the shader program functions in an OpenGL context whose window is opened once for the suite
 * and closed after its last test. The first tests compile small sources of their own into a
 * Program and look at attribute numbers, lookup messages and failures. One test compares the lines
 * that the library's sources share. The last ones create the 3D renderers and read the locations
 * stored in them, where 0 or more means found and -1 means absent.
 */
#include "platform/tests/x11_support.h"

#include <cmath>
#include <string>

#include "base/tests/kxrecordingoutput.h"

#include "platform/wzwindow.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslprogram.h"

namespace {

const char *const shaderTitle = "Shader program test";

class GlslProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindow(shaderTitle); }
    static void TearDownTestSuite() { WzCloseWindow(); }
};

// Owns a program and two shaders for one test. Construct it only inside a test, since its OpenGL
// calls need the suite's window, and do not copy it, since each copy would delete the same names.
// Deleting the program detaches its shaders, so nothing holds them back when they are deleted
// next.
struct Program {
    GLuint program, vertexShader, fragmentShader;
    Program() : program(glCreateProgram()), vertexShader(glCreateShader(GL_VERTEX_SHADER)), fragmentShader(glCreateShader(GL_FRAGMENT_SHADER)) {}
    ~Program()
    {
        glDeleteProgram(program);
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
    }
};

// main reads all five attributes, because the linker drops unused ones and their location would be
// -1. Calls pass the line count, 11, by hand, so it has to follow any change to this array.
const char *const bindingVertex[] = {
    "attribute vec3 vertex;\n",
    "  attribute vec3 normal;\n",
    "\tattribute vec4 color;  // colour of the vertex\n",
    "attribute vec2 texCoord;\n",
    "attribute float pointSizeIn;\n",
    "varying vec4 c;\n",
    "void main()\n",
    "{\n",
    "    c = color + vec4(normal, pointSizeIn) + vec4(texCoord, 0.0, 0.0);\n",
    "    gl_Position = vec4(vertex, 1.0);\n",
    "}\n",
};
// The uniform is declared but never read, so the linked program has no location for it; the lookup
// test needs such a miss.
const char *const plainFragment[] = {
    "varying vec4 c;\n",
    "uniform float unused;\n",
    "void main() { gl_FragColor = c; }\n",
};

// "vertex" is bound to 0, then texCoord, color and colorIn count up from 1 in source
// order, whatever the line's indentation or trailing comment; others are the linker's.
TEST_F(GlslProgramTest, BindsTheKnownAttributesInSourceOrder)
{
    Program p;
    ASSERT_EQ(KXOK, KxGLSLCompileAndLinkVertexAndFragmentShader(p.program, p.vertexShader, 11, bindingVertex, p.fragmentShader, 3, plainFragment));
    EXPECT_EQ(0, glGetAttribLocation(p.program, "vertex"));
    // normal stands between vertex and color in the source but takes up no number, so color gets 1
    // and texCoord 2.
    EXPECT_EQ(1, glGetAttribLocation(p.program, "color"));
    EXPECT_EQ(2, glGetAttribLocation(p.program, "texCoord"));
    // Only that it was found is checked, as the linker is free to choose the number.
    EXPECT_LE(0, glGetAttribLocation(p.program, "normal"));
    EXPECT_LE(0, glGetAttribLocation(p.program, "pointSizeIn"));
}

TEST_F(GlslProgramTest, LocationLookupCountsMissesOnlyWithACounter)
{
    Program p;
    ASSERT_EQ(KXOK, KxGLSLCompileAndLinkVertexAndFragmentShader(p.program, p.vertexShader, 11, bindingVertex, p.fragmentShader, 3, plainFragment));
    int errors = 0;
    KxRecordingOutput output;
    EXPECT_EQ(-1, KxGLSLGetUniformLocation(&errors, "test", p.program, "unused"));  // declared, never read
    EXPECT_EQ("Called from test\nCannot find uniform location: unused\n", output.Take());
    EXPECT_EQ(-1, KxGLSLGetAttribLocation(&errors, "test", p.program, "missing"));
    EXPECT_EQ(2, errors);
    // Drops the attribute's message, so that the next comparison sees only the uniform's.
    output.Take();
    // With a null counter the miss still returns -1 and is reported, with one more line saying
    // that it may be normal.
    EXPECT_EQ(-1, KxGLSLGetUniformLocation(nullptr, "test", p.program, "unused"));
    EXPECT_EQ("Called from test\nCannot find uniform location: unused\n"
              "Could be normal since error check is ignoring this uniform.\n",
              output.Take());
    // Location 0 is a find, so a miss has to be recognised by a negative value. A find leaves the
    // count at 2.
    EXPECT_EQ(0, KxGLSLGetAttribLocation(&errors, "test", p.program, "vertex"));
    EXPECT_EQ(2, errors);
}

TEST_F(GlslProgramTest, CompileAndLinkFailuresAreReported)
{
    const char *const brokenFragment[] = {"void main() { gl_FragColor = undefinedName; }\n"};
    Program p;
    EXPECT_EQ(KXERR, KxGLSLCompileAndLinkVertexAndFragmentShader(p.program, p.vertexShader, 11, bindingVertex, p.fragmentShader, 1, brokenFragment));
    // Starts at 1, so that the 0 expected below can come only from the query.
    GLint status = 1;
    glGetShaderiv(p.fragmentShader, GL_COMPILE_STATUS, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(GL_TRUE, glIsProgram(p.program));  // nothing is deleted

    Program single;
    EXPECT_EQ(KXOK, KxGLSLCompileAndLinkVertexAndFragmentShaderSingleString(single.program, single.vertexShader,
                                                                            "attribute vec3 vertex;\nvoid main() { gl_Position = vec4(vertex, 1.0); }\n",
                                                                            single.fragmentShader, "void main() { gl_FragColor = vec4(1.0); }\n"));
    EXPECT_EQ(0, glGetAttribLocation(single.program, "vertex"));
}

// Every source begins with the version line, then the shared constants and precision words.
TEST_F(GlslProgramTest, SourcesShareTheirPrologue)
{
    // The version line is a string of its own; the line arrays start with the first define.
    EXPECT_STREQ("#version 120\n", KXGLSL_header);
    const char *const *sources[] = {KXGLSL_variColor3DDrawingVertexShader, KXGLSL_plain2DDrawingFragmentShaderSrc, KXGLSL_bmpRendererVertexShaderSrc,
                                    KXGLSL_variColorPerPixShading3DDrawingFragmentShader};
    // The entries are checked by index, so a line added to or removed from the shared beginning
    // shifts those after it and has to be followed here.
    for (const char *const *source : sources) {
        EXPECT_STREQ("#define KXGLSL_TEX_TYPE_NONE 0\n", source[0]);
        EXPECT_STREQ("#define KXGLSL_SHADOWMAP_DEBUG 2\n", source[35]);
        EXPECT_STREQ("\n", source[36]);
        EXPECT_STREQ("#define LOWP lowp\n", source[38]);
        EXPECT_STREQ("\n", source[46]);
    }
    // The shared lines are entries 0 to 46, 47 in all, so a source with a body of its own has more
    // than 47.
    EXPECT_LT(47, KXGLSL_plain2DDrawingVertexShaderSrc_nLine);
}

// One renderer kind: its creating function and which optional attributes its program has.
struct KindCase {
    const char *name;
    KxGLSL3DRenderer *(*create)(void);
    bool hasColor, hasNormal, hasTexCoord, hasViewOffset, hasPixelOffset, hasPointSize;
};

// Every kind compiles on this driver, finds everything it requires, and has its position
// attribute at location 0.
TEST_F(GlslProgramTest, EveryKindFindsItsUniformsAndAttributes)
{
    // The marker by point sprite is the only one of the four point sprite kinds here without a
    // point size attribute.
    const KindCase cases[] = {
        {"vari-colour", KxGLSLCreateVariColor3DRenderer, true, false, true, false, false, false},
        {"per-vertex shading", KxGLSLCreateVariColorPerVtxShading3DRenderer, true, true, true, false, false, false},
        {"per-pixel shading", KxGLSLCreateVariColorPerPixShading3DRenderer, true, true, true, false, false, false},
        {"billboard", KxGLSLCreateVariColorBillBoard3DRenderer, true, false, true, true, false, false},
        {"flash", KxGLSLCreateFlash3DRenderer, true, false, false, true, false, false},
        {"flash by point sprite", KxGLSLCreateFlashByPointSprite3DRenderer, true, false, false, false, false, true},
        {"marker", KxGLSLCreateVariColorMarker3DRenderer, true, false, false, false, true, false},
        {"marker by point sprite", KxGLSLCreateVariColorMarkerByPointSprite3DRenderer, true, false, false, false, false, false},
        {"point sprite", KxGLSLCreateVariColorPointSprite3DRenderer, true, false, true, false, false, true},
        {"particle sprite", KxGLSLCreateParticleSprite3DRenderer, true, false, true, false, false, true},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        KxGLSL3DRenderer *r = c.create();
        // ASSERT ends the test at a kind that was not created, before its pointer is used.
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(0, r->attribVertexPos);
        // Comparing truth values checks both directions: an attribute that turns up where the
        // table says false fails as well.
        EXPECT_EQ(c.hasColor, 0 <= r->attribColorPos);
        EXPECT_EQ(c.hasNormal, 0 <= r->attribNormalPos);
        EXPECT_EQ(c.hasTexCoord, 0 <= r->attribTexCoordPos);
        EXPECT_EQ(c.hasViewOffset, 0 <= r->attribViewOffsetPos);
        EXPECT_EQ(c.hasPixelOffset, 0 <= r->attribPixelOffsetPos);
        EXPECT_EQ(c.hasPointSize, 0 <= r->attribPointSizePos);
        EXPECT_LE(0, r->uniformProjectionPos);
        EXPECT_LE(0, r->uniformModelViewPos);
        EXPECT_LE(0, r->uniformFogDensityPos);
        // These kinds take their colour from the vertex attribute, so none has a colour uniform.
        EXPECT_EQ(-1, r->uniformColorPos);
        KxGLSLDelete3DRenderer(r);
    }
    // OpenGL keeps an error until it is read, so one check after the loop covers creating and
    // deleting every kind.
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

TEST_F(GlslProgramTest, ShadingKindsHaveLightingAndThePerPixelKindShadowMaps)
{
    KxGLSL3DRenderer *perVtx = KxGLSLCreateVariColorPerVtxShading3DRenderer();
    KxGLSL3DRenderer *perPix = KxGLSLCreateVariColorPerPixShading3DRenderer();
    ASSERT_NE(nullptr, perVtx);
    ASSERT_NE(nullptr, perPix);
    for (KxGLSL3DRenderer *r : {perVtx, perPix}) {
        EXPECT_LE(0, r->uniformLightPosPos);
        EXPECT_LE(0, r->uniformSpecularExponentPos);
        EXPECT_LE(0, r->textureTypePos);
        EXPECT_LE(0, r->textureSampleCoeffPos);
    }
    // Per-vertex shading has no shadow maps. OpenGL ignores a uniform set at location -1.
    EXPECT_EQ(-1, perVtx->useShadowMapPos);
    EXPECT_LE(0, perPix->useShadowMapPos);
    EXPECT_LE(0, perPix->shadowMapTexturePos);
    EXPECT_LE(0, perPix->shadowMapRegionPos);
    EXPECT_LE(0, perPix->lightDistScalePos);
    EXPECT_EQ(-1, perPix->useShadowTestPos);  // declared, changes nothing: removed by the compiler
    KxGLSLDelete3DRenderer(perVtx);
    KxGLSLDelete3DRenderer(perPix);
}

}  // namespace
