#ifndef KX_RENDER_KXGLBITMAP_H
#define KX_RENDER_KXGLBITMAP_H

// Float RGBA bitmaps: width × height pixels row after row, 4 floats per pixel (red, green,
// blue, alpha, nominally 0 to 1). No state, no OpenGL.

void KxGLCopyBitmap(int width, int height, float *dst, const float *src);                              // nothing unless both sizes are positive
void KxGLCopyUCharBitmapToGLFloatBitmap(int width, int height, float *dst, const unsigned char *src);  // b → b/255

// Lights the bitmap in place as the picture of a unit sphere seen from +z: pixel (i, j) has
// u = 2i/width − 1, v = 2j/height − 1; outside u² + v² < 1 it becomes transparent black,
// inside it is ambient·colour plus, for each light whose flag exceeds 0.5, the light's
// colour times N·L and (with the specular switch) the light's specular colour times
// (N·H)^exponent, red, green and blue limited to 1. Directions are 4 floats a light (x, y, z
// used), colours 3.
void KxGLApplySphereMap(int width, int height, float *bitmap, const float ambient[3], int nLight, const float lightEnabled[], const float lightDir[],
                        const float lightColor[], int specular, const float specularColor[], float specularExponent);

#endif
