# The shader sources of the renderers: each entry names the array the build makes and the
# files under render/shaders/ joined, in order, after the shared constants. Included by
# render/CMakeLists.txt and by render/embedshaders.cmake.
set(KX_SHADERS
  "KXGLSL_variColor3DDrawingVertexShader transform.vert fog.vert zoffset.vert billboardaxes.vert texcoord.vert varicolor3d.vert"
  "KXGLSL_variColor3DDrawingFragmentShader fog.frag texture.frag varicolor3d.frag"
  "KXGLSL_variColorPerVtxShading3DDrawingVertexShader transform.vert fog.vert zoffset.vert billboardaxes.vert texcoord.vert lighting.glsl pervtxshading3d.vert"
  "KXGLSL_variColorPerVtxShading3DDrawingFragmentShader fog.frag texture.frag varicolor3d.frag"
  "KXGLSL_variColorPerPixShading3DDrawingVertexShader transform.vert fog.vert zoffset.vert billboardaxes.vert texcoord.vert perpixshading3d.vert"
  "KXGLSL_variColorPerPixShading3DDrawingFragmentShader fog.frag texture.frag lighting.glsl perpixshading3d.frag"
  "KXGLSL_variColorBillBoard3DDrawingVertexShader transform.vert fog.vert zoffset.vert billboardaxes.vert billboard3d.vert"
  "KXGLSL_variColorBillBoard3DDrawingFragmentShader fog.frag billboard3d.frag"
  "KXGLSL_flash3DDrawingVertexShader transform.vert fog.vert zoffset.vert flash3d.vert"
  "KXGLSL_flash3DDrawingFragmentShader fog.frag flash.frag flash3d.frag"
  "KXGLSL_flashByPointSprite3DDrawingVertexShader transform.vert fog.vert zoffset.vert pointsize.vert flashsprite3d.vert"
  "KXGLSL_flashByPointSprite3DDrawingFragmentShader fog.frag flash.frag flashsprite3d.frag"
  "KXGLSL_variColorMarker3DDrawingVertexShader transform.vert fog.vert zoffset.vert marker3d.vert"
  "KXGLSL_variColorMarker3DDrawingFragmentShader fog.frag marker.frag marker3d.frag"
  "KXGLSL_variColorMarkerByPointSprite3DDrawingVertexShader transform.vert fog.vert zoffset.vert markersprite3d.vert"
  "KXGLSL_variColorMarkerByPointSprite3DDrawingFragmentShader fog.frag marker.frag markersprite3d.frag"
  "KXGLSL_variColorPointSprite3DDrawingVertexShader transform.vert fog.vert zoffset.vert pointsize.vert pointsprite3d.vert"
  "KXGLSL_variColorPointSprite3DDrawingFragmentShader fog.frag pointsprite3d.frag"
  "KXGLSL_plain2DDrawingVertexShaderSrc plain2d.vert"
  "KXGLSL_plain2DDrawingFragmentShaderSrc plain2d.frag"
  "KXGLSL_bmpRendererVertexShaderSrc bitmap.vert"
  "KXGLSL_bmpRendererFragmentShaderSrc bitmap.frag"
  "KXGLSL_bitmapFontVertexShader bitmapfont.vert"
  "KXGLSL_bitmapFontFragmentShader bitmapfont.frag")
