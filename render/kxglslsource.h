/*
 * Declares pairs of symbols, an array of text lines and its line count, through which rendering
 * code can hand GLSL programs to OpenGL. The two halves of a pair belong together: the array is
 * declared without a size, so sizeof cannot be taken here and the count is what bounds a walk
 * through it. The form suits glShaderSource, which takes a count and an array of strings and needs
 * no lengths when the strings are zero-terminated. Nothing is defined here, so including the
 * header in several places adds no copy of the text.
 */
#ifndef KX_RENDER_KXGLSLSOURCE_H
#define KX_RENDER_KXGLSLSOURCE_H

// The sources of the shader programs, made at build time from render/shaders/ (see
// render/shaders/shaders.cmake): each an array of lines, every line a zero-terminated
// string that ends with a newline, and the number of lines in <name>_nLine. The first 47
// lines of every source are the shared constants of render/kxglslconst.h, an empty line and
// the precision words LOWP, MIDP and HIGHP (empty outside OpenGL ES).

extern const char *const KXGLSL_variColor3DDrawingVertexShader[];
// A const at namespace scope has internal linkage in C++ unless it is declared extern. The extern
// is what lets other sources link to the count; the same holds for the arrays, whose pointers are
// const as well.
extern const int KXGLSL_variColor3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_variColor3DDrawingFragmentShader[];
extern const int KXGLSL_variColor3DDrawingFragmentShader_nLine;
// No vertex source with the matching name is declared, so a program using this fragment source has
// to be linked with a vertex source of another name, whose outputs must agree with the inputs read
// here.
extern const char *const KXGLSL_variColorUntextured3DDrawingFragmentShader[];
extern const int KXGLSL_variColorUntextured3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_variColorPerVtxShading3DDrawingVertexShader[];
extern const int KXGLSL_variColorPerVtxShading3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_variColorPerVtxShading3DDrawingFragmentShader[];
extern const int KXGLSL_variColorPerVtxShading3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_variColorPerPixShading3DDrawingVertexShader[];
extern const int KXGLSL_variColorPerPixShading3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_variColorPerPixShading3DDrawingFragmentShader[];
extern const int KXGLSL_variColorPerPixShading3DDrawingFragmentShader_nLine;
// This fragment source and the next two also come without a vertex source of their own name. A
// change to the outputs of a vertex source has to be checked against every fragment source linked
// with it.
extern const char *const KXGLSL_variColorPerPixShadingUntextured3DDrawingFragmentShader[];
extern const int KXGLSL_variColorPerPixShadingUntextured3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_variColorPerPixShadingUntexturedUnshadowed3DDrawingFragmentShader[];
extern const int KXGLSL_variColorPerPixShadingUntexturedUnshadowed3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_variColorPerPixShadingUnshadowed3DDrawingFragmentShader[];
extern const int KXGLSL_variColorPerPixShadingUnshadowed3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_depthOnly3DDrawingVertexShader[];
extern const int KXGLSL_depthOnly3DDrawingVertexShader_nLine;
// Here it is the vertex source that has no fragment source of the same name.
extern const char *const KXGLSL_depthOnlyShading3DDrawingVertexShader[];
extern const int KXGLSL_depthOnlyShading3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_depthOnly3DDrawingFragmentShader[];
extern const int KXGLSL_depthOnly3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_variColorBillBoard3DDrawingVertexShader[];
extern const int KXGLSL_variColorBillBoard3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_variColorBillBoard3DDrawingFragmentShader[];
extern const int KXGLSL_variColorBillBoard3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_flash3DDrawingVertexShader[];
extern const int KXGLSL_flash3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_flash3DDrawingFragmentShader[];
extern const int KXGLSL_flash3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_flashByPointSprite3DDrawingVertexShader[];
extern const int KXGLSL_flashByPointSprite3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_flashByPointSprite3DDrawingFragmentShader[];
extern const int KXGLSL_flashByPointSprite3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_variColorMarker3DDrawingVertexShader[];
extern const int KXGLSL_variColorMarker3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_variColorMarker3DDrawingFragmentShader[];
extern const int KXGLSL_variColorMarker3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_variColorMarkerByPointSprite3DDrawingVertexShader[];
extern const int KXGLSL_variColorMarkerByPointSprite3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_variColorMarkerByPointSprite3DDrawingFragmentShader[];
extern const int KXGLSL_variColorMarkerByPointSprite3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_variColorPointSprite3DDrawingVertexShader[];
extern const int KXGLSL_variColorPointSprite3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_variColorPointSprite3DDrawingFragmentShader[];
extern const int KXGLSL_variColorPointSprite3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_particleSprite3DDrawingVertexShader[];
extern const int KXGLSL_particleSprite3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_particleSprite3DDrawingFragmentShader[];
extern const int KXGLSL_particleSprite3DDrawingFragmentShader_nLine;
extern const char *const KXGLSL_sprite3DDrawingVertexShader[];
extern const int KXGLSL_sprite3DDrawingVertexShader_nLine;
extern const char *const KXGLSL_sprite3DDrawingFragmentShader[];
extern const int KXGLSL_sprite3DDrawingFragmentShader_nLine;
// From here to the bmpRenderer pair the names end in ShaderSrc, while the others end in Shader.
// The suffix is part of the symbol, so a definition without it fails at link time.
extern const char *const KXGLSL_plain2DDrawingVertexShaderSrc[];
extern const int KXGLSL_plain2DDrawingVertexShaderSrc_nLine;
extern const char *const KXGLSL_plain2DDrawingFragmentShaderSrc[];
extern const int KXGLSL_plain2DDrawingFragmentShaderSrc_nLine;
extern const char *const KXGLSL_bmpRendererVertexShaderSrc[];
extern const int KXGLSL_bmpRendererVertexShaderSrc_nLine;
extern const char *const KXGLSL_bmpRendererFragmentShaderSrc[];
extern const int KXGLSL_bmpRendererFragmentShaderSrc_nLine;
extern const char *const KXGLSL_bitmapFontVertexShader[];
extern const int KXGLSL_bitmapFontVertexShader_nLine;
extern const char *const KXGLSL_bitmapFontFragmentShader[];
extern const int KXGLSL_bitmapFontFragmentShader_nLine;

#endif
