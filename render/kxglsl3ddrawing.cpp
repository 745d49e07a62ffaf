/*
 * Builds the shader programs for 3D drawing and keeps, for each renderer, a record of uniform and
 * attribute locations and of current values. A creator fills a Kind and hands it to CreateKind,
 * which makes the program, looks up locations through two name tables and uploads starting values.
 * Later, setters upload through glUniform, which acts on the current program, so the renderer's
 * program must be current. Stagers do the same for a renderer marked in use; for another they
 * change the record and raise a bit in staged, and KxGLSLUploadStaged3DRenderer sends those groups
 * once the program is current.
 */
#include "render/kxglsl3ddrawing.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/kxprintf.h"
#include "render/kxglmath.h"
#include "render/kxglslprogram.h"
#include "render/kxgldrawcounter.h"

namespace {

// A pointer to member names one GLint field of the record without being tied to a renderer. The
// same table can thus drive both the default of -1 and the look-up by name, on whichever record is
// passed.
typedef GLint KxGLSL3DRenderer::*LocationField;

// Pairs a name in the shader source with the record field that takes its location. The spelling
// must match the GLSL source exactly, as the kinds' lists are compared with it by strcmp and then
// passed on to the look-up.
struct NamedLocation {
    const char *name;
    LocationField field;
};

// This table also tells KxGLSLCreateAndInitialize3DRenderer which fields to set to -1. A location
// field added to the record needs a row here: otherwise it keeps the 0 from calloc, which is a
// valid location, and a value meant for an absent uniform would land in another one.
const NamedLocation uniformFields[] = {
    {"projection", &KxGLSL3DRenderer::uniformProjectionPos},
    {"modelView", &KxGLSL3DRenderer::uniformModelViewPos},
    {"viewportWid", &KxGLSL3DRenderer::uniformViewportWidthPos},
    {"viewportHei", &KxGLSL3DRenderer::uniformViewportHeightPos},
    {"markerType", &KxGLSL3DRenderer::uniformMarkerTypePos},
    {"enabledLightCount", &KxGLSL3DRenderer::uniformEnabledLightCountPos},
    {"lightPos", &KxGLSL3DRenderer::uniformLightPosPos},
    {"lightColor", &KxGLSL3DRenderer::uniformLightColorPos},
    {"specularColor", &KxGLSL3DRenderer::uniformSpecularColorPos},
    {"specularExponent", &KxGLSL3DRenderer::uniformSpecularExponentPos},
    {"ambientColor", &KxGLSL3DRenderer::uniformAmbientColorPos},
    {"alphaCutOff", &KxGLSL3DRenderer::uniformAlphaCutOffPos},
    {"fogEnabled", &KxGLSL3DRenderer::uniformFogEnabledPos},
    {"fogDensity", &KxGLSL3DRenderer::uniformFogDensityPos},
    {"fogColor", &KxGLSL3DRenderer::uniformFogColorPos},
    {"dimension", &KxGLSL3DRenderer::uniformDimensionPos},
    {"radius1", &KxGLSL3DRenderer::uniformRadius1Pos},
    {"radius2", &KxGLSL3DRenderer::uniformRadius2Pos},
    {"maxIntensity", &KxGLSL3DRenderer::uniformMaxIntensityPos},
    {"angleInterval", &KxGLSL3DRenderer::uniformAngleIntervalPos},
    {"angleOffset", &KxGLSL3DRenderer::uniformAngleOffsetPos},
    {"exponent", &KxGLSL3DRenderer::uniformExponentPos},
    {"textureType", &KxGLSL3DRenderer::textureTypePos},
    {"useNegativeOneToPositiveOneTexCoord", &KxGLSL3DRenderer::useNegativeOneToPositiveOneTexCoordPos},
    {"useTexture", &KxGLSL3DRenderer::useTexturePos},
    {"textureSampleCoeff", &KxGLSL3DRenderer::textureSampleCoeffPos},
    {"textureTileTransform", &KxGLSL3DRenderer::textureTileTransformPos},
    {"textureIdent", &KxGLSL3DRenderer::textureIdentPos},
    {"billBoardCenter", &KxGLSL3DRenderer::billBoardCenterPos},
    {"billBoardTransformType", &KxGLSL3DRenderer::billBoardTransformTypePos},
    {"billBoardDimension", &KxGLSL3DRenderer::billBoardDimensionPos},
    {"useZOffset", &KxGLSL3DRenderer::useZOffsetPos},
    {"zOffset", &KxGLSL3DRenderer::zOffsetPos},
    {"usePointSizeInPixel", &KxGLSL3DRenderer::usePointSizeInPixelPos},
    {"usePointSizeIn3D", &KxGLSL3DRenderer::usePointSizeIn3DPos},
    {"usePointClippingCircle", &KxGLSL3DRenderer::usePointClippingCirclePos},
    {"texCoordRange", &KxGLSL3DRenderer::texCoordRangePos},
    {"pointSizeIn", &KxGLSL3DRenderer::uniformPointSizePos},
    {"useShadowMap", &KxGLSL3DRenderer::useShadowMapPos},
    {"useShadowTest", &KxGLSL3DRenderer::useShadowTestPos},
    {"shadowMapTransform", &KxGLSL3DRenderer::shadowMapTransformPos},
    {"shadowMapTexture", &KxGLSL3DRenderer::shadowMapTexturePos},
    {"shadowMapRegion", &KxGLSL3DRenderer::shadowMapRegionPos},
    {"lightDistOffset", &KxGLSL3DRenderer::lightDistOffsetPos},
    {"lightDistScale", &KxGLSL3DRenderer::lightDistScalePos},
};

// Two names may share a field: colorIn and color both fill attribColorPos, texCoord and texCoordIn
// both fill attribTexCoordPos. A kind should list one name of such a pair, because the second
// look-up overwrites the first. pointSizeIn stands in both tables, since some kinds take it as a
// uniform and others as a vertex attribute.
const NamedLocation attribFields[] = {
    {"vertex", &KxGLSL3DRenderer::attribVertexPos},         {"colorIn", &KxGLSL3DRenderer::attribColorPos},
    {"color", &KxGLSL3DRenderer::attribColorPos},           {"normal", &KxGLSL3DRenderer::attribNormalPos},
    {"texCoord", &KxGLSL3DRenderer::attribTexCoordPos},     {"texCoordIn", &KxGLSL3DRenderer::attribTexCoordPos},
    {"viewOffset", &KxGLSL3DRenderer::attribViewOffsetPos}, {"pixelOffset", &KxGLSL3DRenderer::attribPixelOffsetPos},
    {"pointSizeIn", &KxGLSL3DRenderer::attribPointSizePos},
};

// The texturing names that KxGLSLGetTextureUniformPos looks up as one set. A kind either asks for
// the whole set or leaves it out and puts single names of it in its own list, as the billboard and
// sprite kinds do.
const char *const textureUniforms[] = {"textureType",
                                       "useTexture",
                                       "textureSampleCoeff",
                                       "textureTileTransform",
                                       "billBoardTransformType",
                                       "useNegativeOneToPositiveOneTexCoord",
                                       "billBoardCenter",
                                       "billBoardDimension",
                                       "textureIdent",
                                       nullptr};

// NONE skips the texture set, so its fields stay at -1 unless the kind's own lists name them.
// REQUIRED adds the missing names to the error count and so can fail the creation. OPTIONAL does
// the look-up and ignores the count.
enum TextureUniforms { TEXTURE_NONE, TEXTURE_REQUIRED, TEXTURE_OPTIONAL };

// What a kind's creator compiles and looks up. Name lists end with null.
struct Kind {
    // Handed on to the program and look-up helpers; no choice in CreateKind depends on it.
    const char *callerName;
    const char *const *vertexLines;
    // A pointer to the line count, read when CreateKind makes the program, not when the Kind is
    // filled. The count must belong to the line array beside it.
    const int *nVertexLine;
    const char *const *fragmentLines;
    const int *nFragmentLine;
    // A missing name here makes the creation fail. A GLSL linker may drop a uniform that is
    // declared but does not affect the result, so the list should hold names the shader pair
    // really uses.
    const char *const *required;
    TextureUniforms texture;
    // Looked up with a null error counter, so a program without these names is still accepted. The
    // uploads later test the location and skip what is absent.
    const char *const *optional;
    const char *const *attribs;
    bool reportVertexLocation;  // print the location of a misplaced position attribute
};

// Linear search by exact name, done at creation and not while drawing. A name without a row gives
// a null member pointer, and the two look-ups below use the result untested, so a new name in a
// kind's list needs its row in the matching table first.
LocationField FindField(const NamedLocation *table, size_t n, const char *name)
{
    for (size_t i = 0; i < n; ++i) {
        if (strcmp(table[i].name, name) == 0) {
            return table[i].field;
        }
    }
    return nullptr;
}

// Fills one location field for each name up to the closing null. The program must be linked by
// then, since OpenGL assigns locations at linking. A null errorCount means that missing names are
// not to be counted.
void LookUpUniforms(KxGLSL3DRenderer *renderer, const char *callerName, const char *const *names, int *errorCount)
{
    for (const char *const *name = names; *name != nullptr; ++name) {
        const LocationField field = FindField(uniformFields, sizeof(uniformFields) / sizeof(uniformFields[0]), *name);
        renderer->*field = KxGLSLGetUniformLocation(errorCount, callerName, renderer->programIdent, *name);
    }
}

// The same walk over the attribute table. There are no optional attributes: CreateKind passes its
// error counter here, so the names in a kind's list are ones its program has to have.
void LookUpAttribs(KxGLSL3DRenderer *renderer, const char *callerName, const char *const *names, int *errorCount)
{
    for (const char *const *name = names; *name != nullptr; ++name) {
        const LocationField field = FindField(attribFields, sizeof(attribFields) / sizeof(attribFields[0]), *name);
        renderer->*field = KxGLSLGetAttribLocation(errorCount, callerName, renderer->programIdent, *name);
    }
}

// Creation of one kind: compile and link, look up the kind's locations, check that the
// position attribute is at 0. Null, with nothing left allocated, on any error.
KxGLSL3DRenderer *CreateKind(const Kind &kind)
{
    // At this point the location fields are -1 and the program and shader identifiers are 0, so a
    // later step that finds nothing leaves a recognisable value.
    KxGLSL3DRenderer *renderer = KxGLSLCreateAndInitialize3DRenderer();
    if (renderer == nullptr) {
        return nullptr;
    }
    // Failures are counted and the steps go on, so the look-ups run even after a failed link. The
    // single test further down then covers compiling, uniforms, attributes and the position check
    // together.
    int errorCount = 0;
    if (KxGLSLMakeProgram(kind.callerName, renderer->programIdent, renderer->vertexShaderIdent, *kind.nVertexLine, kind.vertexLines,
                          renderer->fragmentShaderIdent, *kind.nFragmentLine, kind.fragmentLines) != KXOK) {
        ++errorCount;
    }

    LookUpUniforms(renderer, kind.callerName, kind.required, &errorCount);
    // The required case adds the number of missing names to the errors. The optional case calls
    // the same function just for the locations it writes to the record, so a shading program that
    // lacks some texture uniforms still passes.
    if (kind.texture == TEXTURE_REQUIRED) {
        errorCount += KxGLSLGetTextureUniformPos(renderer, kind.callerName);
    } else if (kind.texture == TEXTURE_OPTIONAL) {
        KxGLSLGetTextureUniformPos(renderer, kind.callerName);
    }
    LookUpUniforms(renderer, kind.callerName, kind.optional, nullptr);
    LookUpAttribs(renderer, kind.callerName, kind.attribs, &errorCount);

    // Catches a position that the linker placed elsewhere as well as one not found, as the field
    // starts at -1. In the OpenGL compatibility profile generic attribute 0 takes the role of the
    // vertex position, which is why the location matters.
    if (renderer->attribVertexPos != 0) {
        // This switch affects just the message; a misplaced position fails the creation either
        // way.
        if (kind.reportVertexLocation) {
            KxPrintf("Verify Vertex Attrib Location (Must be zero)=%d\n", renderer->attribVertexPos);
        }
        ++errorCount;
    }
    // The OpenGL objects go before the record, because the record holds the identifiers needed to
    // delete them. The caller gets null and has nothing to clean up.
    if (0 < errorCount) {
        KxGLSLDeleteProgram(renderer->programIdent, renderer->vertexShaderIdent, renderer->fragmentShaderIdent);
        free(renderer);
        return nullptr;
    }
    // Starting values can be uploaded no earlier than here: the program has to be linked and the
    // locations known.
    KxGLSL3DRendererInitializeUniform(renderer);
    return renderer;
}

// A list that ends at once. LookUpUniforms reads the first entry without testing the list pointer,
// so a kind with no optional names passes this and not null.
const char *const none[] = {nullptr};

// textureIdent and textureType are also in the texture set that this kind requires. The second
// look-up asks the same program for the same name, so it writes the same location again.
const char *const variColorRequired[] = {"projection", "modelView",   "fogEnabled",   "fogDensity",  "fogColor",    "useZOffset",
                                         "zOffset",    "alphaCutOff", "textureIdent", "textureType", "pointSizeIn", nullptr};
// The textured list less textureIdent and textureType, for the kind that pairs the same vertex
// shader with a fragment shader of its own. pointSizeIn is a uniform for both kinds.
const char *const variColorUntexturedRequired[] = {"projection", "modelView", "fogEnabled",  "fogDensity",  "fogColor",
                                                   "useZOffset", "zOffset",   "alphaCutOff", "pointSizeIn", nullptr};
// Shared by the per-vertex and the per-pixel shading kinds. enabledLightCount, lightPos and
// lightColor must stay together: the callers of UploadLights test the location of one of them and
// then all three are uploaded.
const char *const shadingRequired[] = {"projection",    "modelView",        "enabledLightCount", "lightPos",    "lightColor",
                                       "specularColor", "specularExponent", "ambientColor",      "fogEnabled",  "fogDensity",
                                       "fogColor",      "useZOffset",       "zOffset",           "alphaCutOff", nullptr};
// Being optional, this list can serve a textured per-pixel kind with shadows and its unshadowed
// twin alike. Where the program has none of these uniforms, the shadow setters return KXERR and
// KxGLSLUpload3DRendererShadowMaps skips the uploads.
const char *const shadowOptional[] = {"useShadowMap",    "useShadowTest",   "shadowMapTransform", "shadowMapTexture",
                                      "shadowMapRegion", "lightDistOffset", "lightDistScale",     nullptr};
// The billboard kind is made with TEXTURE_NONE, so the three texturing names it needs stand here.
// billBoardCenter and billBoardDimension are not among them and keep -1, so
// KxGLSLSet3DRendererBillBoardfv returns KXERR for this kind while still keeping the values.
const char *const billboardRequired[] = {"projection",
                                         "modelView",
                                         "usePointClippingCircle",
                                         "billBoardTransformType",
                                         "textureIdent",
                                         "useNegativeOneToPositiveOneTexCoord",
                                         "fogEnabled",
                                         "fogDensity",
                                         "fogColor",
                                         "useZOffset",
                                         "zOffset",
                                         "alphaCutOff",
                                         nullptr};
// This list has dimension, so KxGLSLSet3DRendererUniformFlashSize works on the kind. The
// point-sprite flash below has no such uniform; it takes pointSizeIn as an attribute together with
// the two size-mode switches.
const char *const flashRequired[] = {"projection", "modelView",  "dimension",  "radius1",  "radius2",    "maxIntensity", "angleInterval", "angleOffset",
                                     "exponent",   "fogEnabled", "fogDensity", "fogColor", "useZOffset", "zOffset",      nullptr};
const char *const flashSpriteRequired[] = {
    "projection", "modelView", "radius1",    "radius2", "maxIntensity", "angleInterval",       "angleOffset",      "exponent", "fogEnabled",
    "fogDensity", "fogColor",  "useZOffset", "zOffset", "viewportHei",  "usePointSizeInPixel", "usePointSizeIn3D", nullptr};
// For the point-sprite kinds that require the viewport height but can do without the width.
// KxGLSLSet3DRendererViewportDimensionf therefore succeeds when it finds either of the two.
const char *const viewportWidthOptional[] = {"viewportWid", nullptr};
// Both viewport sizes are required here, next to the pixelOffset attribute. The sprite variant
// that follows has neither, so setting the viewport on it returns KXERR.
const char *const markerRequired[] = {"projection", "modelView",  "viewportWid", "viewportHei", "markerType", "dimension",
                                      "fogEnabled", "fogDensity", "fogColor",    "useZOffset",  "zOffset",    nullptr};
const char *const markerSpriteRequired[] = {"projection", "modelView", "markerType", "dimension", "fogEnabled",
                                            "fogDensity", "fogColor",  "useZOffset", "zOffset",   nullptr};
const char *const pointSpriteRequired[] = {
    "projection",          "modelView",        "textureIdent",           "fogEnabled", "fogDensity",    "fogColor",    "useZOffset", "zOffset", "viewportHei",
    "usePointSizeInPixel", "usePointSizeIn3D", "usePointClippingCircle", "useTexture", "texCoordRange", "alphaCutOff", nullptr};

// The point-sprite kind's uniforms less its clipping and texture switches.
const char *const particleSpriteRequired[] = {"projection",       "modelView",     "textureIdent", "fogEnabled",  "fogDensity",
                                              "fogColor",         "useZOffset",    "zOffset",      "viewportHei", "usePointSizeInPixel",
                                              "usePointSizeIn3D", "texCoordRange", "alphaCutOff",  nullptr};

const char *const spriteRequired[] = {"projection", "modelView",  "textureIdent", "fogEnabled",  "fogDensity",
                                      "fogColor",   "useZOffset", "zOffset",      "alphaCutOff", nullptr};

// The list for the shading variant of the depth-only kinds. The list after it differs by
// pointSizeIn, which the plain depth-only program must have as a uniform.
const char *const depthOnlyRequired[] = {"projection", "modelView", "useZOffset", "zOffset", "alphaCutOff", "textureIdent", "textureType", nullptr};
const char *const depthOnlyVariColorRequired[] = {"projection",   "modelView",   "useZOffset",  "zOffset", "alphaCutOff",
                                                  "textureIdent", "textureType", "pointSizeIn", nullptr};

const char *const variColorAttribs[] = {"vertex", "colorIn", "texCoord", nullptr};
const char *const variColorUntexturedAttribs[] = {"vertex", "colorIn", nullptr};
// The per-vertex program names its colour input color where the other kinds use colorIn.
// attribFields maps both to attribColorPos, so code that fills the attribute need not know the
// difference.
const char *const perVtxAttribs[] = {"vertex", "normal", "color", "texCoord", nullptr};
const char *const perPixAttribs[] = {"vertex", "normal", "colorIn", "texCoord", nullptr};
const char *const perPixUntexturedAttribs[] = {"vertex", "normal", "colorIn", nullptr};
const char *const billboardAttribs[] = {"vertex", "colorIn", "texCoord", "viewOffset", nullptr};
const char *const flashAttribs[] = {"vertex", "viewOffset", "colorIn", nullptr};
const char *const flashSpriteAttribs[] = {"vertex", "colorIn", "pointSizeIn", nullptr};
const char *const markerAttribs[] = {"vertex", "pixelOffset", "colorIn", nullptr};
const char *const markerSpriteAttribs[] = {"vertex", "colorIn", nullptr};
// Here pointSizeIn is an attribute, one size per vertex. uniformPointSizePos stays at -1 for these
// kinds, and KxGLSLSet3DRendererUniformPointSize changes just the record and returns KXERR.
const char *const pointSpriteAttribs[] = {"vertex", "colorIn", "texCoordIn", "pointSizeIn", nullptr};
const char *const spriteAttribs[] = {"vertex", "colorIn", "texCoord", nullptr};
// No normal is listed, so attribNormalPos stays at -1 for both depth-only kinds.
const char *const depthOnlyAttribs[] = {"vertex", "colorIn", "texCoord", nullptr};

// The cast to unsigned folds the two bounds into one comparison: with a 32-bit int, -1 becomes
// 4294967295 and fails like an index that is too large. Callers index fixed arrays right after it,
// so the test has to come first.
bool ValidLightIndex(int idx)
{
    return (unsigned int)idx < (unsigned int)KXGLSL_MAX_NUM_LIGHT;
}

// Guards the per-map arrays, which are indexed by idx, 4 * idx and 16 * idx; the upper bound is
// exclusive.
bool ValidShadowMapIndex(int idx)
{
    return (unsigned int)idx < (unsigned int)KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE;
}

// A negative location means that this kind of program lacks the uniform; the answer is then KXERR
// and no OpenGL call is made. Otherwise the value goes to whichever program is current, so a wrong
// current program is not noticed here.
KXRESULT UploadFloat(GLint location, GLfloat value)
{
    if (location < 0) {
        return KXERR;
    }
    glUniform1f(location, value);
    return KXOK;
}

// Also serves the sampler uniforms, which take the number of a texture unit and not the name of a
// texture object.
KXRESULT UploadInt(GLint location, GLint value)
{
    if (location < 0) {
        return KXERR;
    }
    glUniform1i(location, value);
    return KXOK;
}

// Uploads the lights packed as the program takes them: the enabled ones first, then the
// others, each group in the order of the indices, and the count of the enabled ones.
void UploadLights(const KxGLSL3DRenderer *renderer)
{
    // Sized for all lights, not just the enabled ones: the two passes together copy each light
    // once, so no element is left unset when the full arrays are uploaded.
    GLfloat pos[KXGLSL_MAX_NUM_LIGHT * 4], color[KXGLSL_MAX_NUM_LIGHT * 3];
    int packed = 0;
    // One pass copies the lights whose switch matches the argument. With four lights of which 1
    // and 3 are on, the first pass packs 1, 3 and the second 0, 2; the program then gets the order
    // 1, 3, 0, 2 and a count of 2.
    const auto pack = [&](bool enabled) {
        for (int i = 0; i < KXGLSL_MAX_NUM_LIGHT; ++i) {
            if ((renderer->lightEnabled[i] != 0.0f) == enabled) {
                memcpy(pos + 4 * packed, renderer->lightPos + 4 * i, sizeof(GLfloat) * 4);
                memcpy(color + 3 * packed, renderer->lightColor + 3 * i, sizeof(GLfloat) * 3);
                ++packed;
            }
        }
    };
    pack(true);
    // Must stand between the two passes, as packed equals the number of enabled lights just here;
    // after the second pass it is the number of all lights.
    glUniform1i(renderer->uniformEnabledLightCountPos, packed);
    pack(false);
    glUniform4fv(renderer->uniformLightPosPos, KXGLSL_MAX_NUM_LIGHT, pos);
    glUniform3fv(renderer->uniformLightColorPos, KXGLSL_MAX_NUM_LIGHT, color);
}

// The unit direction towards light idx, view coordinates, in the record only.
void KeepLightDirection(KxGLSL3DRenderer *renderer, int idx, const double dir[4])
{
    // For the direction (0, 3, 4) the length is 5 and the record gets (0, 0.6, 0.8, 0). The work
    // is done in double and narrowed at the store.
    const double length = sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    // A direction of zero length is kept as zeros, which avoids a division by zero.
    const double scale = (0.0 < length) ? 1.0 / length : 1.0;
    for (int i = 0; i < 3; ++i) {
        renderer->lightPos[idx * 4 + i] = (GLfloat)(dir[i] * scale);
    }
    // A w of 0 marks a direction in homogeneous coordinates, as opposed to a position.
    renderer->lightPos[idx * 4 + 3] = 0.0f;
}

// The record and then the whole light set: a light's place in the uniform arrays depends on which
// other lights are enabled, so a single element is not updated on its own. Callers check the
// index, the pointer and the location beforehand.
KXRESULT StoreLightDirection(KxGLSL3DRenderer *renderer, int idx, const double dir[4])
{
    KeepLightDirection(renderer, idx, dir);
    UploadLights(renderer);
    return KXOK;
}

// Uploads the record's drawing values to the renderer's program, which is current.
void UploadDrawingValues(KxGLSL3DRenderer *renderer)
{
    // A copy, because the setters below write renderer->drawing with memcpy from their arguments.
    // Passing them the record's own arrays would make source and destination the same memory,
    // which memcpy does not allow. Their results are ignored, since a kind may lack some of these
    // uniforms.
    const KxGLSL3DDrawingValues d = renderer->drawing;
    KxGLSLSet3DRendererZOffsetEnabled(renderer, d.zOffsetEnabled);
    KxGLSLSet3DRendererZOffset(renderer, d.zOffset);
    KxGLSLSet3DRendererAlphaCutOff(renderer, d.alphaCutOff);
    KxGLSLSet3DRendererTextureType(renderer, d.textureType);
    KxGLSLSet3DRendererTextureIdentifier(renderer, d.textureUnit);
    KxGLSLSet3DRendererUniformTextureTilingMatrixfv(renderer, d.textureTileTransform);
    KxGLSLSet3DRendererBillBoardTransformType(renderer, d.billBoardTransformType);
    KxGLSLSet3DRendererBillBoardfv(renderer, d.billBoardCenter, d.billBoardDimension);
    KxGLSLSet3DRendererUniformPointSize(renderer, d.pointSize);
}

}  // namespace

// Allocates the record without making an OpenGL call, so it needs no current context. calloc gives
// zero to whatever is not set below: nothing staged, not in use, fog off, shadow maps off and
// their transforms all zero. The caller owns the result, which is null when memory runs out.
KxGLSL3DRenderer *KxGLSLCreateAndInitialize3DRenderer(void)
{
    KxGLSL3DRenderer *renderer = (KxGLSL3DRenderer *)calloc(1, sizeof(KxGLSL3DRenderer));
    if (renderer == nullptr) {
        return nullptr;
    }
    // 0 is a valid location in OpenGL, so the zeros from calloc would pass for found uniforms and
    // attributes. The setters take a negative value as absent.
    for (const NamedLocation &location : uniformFields) {
        renderer->*location.field = -1;
    }
    for (const NamedLocation &location : attribFields) {
        renderer->*location.field = -1;
    }
    // This field has no row in uniformFields, so it gets its -1 here, and the look-ups by name do
    // not change it.
    renderer->uniformColorPos = -1;
    renderer->uniformColor[3] = 1.0f;
    renderer->fogDensity = 1.0f;
    KxGLSL3DDrawingValues &drawing = renderer->drawing;
    drawing.alphaCutOff = 0.005f;
    drawing.textureType = KXGLSL_TEX_TYPE_NONE;
    // The indices 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, so this is the identity.
    for (int i = 0; i < 16; ++i) {
        drawing.textureTileTransform[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
    drawing.billBoardTransformType = KXGLSL_TEX_BILLBOARD_PERS;
    drawing.billBoardDimension[0] = drawing.billBoardDimension[1] = 1.0f;
    drawing.pointSize = 1.0f;
    renderer->shadowMapTexture = 4;
    // Elements 2 and 3 of each region become 1 and the first two stay 0, giving (0, 0, 1, 1). For
    // map 1 that means elements 6 and 7. With the starting scale and offset a depth of 0.5 turns
    // into 0.5 / 1.01 - 0.001, about 0.494, as VolumeMayHoldBox works it out.
    for (int i = 0; i < KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE; ++i) {
        renderer->shadowMapRegion[4 * i + 2] = renderer->shadowMapRegion[4 * i + 3] = 1.0f;
        renderer->lightDistOffset[i] = 0.001f;
        renderer->lightDistScale[i] = 1.01f;
    }
    return renderer;
}

// Looks up the texture set and returns the count of missing names, so that the caller decides
// whether that is an error: CreateKind adds it or drops it according to the kind. Locations that
// are found are kept even when others are missing.
int KxGLSLGetTextureUniformPos(KxGLSL3DRenderer *renderer, const char *callerName)
{
    int missing = 0;
    LookUpUniforms(renderer, callerName, textureUniforms, &missing);
    return missing;
}

// Gives the program and the record the same starting values, for whichever kind it is. Results of
// the uploads are ignored throughout, as a kind has just some of these uniforms. The program must
// be linked and its locations looked up before the call.
void KxGLSL3DRendererInitializeUniform(KxGLSL3DRenderer *renderer)
{
    // The uniform calls need this renderer's program to be current. The one found here is set
    // again at the end, so creating a renderer in the middle of drawing does not change the
    // caller's program.
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    KxGLUseProgram(renderer->programIdent);

    // The record keeps matrices in double while the program takes floats; the identity is the same
    // in both, so the two sides agree from the start.
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        renderer->projection[i] = identity[i];
        renderer->modelView[i] = identity[i];
    }
    KxGLSLLoadIdentityMatrix4(renderer->uniformProjectionPos);
    KxGLSLLoadIdentityMatrix4(renderer->uniformModelViewPos);
    // Sends the values that KxGLSLCreateAndInitialize3DRenderer placed in the record, so those
    // defaults are written down in one place. It also sets the textured flag through the texture
    // type.
    UploadDrawingValues(renderer);

    // The viewport size and the marker, flash and point-size values below go to the program
    // without being kept in the record. They cannot be staged or read back, and the caller sets
    // real ones when they matter.
    UploadFloat(renderer->uniformViewportWidthPos, 640.0f);
    UploadFloat(renderer->uniformViewportHeightPos, 320.0f);
    UploadInt(renderer->uniformMarkerTypePos, KXGLSL_MARKER_TYPE_PLAIN);
    UploadInt(renderer->useNegativeOneToPositiveOneTexCoordPos, 1);
    UploadFloat(renderer->uniformFogEnabledPos, 0.0f);
    UploadFloat(renderer->uniformFogDensityPos, renderer->fogDensity);
    if (0 <= renderer->uniformFogColorPos) {
        glUniform4f(renderer->uniformFogColorPos, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    UploadFloat(renderer->uniformDimensionPos, 0.5f);
    UploadFloat(renderer->uniformRadius1Pos, 0.2f);
    UploadFloat(renderer->uniformRadius2Pos, 1.0f);
    UploadFloat(renderer->uniformMaxIntensityPos, 1.1f);
    // In radians: an interval of 60 degrees and an offset of 30 degrees.
    UploadFloat(renderer->uniformAngleIntervalPos, (GLfloat)(M_PI / 3.0));
    UploadFloat(renderer->uniformAngleOffsetPos, (GLfloat)(M_PI / 6.0));
    UploadFloat(renderer->uniformExponentPos, 4.0f);

    // Light 0 starts on and the others off, all white and with the direction (0, 0, 1). In OpenGL
    // view coordinates the camera looks along negative z, so this points from the scene towards
    // the viewer.
    for (int i = 0; i < KXGLSL_MAX_NUM_LIGHT; ++i) {
        renderer->lightEnabled[i] = (i == 0) ? 1.0f : 0.0f;
        const GLfloat towardsViewer[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        memcpy(renderer->lightPos + 4 * i, towardsViewer, sizeof(towardsViewer));
        for (int c = 0; c < 3; ++c) {
            renderer->lightColor[3 * i + c] = 1.0f;
        }
    }
    for (int c = 0; c < 3; ++c) {
        renderer->ambientColor[c] = 0.0f;
        renderer->specularColor[c] = 1.0f;
    }
    renderer->specularExponent = 80.0f;
    // Lighting goes out in one call after the record is complete, by the same route that staged
    // lighting takes. For an unlit kind the location tests inside make it do nothing.
    KxGLSLUpload3DRendererLighting(renderer);

    UploadFloat(renderer->texCoordRangePos, 1.0f);
    UploadFloat(renderer->usePointSizeInPixelPos, 1.0f);
    UploadFloat(renderer->usePointSizeIn3DPos, 0.0f);
    UploadFloat(renderer->usePointClippingCirclePos, 0.0f);

    KxGLSLUpload3DRendererShadowMaps(renderer);
    KxGLUseProgram((GLuint)previousProgram);
}

// Every shadow-map uniform the program has, from the record's values; its program is current.
void KxGLSLUpload3DRendererShadowMaps(KxGLSL3DRenderer *renderer)
{
    // The count covers the maps together: a location found by an array's plain name is that of its
    // first element, so the upload starts at map 0. GL_FALSE for the matrices means that they are
    // already in column order.
    const int nMap = KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE;
    if (0 <= renderer->useShadowMapPos) {
        glUniform1fv(renderer->useShadowMapPos, nMap, renderer->useShadowMap);
    }
    if (0 <= renderer->useShadowTestPos) {
        glUniform1fv(renderer->useShadowTestPos, nMap, renderer->useShadowTest);
    }
    if (0 <= renderer->shadowMapTransformPos) {
        glUniformMatrix4fv(renderer->shadowMapTransformPos, nMap, GL_FALSE, renderer->shadowMapTransform);
    }
    UploadInt(renderer->shadowMapTexturePos, renderer->shadowMapTexture);
    if (0 <= renderer->shadowMapRegionPos) {
        glUniform4fv(renderer->shadowMapRegionPos, nMap, renderer->shadowMapRegion);
    }
    if (0 <= renderer->lightDistOffsetPos) {
        glUniform1fv(renderer->lightDistOffsetPos, nMap, renderer->lightDistOffset);
    }
    if (0 <= renderer->lightDistScalePos) {
        glUniform1fv(renderer->lightDistScalePos, nMap, renderer->lightDistScale);
    }
}

// Deletes the OpenGL objects and then the record, so the context that owns them must be current.
// Null is accepted and ignored.
void KxGLSLDelete3DRenderer(KxGLSL3DRenderer *renderer)
{
    if (renderer != nullptr) {
        KxGLSLDeleteProgram(renderer->programIdent, renderer->vertexShaderIdent, renderer->fragmentShaderIdent);
        free(renderer);
    }
}

// Frees the record and makes no OpenGL call, so it works without a current context. The program
// and shaders are not deleted and their identifiers go with the record. Null is harmless, as free
// ignores it.
void KxGLSLForget3DRenderer(KxGLSL3DRenderer *renderer)
{
    free(renderer);
}

// Like the creators below, this states the shaders and lists of one kind and leaves the work to
// CreateKind. It needs a current OpenGL context. Each call makes a separate program and record,
// which the caller releases with KxGLSLDelete3DRenderer.
KxGLSL3DRenderer *KxGLSLCreateVariColor3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColor3DRendererCreateProgram",
                       KXGLSL_variColor3DDrawingVertexShader,
                       &KXGLSL_variColor3DDrawingVertexShader_nLine,
                       KXGLSL_variColor3DDrawingFragmentShader,
                       &KXGLSL_variColor3DDrawingFragmentShader_nLine,
                       variColorRequired,
                       TEXTURE_REQUIRED,
                       none,
                       variColorAttribs,
                       true};
    return CreateKind(kind);
}

// Uses the vertex shader of the textured kind, but texCoord is left out of the attribute list. A
// linker may drop an input that the other stage makes no use of, so requiring it could fail the
// creation.
KxGLSL3DRenderer *KxGLSLCreateVariColorUntextured3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorUntextured3DRendererCreateProgram",
                       KXGLSL_variColor3DDrawingVertexShader,
                       &KXGLSL_variColor3DDrawingVertexShader_nLine,
                       KXGLSL_variColorUntextured3DDrawingFragmentShader,
                       &KXGLSL_variColorUntextured3DDrawingFragmentShader_nLine,
                       variColorUntexturedRequired,
                       TEXTURE_NONE,
                       none,
                       variColorUntexturedAttribs,
                       true};
    return CreateKind(kind);
}

// Texture uniforms are optional here, so creation does not depend on them; lights, specular
// values, fog and cut-off are required.
KxGLSL3DRenderer *KxGLSLCreateVariColorPerVtxShading3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorPerVtxShading3DRendererCreateProgram",
                       KXGLSL_variColorPerVtxShading3DDrawingVertexShader,
                       &KXGLSL_variColorPerVtxShading3DDrawingVertexShader_nLine,
                       KXGLSL_variColorPerVtxShading3DDrawingFragmentShader,
                       &KXGLSL_variColorPerVtxShading3DDrawingFragmentShader_nLine,
                       shadingRequired,
                       TEXTURE_OPTIONAL,
                       none,
                       perVtxAttribs,
                       true};
    return CreateKind(kind);
}

// The fullest of the per-pixel kinds, with texture and shadow names both optional. The three
// variants after it keep this vertex shader and change the fragment shader, so a change to the
// vertex shader reaches all four.
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShading3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorPerPixShading3DRendererCreateProgram",
                       KXGLSL_variColorPerPixShading3DDrawingVertexShader,
                       &KXGLSL_variColorPerPixShading3DDrawingVertexShader_nLine,
                       KXGLSL_variColorPerPixShading3DDrawingFragmentShader,
                       &KXGLSL_variColorPerPixShading3DDrawingFragmentShader_nLine,
                       shadingRequired,
                       TEXTURE_OPTIONAL,
                       shadowOptional,
                       perPixAttribs,
                       true};
    return CreateKind(kind);
}

// The shadow list is still passed although the fragment shader differs: a name that the program
// lacks costs nothing, and one that it has gets its location.
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShadingUnshadowed3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorPerPixShadingUnshadowed3DRendererCreateProgram",
                       KXGLSL_variColorPerPixShading3DDrawingVertexShader,
                       &KXGLSL_variColorPerPixShading3DDrawingVertexShader_nLine,
                       KXGLSL_variColorPerPixShadingUnshadowed3DDrawingFragmentShader,
                       &KXGLSL_variColorPerPixShadingUnshadowed3DDrawingFragmentShader_nLine,
                       shadingRequired,
                       TEXTURE_OPTIONAL,
                       shadowOptional,
                       perPixAttribs,
                       true};
    return CreateKind(kind);
}

// The texture set is skipped, so the texture setters find locations of -1, and texCoord is not
// required. The shadow names stay optional.
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShadingUntextured3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorPerPixShadingUntextured3DRendererCreateProgram",
                       KXGLSL_variColorPerPixShading3DDrawingVertexShader,
                       &KXGLSL_variColorPerPixShading3DDrawingVertexShader_nLine,
                       KXGLSL_variColorPerPixShadingUntextured3DDrawingFragmentShader,
                       &KXGLSL_variColorPerPixShadingUntextured3DDrawingFragmentShader_nLine,
                       shadingRequired,
                       TEXTURE_NONE,
                       shadowOptional,
                       perPixUntexturedAttribs,
                       true};
    return CreateKind(kind);
}

// Neither the texture set nor the shadow names are looked up. Shadow setters return KXERR on this
// kind, while the shadow stagers still accept values and keep them in the record.
KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShadingUntexturedUnshadowed3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorPerPixShadingUntexturedUnshadowed3DRendererCreateProgram",
                       KXGLSL_variColorPerPixShading3DDrawingVertexShader,
                       &KXGLSL_variColorPerPixShading3DDrawingVertexShader_nLine,
                       KXGLSL_variColorPerPixShadingUntexturedUnshadowed3DDrawingFragmentShader,
                       &KXGLSL_variColorPerPixShadingUntexturedUnshadowed3DDrawingFragmentShader_nLine,
                       shadingRequired,
                       TEXTURE_NONE,
                       none,
                       perPixUntexturedAttribs,
                       true};
    return CreateKind(kind);
}

KxGLSL3DRenderer *KxGLSLCreateVariColorBillBoard3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorBillBoard3DRendererCreateProgram",
                       KXGLSL_variColorBillBoard3DDrawingVertexShader,
                       &KXGLSL_variColorBillBoard3DDrawingVertexShader_nLine,
                       KXGLSL_variColorBillBoard3DDrawingFragmentShader,
                       &KXGLSL_variColorBillBoard3DDrawingFragmentShader_nLine,
                       billboardRequired,
                       TEXTURE_NONE,
                       none,
                       billboardAttribs,
                       true};
    return CreateKind(kind);
}

KxGLSL3DRenderer *KxGLSLCreateFlash3DRenderer(void)
{
    const Kind kind = {"KxGLSLFlash3DRendererCreateProgram",
                       KXGLSL_flash3DDrawingVertexShader,
                       &KXGLSL_flash3DDrawingVertexShader_nLine,
                       KXGLSL_flash3DDrawingFragmentShader,
                       &KXGLSL_flash3DDrawingFragmentShader_nLine,
                       flashRequired,
                       TEXTURE_NONE,
                       none,
                       flashAttribs,
                       true};
    return CreateKind(kind);
}

KxGLSL3DRenderer *KxGLSLCreateFlashByPointSprite3DRenderer(void)
{
    const Kind kind = {"KxGLSLFlashByPointSprite3DRendererCreateProgram",
                       KXGLSL_flashByPointSprite3DDrawingVertexShader,
                       &KXGLSL_flashByPointSprite3DDrawingVertexShader_nLine,
                       KXGLSL_flashByPointSprite3DDrawingFragmentShader,
                       &KXGLSL_flashByPointSprite3DDrawingFragmentShader_nLine,
                       flashSpriteRequired,
                       TEXTURE_NONE,
                       viewportWidthOptional,
                       flashSpriteAttribs,
                       true};
    return CreateKind(kind);
}

KxGLSL3DRenderer *KxGLSLCreateVariColorMarker3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorMarker3DRendererCreateProgram",
                       KXGLSL_variColorMarker3DDrawingVertexShader,
                       &KXGLSL_variColorMarker3DDrawingVertexShader_nLine,
                       KXGLSL_variColorMarker3DDrawingFragmentShader,
                       &KXGLSL_variColorMarker3DDrawingFragmentShader_nLine,
                       markerRequired,
                       TEXTURE_NONE,
                       none,
                       markerAttribs,
                       true};
    return CreateKind(kind);
}

KxGLSL3DRenderer *KxGLSLCreateVariColorMarkerByPointSprite3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorMarkerByPointSprite3DRenderer_CreateProgram",
                       KXGLSL_variColorMarkerByPointSprite3DDrawingVertexShader,
                       &KXGLSL_variColorMarkerByPointSprite3DDrawingVertexShader_nLine,
                       KXGLSL_variColorMarkerByPointSprite3DDrawingFragmentShader,
                       &KXGLSL_variColorMarkerByPointSprite3DDrawingFragmentShader_nLine,
                       markerSpriteRequired,
                       TEXTURE_NONE,
                       none,
                       markerSpriteAttribs,
                       true};
    return CreateKind(kind);
}

// A misplaced position attribute fails the creation without the message about its location; the
// particle kind below does the same.
KxGLSL3DRenderer *KxGLSLCreateVariColorPointSprite3DRenderer(void)
{
    const Kind kind = {"KxGLSLVariColorPointSprite3DRendererCreateProgram",
                       KXGLSL_variColorPointSprite3DDrawingVertexShader,
                       &KXGLSL_variColorPointSprite3DDrawingVertexShader_nLine,
                       KXGLSL_variColorPointSprite3DDrawingFragmentShader,
                       &KXGLSL_variColorPointSprite3DDrawingFragmentShader_nLine,
                       pointSpriteRequired,
                       TEXTURE_NONE,
                       viewportWidthOptional,
                       pointSpriteAttribs,
                       false};
    return CreateKind(kind);
}

// Takes the same attributes as the point-sprite kind, so both can be fed with the same vertex
// data. It lacks usePointClippingCircle, so KxGLSLSet3DRendererPointSpriteClippingType returns
// KXERR on it.
KxGLSL3DRenderer *KxGLSLCreateParticleSprite3DRenderer(void)
{
    const Kind kind = {"KxGLSLParticleSprite3DRendererCreateProgram",
                       KXGLSL_particleSprite3DDrawingVertexShader,
                       &KXGLSL_particleSprite3DDrawingVertexShader_nLine,
                       KXGLSL_particleSprite3DDrawingFragmentShader,
                       &KXGLSL_particleSprite3DDrawingFragmentShader_nLine,
                       particleSpriteRequired,
                       TEXTURE_NONE,
                       viewportWidthOptional,
                       pointSpriteAttribs,
                       false};
    return CreateKind(kind);
}

KxGLSL3DRenderer *KxGLSLCreateSprite3DRenderer(void)
{
    const Kind kind = {"KxGLSLSprite3DRendererCreateProgram",
                       KXGLSL_sprite3DDrawingVertexShader,
                       &KXGLSL_sprite3DDrawingVertexShader_nLine,
                       KXGLSL_sprite3DDrawingFragmentShader,
                       &KXGLSL_sprite3DDrawingFragmentShader_nLine,
                       spriteRequired,
                       TEXTURE_NONE,
                       none,
                       spriteAttribs,
                       true};
    return CreateKind(kind);
}

KxGLSL3DRenderer *KxGLSLCreateDepthOnly3DRenderer(void)
{
    const Kind kind = {"KxGLSLDepthOnly3DRendererCreateProgram",
                       KXGLSL_depthOnly3DDrawingVertexShader,
                       &KXGLSL_depthOnly3DDrawingVertexShader_nLine,
                       KXGLSL_depthOnly3DDrawingFragmentShader,
                       &KXGLSL_depthOnly3DDrawingFragmentShader_nLine,
                       depthOnlyVariColorRequired,
                       TEXTURE_REQUIRED,
                       none,
                       depthOnlyAttribs,
                       true};
    return CreateKind(kind);
}

// Shares its fragment shader with the other depth-only kind and has its own vertex shader.
// pointSizeIn is not required here, so a program without it passes.
KxGLSL3DRenderer *KxGLSLCreateDepthOnlyShading3DRenderer(void)
{
    const Kind kind = {"KxGLSLDepthOnlyShading3DRendererCreateProgram",
                       KXGLSL_depthOnlyShading3DDrawingVertexShader,
                       &KXGLSL_depthOnlyShading3DDrawingVertexShader_nLine,
                       KXGLSL_depthOnly3DDrawingFragmentShader,
                       &KXGLSL_depthOnly3DDrawingFragmentShader_nLine,
                       depthOnlyRequired,
                       TEXTURE_REQUIRED,
                       none,
                       depthOnlyAttribs,
                       true};
    KxGLSL3DRenderer *renderer = CreateKind(kind);
    // The flag can be set just on a renderer that was really made, as CreateKind may give null.
    // Renderers of the other kinds keep the 0 from calloc.
    if (renderer != nullptr) {
        renderer->normalsUnread = 1;
    }
    return renderer;
}

// This and the following creators give other names to kinds defined above. The result is a new
// renderer with a program of its own, not a shared one.
KxGLSL3DRenderer *KxGLSLCreateFlat3DRenderer(void)
{
    return KxGLSLCreateVariColor3DRenderer();
}

// The single-colour names use the programs with a colour attribute.
// KxGLSLSet3DRendererUniformColorfv accounts for this: without a colour uniform it keeps the
// colour in the record and reports success because the attribute exists.
KxGLSL3DRenderer *KxGLSLCreateMonoColorBillBoard3DRenderer(void)
{
    return KxGLSLCreateVariColorBillBoard3DRenderer();
}

KxGLSL3DRenderer *KxGLSLCreateMonoColorMarker3DRenderer(void)
{
    return KxGLSLCreateVariColorMarker3DRenderer();
}

KxGLSL3DRenderer *KxGLSLCreateMonoColorMarkerByPointSprite3DRenderer(void)
{
    return KxGLSLCreateVariColorMarkerByPointSprite3DRenderer();
}

KxGLSL3DRenderer *KxGLSLCreateMonoColorPerVtxShading3DRenderer(void)
{
    return KxGLSLCreateVariColorPerVtxShading3DRenderer();
}

KxGLSL3DRenderer *KxGLSLCreateMonoColorPerVtxShadingWithTexCoord3DRenderer(void)
{
    return KxGLSLCreateVariColorPerVtxShading3DRenderer();
}

KxGLSL3DRenderer *KxGLSLCreateVariColorPerVtxShadingWithTexCoord3DRenderer(void)
{
    return KxGLSLCreateVariColorPerVtxShading3DRenderer();
}

// Shading with and without texture coordinates comes down to one program here, as its texture
// uniforms are optional and the texture type switches texturing at run time.
KxGLSL3DRenderer *KxGLSLCreateMonoColorPerPixShading3DRenderer(void)
{
    return KxGLSLCreateVariColorPerPixShading3DRenderer();
}

KxGLSL3DRenderer *KxGLSLCreateMonoColorPerPixShadingWithTexCoord3DRenderer(void)
{
    return KxGLSLCreateVariColorPerPixShading3DRenderer();
}

KxGLSL3DRenderer *KxGLSLCreateVariColorPerPixShadingWithTexCoord3DRenderer(void)
{
    return KxGLSLCreateVariColorPerPixShading3DRenderer();
}

// Drawing values

// Only what differs is staged, so that a renderer taking back what it gave uploads nothing.
void KxGLSLTake3DRendererDrawingValues(KxGLSL3DRenderer *to, const KxGLSL3DRenderer *from)
{
    // Matrices, drawing values and the uniform colour are taken over; fog, lights and shadow maps
    // stay as they are in the receiver.
    if (to == nullptr || from == nullptr) {
        return;
    }
    // A comparison of bytes, not of numbers: 0.0 and -0.0 count as different, which costs an
    // upload and changes nothing else.
    if (memcmp(to->projection, from->projection, sizeof(to->projection)) != 0) {
        memcpy(to->projection, from->projection, sizeof(to->projection));
        to->staged |= KXGLSL_STAGED_PROJECTION;
    }
    if (memcmp(to->modelView, from->modelView, sizeof(to->modelView)) != 0) {
        memcpy(to->modelView, from->modelView, sizeof(to->modelView));
        to->staged |= KXGLSL_STAGED_MODELVIEW;
    }
    // textured is not part of this block. The texture-type setter works it out again when the
    // staged values are uploaded, so until then it still tells of the former texture type.
    if (memcmp(&to->drawing, &from->drawing, sizeof(to->drawing)) != 0) {
        to->drawing = from->drawing;
        to->staged |= KXGLSL_STAGED_DRAWING;
    }
    // Copied without a staged bit, since no group in KxGLSLUploadStaged3DRenderer sends this
    // colour.
    memcpy(to->uniformColor, from->uniformColor, sizeof(to->uniformColor));
    // A renderer in use has its program current and may draw next, so it cannot wait for its next
    // use. Anything staged on it earlier goes out in the same call.
    if (to->inUse != 0) {
        KxGLSLUploadStaged3DRenderer(to);
    }
}

// To be called with the renderer's program current, before it draws. It sends whole groups from
// the record, each through the routines that also serve direct setting, so both routes give the
// same uniforms. With nothing staged it returns at once.
void KxGLSLUploadStaged3DRenderer(KxGLSL3DRenderer *renderer)
{
    // A copy, because the matrix setters clear their own bits in the record while the tests below
    // are still going on.
    const unsigned int staged = renderer->staged;
    if (staged == 0) {
        return;
    }
    if ((staged & KXGLSL_STAGED_PROJECTION) != 0) {
        // The setter reads from the very array it writes. That works because it copies element by
        // element, each onto itself.
        KxGLSLSet3DRendererProjectiondv(renderer, renderer->projection);
    }
    if ((staged & KXGLSL_STAGED_MODELVIEW) != 0) {
        KxGLSLSet3DRendererModelViewdv(renderer, renderer->modelView);
    }
    if ((staged & KXGLSL_STAGED_FOG) != 0) {
        // Copied so that the setter's source is not the field it fills. The three setters skip
        // what the program lacks.
        const GLfloat color[4] = {renderer->fogColor[0], renderer->fogColor[1], renderer->fogColor[2], renderer->fogColor[3]};
        KxGLSLSet3DRendererUniformFogEnabled(renderer, renderer->fogEnabled);
        KxGLSLSet3DRendererUniformFogDensity(renderer, renderer->fogDensity);
        KxGLSLSet3DRendererUniformFogColor(renderer, color);
    }
    if ((staged & KXGLSL_STAGED_DRAWING) != 0) {
        UploadDrawingValues(renderer);
    }
    if ((staged & KXGLSL_STAGED_SHADOWMAP) != 0) {
        KxGLSLUpload3DRendererShadowMaps(renderer);
    }
    // May come after the model-view matrix without harm: staged light directions were turned into
    // view coordinates when they were given, so this upload does not read the matrix.
    if ((staged & KXGLSL_STAGED_LIGHTING) != 0) {
        KxGLSLUpload3DRendererLighting(renderer);
    }
    // Cleared as a whole, even for groups the program has no uniforms for; otherwise they would be
    // tried again at each use.
    renderer->staged = 0;
}

// Transformation

void KxGLSLSet3DRendererProjectionfv(KxGLSL3DRenderer *renderer, const GLfloat m[16])
{
    if (renderer != nullptr) {
        // The record is updated even when the program has no such uniform, so the getters and the
        // light directions still work from the latest matrix.
        for (int i = 0; i < 16; ++i) {
            renderer->projection[i] = m[i];
        }
        // The latest matrix goes to the program now, so a value staged earlier is overtaken and
        // need not be sent again.
        renderer->staged &= ~(unsigned int)KXGLSL_STAGED_PROJECTION;
        if (0 <= renderer->uniformProjectionPos) {
            glUniformMatrix4fv(renderer->uniformProjectionPos, 1, GL_FALSE, m);
        }
    }
}

// Keeps the full double precision in the record and sends a copy narrowed to float, as the uniform
// is a float matrix. m may be the record's own array, which is how the staged upload calls it.
void KxGLSLSet3DRendererProjectiondv(KxGLSL3DRenderer *renderer, const GLdouble m[16])
{
    if (renderer != nullptr) {
        renderer->staged &= ~(unsigned int)KXGLSL_STAGED_PROJECTION;
        GLfloat f[16];
        for (int i = 0; i < 16; ++i) {
            renderer->projection[i] = m[i];
            f[i] = (GLfloat)m[i];
        }
        if (0 <= renderer->uniformProjectionPos) {
            glUniformMatrix4fv(renderer->uniformProjectionPos, 1, GL_FALSE, f);
        }
    }
}

// A light direction given in world coordinates is transformed with this matrix at the time it is
// set. Changing the matrix afterwards does not turn lights that are already stored, so the order
// is matrix first, then lights.
void KxGLSLSet3DRendererModelViewfv(KxGLSL3DRenderer *renderer, const GLfloat m[16])
{
    if (renderer != nullptr) {
        for (int i = 0; i < 16; ++i) {
            renderer->modelView[i] = m[i];
        }
        renderer->staged &= ~(unsigned int)KXGLSL_STAGED_MODELVIEW;
        if (0 <= renderer->uniformModelViewPos) {
            glUniformMatrix4fv(renderer->uniformModelViewPos, 1, GL_FALSE, m);
        }
    }
}

void KxGLSLSet3DRendererModelViewdv(KxGLSL3DRenderer *renderer, const GLdouble m[16])
{
    if (renderer != nullptr) {
        renderer->staged &= ~(unsigned int)KXGLSL_STAGED_MODELVIEW;
        GLfloat f[16];
        for (int i = 0; i < 16; ++i) {
            renderer->modelView[i] = m[i];
            f[i] = (GLfloat)m[i];
        }
        if (0 <= renderer->uniformModelViewPos) {
            glUniformMatrix4fv(renderer->uniformModelViewPos, 1, GL_FALSE, f);
        }
    }
}

// For callers that do not know whether the renderer is in use. In use, it is the plain setter;
// otherwise the record changes and the upload waits. inUse must therefore be nonzero just while
// the renderer's program is current, or the value goes to another program.
void KxGLSLStage3DRendererProjectionfv(KxGLSL3DRenderer *renderer, const GLfloat m[16])
{
    // Null goes to the setter too, which ignores it, so one test covers both cases.
    if (renderer == nullptr || renderer->inUse != 0) {
        KxGLSLSet3DRendererProjectionfv(renderer, m);
        return;
    }
    for (int i = 0; i < 16; ++i) {
        renderer->projection[i] = m[i];
    }
    renderer->staged |= KXGLSL_STAGED_PROJECTION;
}

void KxGLSLStage3DRendererModelViewfv(KxGLSL3DRenderer *renderer, const GLfloat m[16])
{
    if (renderer == nullptr || renderer->inUse != 0) {
        KxGLSLSet3DRendererModelViewfv(renderer, m);
        return;
    }
    for (int i = 0; i < 16; ++i) {
        renderer->modelView[i] = m[i];
    }
    renderer->staged |= KXGLSL_STAGED_MODELVIEW;
}

// The double form can copy the matrix whole, as the record has the same type. m must not be the
// record's own array, which memcpy does not allow.
void KxGLSLStage3DRendererModelViewdv(KxGLSL3DRenderer *renderer, const GLdouble m[16])
{
    if (renderer == nullptr || renderer->inUse != 0) {
        KxGLSLSet3DRendererModelViewdv(renderer, m);
        return;
    }
    memcpy(renderer->modelView, m, sizeof(renderer->modelView));
    renderer->staged |= KXGLSL_STAGED_MODELVIEW;
}

// Uploads at once, without staging, so the receiver's program must be current. Taking from itself
// does nothing, and so does a null on either side.
void KxGLSLTake3DRendererMatrices(KxGLSL3DRenderer *renderer, const KxGLSL3DRenderer *from)
{
    if (renderer != nullptr && from != nullptr && renderer != from) {
        KxGLSLSet3DRendererProjectiondv(renderer, from->projection);
        KxGLSLSet3DRendererModelViewdv(renderer, from->modelView);
    }
}

// Reads the record, so it also gives a matrix that is staged and not yet uploaded. For a null
// renderer m is left untouched, so a caller that may pass null should fill it beforehand.
void KxGLSLGet3DRendererProjectionfv(GLfloat m[16], const KxGLSL3DRenderer *renderer)
{
    if (renderer != nullptr) {
        for (int i = 0; i < 16; ++i) {
            m[i] = (GLfloat)renderer->projection[i];
        }
    }
}

void KxGLSLGet3DRendererProjectiondv(GLdouble m[16], const KxGLSL3DRenderer *renderer)
{
    if (renderer != nullptr) {
        memcpy(m, renderer->projection, sizeof(renderer->projection));
    }
}

void KxGLSLGet3DRendererModelViewfv(GLfloat m[16], const KxGLSL3DRenderer *renderer)
{
    if (renderer != nullptr) {
        for (int i = 0; i < 16; ++i) {
            m[i] = (GLfloat)renderer->modelView[i];
        }
    }
}

// Gives the matrix without the loss of precision of the float form above.
void KxGLSLGet3DRendererModelViewdv(GLdouble m[16], const KxGLSL3DRenderer *renderer)
{
    if (renderer != nullptr) {
        memcpy(m, renderer->modelView, sizeof(renderer->modelView));
    }
}

// Tries both uniforms and succeeds when at least one exists, because some point-sprite kinds may
// have the height alone. The size is not kept in the record, so it has to be set while the program
// is current and cannot be staged.
KXRESULT KxGLSLSet3DRendererViewportDimensionf(KxGLSL3DRenderer *renderer, GLfloat width, GLfloat height)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    const KXRESULT widthResult = UploadFloat(renderer->uniformViewportWidthPos, width);
    const KXRESULT heightResult = UploadFloat(renderer->uniformViewportHeightPos, height);
    return (widthResult == KXOK || heightResult == KXOK) ? KXOK : KXERR;
}

KXRESULT KxGLSLSet3DRendererZOffsetEnabled(KxGLSL3DRenderer *renderer, int enabled)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    // The record takes the value before the location is tested. KXERR from this setter can thus
    // mean that the program has no such uniform, while the value is kept and can be handed to
    // another renderer. The other setters of drawing values work in the same way.
    renderer->drawing.zOffsetEnabled = enabled;
    return UploadInt(renderer->useZOffsetPos, enabled);
}

KXRESULT KxGLSLSet3DRendererZOffset(KxGLSL3DRenderer *renderer, GLfloat offset)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    renderer->drawing.zOffset = offset;
    return UploadFloat(renderer->zOffsetPos, offset);
}

// The offset counts just while it is switched on; a stored offset behind a switch that is off
// gives 0. The renderer must not be null here, unlike in the other getters.
GLfloat KxGLSLGet3DRendererZOffsetInForce(const KxGLSL3DRenderer *renderer)
{
    return renderer->drawing.zOffsetEnabled != 0 ? renderer->drawing.zOffset : 0.0f;
}

// Colour, cut-off, texturing

KXRESULT KxGLSLSet3DRendererUniformColorfv(KxGLSL3DRenderer *renderer, const GLfloat color[4])
{
    if (renderer == nullptr) {
        return KXERR;
    }
    // Kept in every case, whatever the result says.
    memcpy(renderer->uniformColor, color, sizeof(renderer->uniformColor));
    if (0 <= renderer->uniformColorPos) {
        glUniform4fv(renderer->uniformColorPos, 1, color);
        return KXOK;
    }
    // Without a colour uniform, a kind with a colour attribute still counts as able to take the
    // colour. What then feeds the attribute has to read uniformColor from the record.
    return (0 <= renderer->attribColorPos) ? KXOK : KXERR;
}

KXRESULT KxGLSLSet3DRendererAlphaCutOff(KxGLSL3DRenderer *renderer, GLfloat alphaCutOff)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    renderer->drawing.alphaCutOff = alphaCutOff;
    return UploadFloat(renderer->uniformAlphaCutOffPos, alphaCutOff);
}

KXRESULT KxGLSLSet3DRendererTextureType(KxGLSL3DRenderer *renderer, int textureType)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    renderer->drawing.textureType = textureType;
    // The defaults fit a texture read once: texturing on, with the full weight on the first of
    // three samples.
    GLfloat useTexture = 1.0f, coeff[3] = {1.0f, 0.0f, 0.0f};
    switch (textureType) {
    case KXGLSL_TEX_TYPE_TILING:
    case KXGLSL_TEX_TYPE_BILLBOARD:
    case KXGLSL_TEX_TYPE_ATTRIBUTE:
        break;
    case KXGLSL_TEX_TYPE_3DTILING:
        // Three samples with a third of the weight each, so that they add up to 1 and the
        // brightness stays the same.
        coeff[0] = coeff[1] = coeff[2] = 0.33333334f;
        break;
    // No texture, and an unknown type as well: the switch and the three weights are all 0. The
    // type itself is still kept and uploaded as given.
    default:
        useTexture = 0.0f;
        coeff[0] = 0.0f;
        break;
    }
    renderer->textured = (useTexture != 0.0f) ? 1 : 0;
    const KXRESULT typeResult = UploadInt(renderer->textureTypePos, textureType);
    const KXRESULT useResult = UploadFloat(renderer->useTexturePos, useTexture);
    if (0 <= renderer->textureSampleCoeffPos) {
        glUniform3fv(renderer->textureSampleCoeffPos, 1, coeff);
    }
    // Programs differ in which of these uniforms they have. The type decides the result where it
    // exists, else the on-off switch does; missing sample weights do not count as an error.
    return (0 <= renderer->textureTypePos) ? typeResult : useResult;
}

KXRESULT KxGLSLSet3DRendererTextureIdentifier(KxGLSL3DRenderer *renderer, GLint textureUnit)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    renderer->drawing.textureUnit = textureUnit;
    return UploadInt(renderer->textureIdentPos, textureUnit);
}

KXRESULT KxGLSLSet3DRendererUniformTextureTilingMatrixfv(KxGLSL3DRenderer *renderer, const GLfloat m[16])
{
    if (renderer == nullptr) {
        return KXERR;
    }
    // Kept before the location is tested, so a kind without the uniform can still pass the matrix
    // on through KxGLSLTake3DRendererDrawingValues.
    memcpy(renderer->drawing.textureTileTransform, m, sizeof(renderer->drawing.textureTileTransform));
    if (renderer->textureTileTransformPos < 0) {
        return KXERR;
    }
    glUniformMatrix4fv(renderer->textureTileTransformPos, 1, GL_FALSE, m);
    return KXOK;
}

// Billboards and point sprites share the uniform usePointClippingCircle, so one setter does for
// both.
KXRESULT KxGLSLSet3DRendererBillBoardClippingType(KxGLSL3DRenderer *renderer, int clippingType)
{
    return KxGLSLSet3DRendererPointSpriteClippingType(renderer, clippingType);
}

KXRESULT KxGLSLSet3DRendererPointSpriteClippingType(KxGLSL3DRenderer *renderer, int clippingType)
{
    if (renderer == nullptr || renderer->usePointClippingCirclePos < 0) {
        return KXERR;
    }
    // The switch is a float, 0 for no clipping and 1 for the circle. Another clipping type leaves
    // the uniform as it was.
    if (clippingType == KXGLSL_POINTSPRITE_CLIPPING_NONE) {
        glUniform1f(renderer->usePointClippingCirclePos, 0.0f);
    } else if (clippingType == KXGLSL_POINTSPRITE_CLIPPING_CIRCLE) {
        glUniform1f(renderer->usePointClippingCirclePos, 1.0f);
    }
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererBillBoardTransformType(KxGLSL3DRenderer *renderer, int transformType)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    renderer->drawing.billBoardTransformType = transformType;
    return UploadInt(renderer->billBoardTransformTypePos, transformType);
}

KXRESULT KxGLSLSet3DRendererBillBoardfv(KxGLSL3DRenderer *renderer, const GLfloat center[3], const GLfloat dimension[2])
{
    if (renderer == nullptr) {
        return KXERR;
    }
    memcpy(renderer->drawing.billBoardCenter, center, sizeof(renderer->drawing.billBoardCenter));
    memcpy(renderer->drawing.billBoardDimension, dimension, sizeof(renderer->drawing.billBoardDimension));
    // Centre and dimension are sent as a pair or not at all, though the record has taken both by
    // now.
    if (renderer->billBoardCenterPos < 0 || renderer->billBoardDimensionPos < 0) {
        return KXERR;
    }
    glUniform3fv(renderer->billBoardCenterPos, 1, center);
    glUniform2fv(renderer->billBoardDimensionPos, 1, dimension);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformTextureCoordRange(KxGLSL3DRenderer *renderer, GLfloat range)
{
    return renderer == nullptr ? KXERR : UploadFloat(renderer->texCoordRangePos, range);
}

// Lighting

KXRESULT KxGLSLSet3DRendererLightEnabled(KxGLSL3DRenderer *renderer, int idx, int enabled)
{
    // Here the location is tested before the record is touched, so KXERR means that nothing has
    // changed. The other light, ambient and specular setters follow this order, in contrast to the
    // drawing values.
    if (renderer == nullptr || !ValidLightIndex(idx) || renderer->uniformEnabledLightCountPos < 0) {
        return KXERR;
    }
    renderer->lightEnabled[idx] = (enabled != 0) ? 1.0f : 0.0f;
    // Switching a light moves it, and the ones packed after it, to other places in the uniform
    // arrays, so positions and colours have to go out again along with the count.
    UploadLights(renderer);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformLightDirectionfv(KxGLSL3DRenderer *renderer, int idx, const GLfloat dir[3])
{
    if (renderer == nullptr || !ValidLightIndex(idx) || renderer->uniformLightPosPos < 0) {
        return KXERR;
    }
    // With w = 0 the translation of the model-view matrix drops out and just its linear part acts.
    // Under a matrix that moves by (0, 0, -10), the direction (0, 0, 2) stays (0, 0, 2) and is
    // stored as (0, 0, 1).
    const double world[4] = {dir[0], dir[1], dir[2], 0.0};
    double view[4];
    KxGLMultMatrixVectordv(view, renderer->modelView, world);
    return StoreLightDirection(renderer, idx, view);
}

KXRESULT KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(KxGLSL3DRenderer *renderer, int idx, const GLfloat dir[3])
{
    if (renderer == nullptr || !ValidLightIndex(idx) || renderer->uniformLightPosPos < 0) {
        return KXERR;
    }
    // Already in view coordinates, so the model-view matrix is not applied: such a light stays
    // fixed to the camera.
    const double view[4] = {dir[0], dir[1], dir[2], 0.0};
    return StoreLightDirection(renderer, idx, view);
}

KXRESULT KxGLSLSet3DRendererLightColor(KxGLSL3DRenderer *renderer, int idx, const GLfloat color[3])
{
    if (renderer == nullptr || !ValidLightIndex(idx) || renderer->uniformLightColorPos < 0) {
        return KXERR;
    }
    memcpy(renderer->lightColor + 3 * idx, color, sizeof(GLfloat) * 3);
    UploadLights(renderer);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererAmbientColor(KxGLSL3DRenderer *renderer, const GLfloat color[3])
{
    if (renderer == nullptr || renderer->uniformAmbientColorPos < 0) {
        return KXERR;
    }
    memcpy(renderer->ambientColor, color, sizeof(renderer->ambientColor));
    glUniform3fv(renderer->uniformAmbientColorPos, 1, color);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererSpecularColor(KxGLSL3DRenderer *renderer, const GLfloat color[3])
{
    if (renderer == nullptr || renderer->uniformSpecularColorPos < 0) {
        return KXERR;
    }
    memcpy(renderer->specularColor, color, sizeof(renderer->specularColor));
    glUniform3fv(renderer->uniformSpecularColorPos, 1, color);
    return KXOK;
}

// Answers from the record and not from OpenGL. When the program has no specular colour it returns
// KXERR and leaves color untouched.
KXRESULT KxGLSLGet3DRendererSpecularColor(GLfloat color[3], const KxGLSL3DRenderer *renderer)
{
    if (renderer == nullptr || renderer->uniformSpecularColorPos < 0) {
        return KXERR;
    }
    memcpy(color, renderer->specularColor, sizeof(renderer->specularColor));
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererSpecularExponent(KxGLSL3DRenderer *renderer, GLfloat exponent)
{
    if (renderer == nullptr || renderer->uniformSpecularExponentPos < 0) {
        return KXERR;
    }
    renderer->specularExponent = exponent;
    glUniform1f(renderer->uniformSpecularExponentPos, exponent);
    return KXOK;
}

// Fog

KXRESULT KxGLSLSet3DRendererUniformFogEnabled(KxGLSL3DRenderer *renderer, int enabled)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    // Kept as 0 or 1 whatever nonzero value comes in, and kept even when the program has no fog
    // switch. Density and colour below are refused without a change in that case.
    renderer->fogEnabled = (enabled != 0 ? 1 : 0);
    return UploadFloat(renderer->uniformFogEnabledPos, enabled != 0 ? 1.0f : 0.0f);
}

KXRESULT KxGLSLSet3DRendererUniformFogDensity(KxGLSL3DRenderer *renderer, GLfloat density)
{
    if (renderer == nullptr || renderer->uniformFogDensityPos < 0) {
        return KXERR;
    }
    renderer->fogDensity = density;
    glUniform1f(renderer->uniformFogDensityPos, density);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformFogColor(KxGLSL3DRenderer *renderer, const GLfloat color[4])
{
    if (renderer == nullptr || renderer->uniformFogColorPos < 0) {
        return KXERR;
    }
    for (int i = 0; i < 4; ++i) {
        renderer->fogColor[i] = color[i];
    }
    glUniform4fv(renderer->uniformFogColorPos, 1, color);
    return KXOK;
}

// A renderer in use takes the fog at once, as through the three setters; another keeps it
// for its next use.
void KxGLSLStage3DRendererFog(KxGLSL3DRenderer *renderer, int enabled, const GLfloat color[4], GLfloat density)
{
    if (renderer == nullptr) {
        return;
    }
    if (renderer->inUse != 0) {
        KxGLSLSet3DRendererUniformFogEnabled(renderer, enabled);
        KxGLSLSet3DRendererUniformFogDensity(renderer, density);
        KxGLSLSet3DRendererUniformFogColor(renderer, color);
        // The fog setters do not clear this bit themselves, unlike the matrix setters, so it is
        // done here once all three values are out.
        renderer->staged &= ~(unsigned int)KXGLSL_STAGED_FOG;
        return;
    }
    // Kept without testing locations; the setters do that when the staged fog is uploaded. The
    // colour is copied, so the caller's array may go away after the call.
    renderer->fogEnabled = (enabled != 0 ? 1 : 0);
    renderer->fogDensity = density;
    for (int i = 0; i < 4; ++i) {
        renderer->fogColor[i] = color[i];
    }
    renderer->staged |= KXGLSL_STAGED_FOG;
}

// The value from the record, staged or uploaded; 0 for a null renderer, which means no fog.
GLfloat KxGLSLGet3DRendererFogDensity(const KxGLSL3DRenderer *renderer)
{
    return renderer == nullptr ? 0.0f : renderer->fogDensity;
}

// Flashes, markers, points

KXRESULT KxGLSLSet3DRendererUniformFlashSize(KxGLSL3DRenderer *renderer, GLfloat size)
{
    return renderer == nullptr ? KXERR : UploadFloat(renderer->uniformDimensionPos, size);
}

// Flash size and marker dimension are the same uniform, dimension. No kind is both a flash and a
// marker, so the two setters do not get in each other's way.
KXRESULT KxGLSLSet3DRendererUniformMarkerDimension(KxGLSL3DRenderer *renderer, GLfloat dimension)
{
    return renderer == nullptr ? KXERR : UploadFloat(renderer->uniformDimensionPos, dimension);
}

KXRESULT KxGLSLSet3DRendererFlashRadius(KxGLSL3DRenderer *renderer, GLfloat radius1, GLfloat radius2)
{
    // Both radii have to be there before one is sent, so the pair is not left half updated.
    if (renderer == nullptr || renderer->uniformRadius1Pos < 0 || renderer->uniformRadius2Pos < 0) {
        return KXERR;
    }
    glUniform1f(renderer->uniformRadius1Pos, radius1);
    glUniform1f(renderer->uniformRadius2Pos, radius2);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformMarkerType(KxGLSL3DRenderer *renderer, int markerType)
{
    return renderer == nullptr ? KXERR : UploadInt(renderer->uniformMarkerTypePos, markerType);
}

KXRESULT KxGLSLSet3DRendererPointSizeMode(KxGLSL3DRenderer *renderer, int mode)
{
    if (renderer == nullptr || renderer->usePointSizeInPixelPos < 0 || renderer->usePointSizeIn3DPos < 0) {
        return KXERR;
    }
    // Two float switches of which one is 1 for the two known modes. Another mode sets both to 0.
    glUniform1f(renderer->usePointSizeInPixelPos, mode == KXGLSL_POINTSPRITE_SIZE_IN_PIXEL ? 1.0f : 0.0f);
    glUniform1f(renderer->usePointSizeIn3DPos, mode == KXGLSL_POINTSPRITE_SIZE_IN_3DSPACE ? 1.0f : 0.0f);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformPointSize(KxGLSL3DRenderer *renderer, GLfloat size)
{
    if (renderer == nullptr) {
        return KXERR;
    }
    renderer->drawing.pointSize = size;
    return UploadFloat(renderer->uniformPointSizePos, size);
}

// Shadow maps

KXRESULT KxGLSLSet3DRendererUniformShadowMapMode(KxGLSL3DRenderer *renderer, int idx, int mode)
{
    if (renderer == nullptr || !ValidShadowMapIndex(idx) || renderer->useShadowMapPos < 0) {
        return KXERR;
    }
    // The two switches exclude each other: USE gives 1 and 0, DEBUG gives 0 and 1, and another
    // mode gives 0 and 0, which turns the map off.
    renderer->useShadowMap[idx] = (mode == KXGLSL_SHADOWMAP_USE) ? 1.0f : 0.0f;
    renderer->useShadowTest[idx] = (mode == KXGLSL_SHADOWMAP_DEBUG) ? 1.0f : 0.0f;
    // The array goes out whole, since the known location is that of its first element.
    glUniform1fv(renderer->useShadowMapPos, KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE, renderer->useShadowMap);
    if (0 <= renderer->useShadowTestPos) {
        glUniform1fv(renderer->useShadowTestPos, KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE, renderer->useShadowTest);
    }
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformShadowMapTexture(KxGLSL3DRenderer *renderer, GLint textureUnit)
{
    if (renderer == nullptr || renderer->shadowMapTexturePos < 0) {
        return KXERR;
    }
    // One texture unit serves the maps together, so there is no index; the regions tell apart the
    // parts that belong to the single maps.
    renderer->shadowMapTexture = textureUnit;
    glUniform1i(renderer->shadowMapTexturePos, textureUnit);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformShadowMapRegion(KxGLSL3DRenderer *renderer, int idx, const GLfloat region[4])
{
    if (renderer == nullptr || !ValidShadowMapIndex(idx) || renderer->shadowMapRegionPos < 0) {
        return KXERR;
    }
    memcpy(renderer->shadowMapRegion + 4 * idx, region, sizeof(GLfloat) * 4);
    glUniform4fv(renderer->shadowMapRegionPos, KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE, renderer->shadowMapRegion);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformShadowMapTransformation(KxGLSL3DRenderer *renderer, int idx, const GLfloat m[16])
{
    if (renderer == nullptr || !ValidShadowMapIndex(idx) || renderer->shadowMapTransformPos < 0) {
        return KXERR;
    }
    // Map idx owns 16 floats in column order, so map 1 starts at element 16. The transform is
    // applied to view coordinates, so it has to be renewed when the camera moves.
    memcpy(renderer->shadowMapTransform + 16 * idx, m, sizeof(GLfloat) * 16);
    glUniformMatrix4fv(renderer->shadowMapTransformPos, KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE, GL_FALSE, renderer->shadowMapTransform);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformLightDistOffset(KxGLSL3DRenderer *renderer, int idx, GLfloat offset)
{
    if (renderer == nullptr || !ValidShadowMapIndex(idx) || renderer->lightDistOffsetPos < 0) {
        return KXERR;
    }
    renderer->lightDistOffset[idx] = offset;
    glUniform1fv(renderer->lightDistOffsetPos, KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE, renderer->lightDistOffset);
    return KXOK;
}

KXRESULT KxGLSLSet3DRendererUniformLightDistScaling(KxGLSL3DRenderer *renderer, int idx, GLfloat scale)
{
    if (renderer == nullptr || !ValidShadowMapIndex(idx) || renderer->lightDistScalePos < 0) {
        return KXERR;
    }
    // VolumeMayHoldBox divides by this scale, so it must not be zero; the starting value is 1.01.
    renderer->lightDistScale[idx] = scale;
    glUniform1fv(renderer->lightDistScalePos, KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE, renderer->lightDistScale);
    return KXOK;
}

// ---- Staged shadow maps and their volumes ----

namespace {

// The record holds the shadow maps already; its program takes them now when it is in use,
// else at its next use.
void StageShadowMaps(KxGLSL3DRenderer *renderer)
{
    // In use, the maps go out as a whole and the bit is cleared, as there is nothing left to send.
    // Otherwise several changes in a row raise the same bit and cost a single upload later.
    if (renderer->inUse != 0) {
        KxGLSLUpload3DRendererShadowMaps(renderer);
        renderer->staged &= ~(unsigned int)KXGLSL_STAGED_SHADOWMAP;
    } else {
        renderer->staged |= KXGLSL_STAGED_SHADOWMAP;
    }
}

// out = m · in, m in OpenGL column order.
void TransformColumnOrder(double out[4], const GLfloat m[16], const double in[4])
{
    // Row r takes the elements r, 4 + r, 8 + r and 12 + r. A translation thus sits in elements 12
    // to 14 and acts in proportion to in[3], which is 1 for the box corners.
    for (int r = 0; r < 4; ++r) {
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
    }
}

// Whether a fragment of a draw whose vertices lie in the box may lie in the volume of map idx
// as the shadow test finds it (perpixshading3d.vert, shadowmap.frag). A fragment's shadow
// coordinates interpolate its vertices' ones, which lie in the hull of the box corners' ones
// while every corner is ahead of the light (w > 0): the volume is missed when all corners lie
// beyond one of its faces. The margin covers the program's single-precision rounding.
bool VolumeMayHoldBox(const KxGLSL3DRenderer *renderer, int idx, const GLfloat modelView[16], const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    // The bounds come to 0 and about 1, that is, 0.001 and 0.999 each widened by the margin.
    // Widening can just turn a miss into a possible hit, which is the harmless direction.
    const double low = 0.001 - 1e-3, high = 0.999 + 1e-3;
    const GLfloat *toLight = renderer->shadowMapTransform + 16 * idx;
    int below[3] = {0, 0, 0}, above[3] = {0, 0, 0};
    for (int c = 0; c < 8; ++c) {
        // The three bits of c pick the corner: c = 5, binary 101, is the largest x, the smallest y
        // and the largest z.
        const double corner[4] = {(c & 1) ? boxMax[0] : boxMin[0], (c & 2) ? boxMax[1] : boxMin[1], (c & 4) ? boxMax[2] : boxMin[2], 1.0};
        double view[4], clip[4];
        TransformColumnOrder(view, modelView, corner);
        TransformColumnOrder(clip, toLight, view);
        // A corner at or behind the light breaks the hull argument, so the answer is the cautious
        // one. Written as a negation, the test also catches a w that is not a number. A map whose
        // transform was left at zero gives w = 0 and ends here too.
        if (!(0.0 < clip[3])) {
            return true;
        }
        double s[3];
        for (int a = 0; a < 3; ++a) {
            // From the clip range -1 to 1 to the range 0 to 1 of texture and depth: 0 becomes 0.5,
            // and 3 becomes 2, beyond the far bound.
            s[a] = (clip[a] / clip[3] + 1.0) / 2.0;
        }
        // The same scaling and offset as the shadow test applies to the depth. Being linear, it
        // keeps the hull argument valid.
        s[2] = s[2] / renderer->lightDistScale[idx] - renderer->lightDistOffset[idx];
        for (int a = 0; a < 3; ++a) {
            below[a] += (s[a] < low) ? 1 : 0;
            above[a] += (high < s[a]) ? 1 : 0;
        }
    }
    // The eight corners must be beyond the same face. If x runs from 1.25 to 2 at all corners,
    // above[0] is 8 and the box is missed; with four corners below 0 and four above 1 the box
    // spans the volume and counts as a hit.
    for (int a = 0; a < 3; ++a) {
        if (below[a] == 8 || above[a] == 8) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Unlike the direct setter, it does not ask whether the program has the uniform: the record keeps
// the mode, and the upload skips what is absent. KxGLSL3DRendererShadowMapsMayReach therefore sees
// the mode at once, before the next use.
void KxGLSLStage3DRendererShadowMapMode(KxGLSL3DRenderer *renderer, int idx, int mode)
{
    if (renderer == nullptr || !ValidShadowMapIndex(idx)) {
        return;
    }
    renderer->useShadowMap[idx] = (mode == KXGLSL_SHADOWMAP_USE) ? 1.0f : 0.0f;
    renderer->useShadowTest[idx] = (mode == KXGLSL_SHADOWMAP_DEBUG) ? 1.0f : 0.0f;
    StageShadowMaps(renderer);
}

// Sets everything about one map except its mode, in one upload at most. The texture unit is shared
// by the maps, so the last call decides it for them together. The arrays are copied before the
// function returns.
void KxGLSLStage3DRendererShadowMap(KxGLSL3DRenderer *renderer, int idx, GLint textureUnit, const GLfloat region[4], const GLfloat m[16], GLfloat distOffset,
                                    GLfloat distScale)
{
    if (renderer == nullptr || !ValidShadowMapIndex(idx)) {
        return;
    }
    renderer->shadowMapTexture = textureUnit;
    memcpy(renderer->shadowMapRegion + 4 * idx, region, sizeof(GLfloat) * 4);
    memcpy(renderer->shadowMapTransform + 16 * idx, m, sizeof(GLfloat) * 16);
    renderer->lightDistOffset[idx] = distOffset;
    renderer->lightDistScale[idx] = distScale;
    StageShadowMaps(renderer);
}

// Tells whether drawing the given box could need shadows: 1 when some map in use may hold part of
// it, 0 when each of them surely misses it or none is in use. The model-view matrix comes from the
// caller, so it need not be the one in the record. A 1 may be overcautious.
int KxGLSL3DRendererShadowMapsMayReach(const KxGLSL3DRenderer *renderer, const GLfloat modelView[16], const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    if (renderer == nullptr) {
        return 0;
    }
    for (int i = 0; i < KXGLSL_SHADOWMAP_MAX_NUM_TEXTURE; ++i) {
        // The exact comparison with 1.0f is sound because the code stores just 0 or 1 there. A map
        // in debug mode has 0 and does not count. Without a box nothing can be ruled out, so a map
        // in use is enough for a 1.
        if (renderer->useShadowMap[i] == 1.0f && (boxMin == nullptr || boxMax == nullptr || VolumeMayHoldBox(renderer, i, modelView, boxMin, boxMax))) {
            return 1;
        }
    }
    return 0;
}

// ---- Staged lighting ----

void KxGLSLUpload3DRendererLighting(KxGLSL3DRenderer *renderer)
{
    // One location stands for the three that UploadLights fills, as the shading kinds require them
    // together. For an unlit kind this also saves the packing.
    if (0 <= renderer->uniformLightPosPos) {
        UploadLights(renderer);
    }
    if (0 <= renderer->uniformAmbientColorPos) {
        glUniform3fv(renderer->uniformAmbientColorPos, 1, renderer->ambientColor);
    }
    if (0 <= renderer->uniformSpecularColorPos) {
        glUniform3fv(renderer->uniformSpecularColorPos, 1, renderer->specularColor);
    }
    UploadFloat(renderer->uniformSpecularExponentPos, renderer->specularExponent);
}

namespace {

// A stager runs the setter on a renderer in use; on another it keeps the value in the record
// and leaves the whole lighting for its next use.
template <class Keep, class Set>
void StageLighting(KxGLSL3DRenderer *renderer, Keep keep, Set set)
{
    if (renderer == nullptr) {
        return;
    }
    // The setter tests the locations itself, so on a renderer in use a value that the program
    // cannot take is not kept, whereas the staged way keeps it regardless.
    if (renderer->inUse != 0) {
        set();
        return;
    }
    // The record has to change before the bit matters, and one bit stands for all of the lighting:
    // several staged lights lead to a single upload.
    keep();
    renderer->staged |= KXGLSL_STAGED_LIGHTING;
}

}  // namespace

void KxGLSLStage3DRendererLightDirectionfv(KxGLSL3DRenderer *renderer, int idx, const GLfloat dir[3])
{
    // Tested here because the keeping branch writes to the light arrays without a test of its own.
    // An index out of range is ignored without a report.
    if (ValidLightIndex(idx)) {
        StageLighting(
            renderer,
            [=] {
                const double world[4] = {dir[0], dir[1], dir[2], 0.0};
                double view[4];
                // Uses the matrix in the record at this moment, which may itself be staged and not
                // yet uploaded. The model-view matrix must therefore be staged before the light
                // directions that depend on it.
                KxGLMultMatrixVectordv(view, renderer->modelView, world);
                KeepLightDirection(renderer, idx, view);
            },
            [=] { KxGLSLSet3DRendererUniformLightDirectionfv(renderer, idx, dir); });
    }
}

void KxGLSLStage3DRendererLightDirectionInCameraCoordinatefv(KxGLSL3DRenderer *renderer, int idx, const GLfloat dir[3])
{
    if (ValidLightIndex(idx)) {
        StageLighting(
            renderer,
            [=] {
                const double view[4] = {dir[0], dir[1], dir[2], 0.0};
                // No matrix is involved, so this one may be staged before or after the model-view
                // matrix.
                KeepLightDirection(renderer, idx, view);
            },
            [=] { KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(renderer, idx, dir); });
    }
}

void KxGLSLStage3DRendererLightColor(KxGLSL3DRenderer *renderer, int idx, const GLfloat color[3])
{
    if (ValidLightIndex(idx)) {
        // Both lambdas hold the pointer color and not its values. That is enough because one of
        // them runs before StageLighting returns, so the array need not outlive the call.
        StageLighting(
            renderer, [=] { memcpy(renderer->lightColor + 3 * idx, color, sizeof(GLfloat) * 3); },
            [=] { KxGLSLSet3DRendererLightColor(renderer, idx, color); });
    }
}

void KxGLSLStage3DRendererAmbientColor(KxGLSL3DRenderer *renderer, const GLfloat color[3])
{
    // There is no index to check, and StageLighting deals with a null renderer. The size of the
    // copy comes from the record's field, so color must have as many elements.
    StageLighting(
        renderer, [=] { memcpy(renderer->ambientColor, color, sizeof(renderer->ambientColor)); }, [=] { KxGLSLSet3DRendererAmbientColor(renderer, color); });
}

void KxGLSLStage3DRendererSpecularColor(KxGLSL3DRenderer *renderer, const GLfloat color[3])
{
    StageLighting(
        renderer, [=] { memcpy(renderer->specularColor, color, sizeof(renderer->specularColor)); }, [=] { KxGLSLSet3DRendererSpecularColor(renderer, color); });
}

void KxGLSLStage3DRendererSpecularExponent(KxGLSL3DRenderer *renderer, GLfloat exponent)
{
    // The exponent is captured by value. When staged, it goes out together with the lights and
    // colours, by way of KxGLSLUpload3DRendererLighting.
    StageLighting(
        renderer, [=] { renderer->specularExponent = exponent; }, [=] { KxGLSLSet3DRendererSpecularExponent(renderer, exponent); });
}
