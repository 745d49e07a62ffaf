/*
 * Copies, converts and lights pixel arrays that the caller allocates, with no state between calls.
 * Bytes can be turned into floats first and then lit in place, since the lighting reads each
 * pixel's own colour before it overwrites it. No pixel depends on a neighbour.
 */
#include "render/kxglbitmap.h"

#include <cmath>
#include <cstring>

void KxGLCopyBitmap(int width, int height, float *dst, const float *src)
{
    if (0 < width && 0 < height) {
        memcpy(dst, src, sizeof(float) * 4 * (size_t)width * (size_t)height);
    }
}

void KxGLCopyUCharBitmapToGLFloatBitmap(int width, int height, float *dst, const unsigned char *src)
{
    // The count is taken in long, and a zero size makes it 0, so nothing is written. Byte 51
    // becomes 0.2.
    const long n = (long)width * height * 4;
    for (long i = 0; i < n; ++i) {
        dst[i] = (float)src[i] / 255.0f;
    }
}

void KxGLApplySphereMap(int width, int height, float *bitmap, const float ambient[3], int nLight, const float lightEnabled[], const float lightDir[],
                        const float lightColor[], int specular, const float specularColor[], float specularExponent)
{
    for (int j = 0; j < height; ++j) {
        const float v = 2.0f * (float)j / (float)height - 1.0f;
        for (int i = 0; i < width; ++i) {
            const float u = 2.0f * (float)i / (float)width - 1.0f;
            float *pixel = bitmap + 4 * ((long)j * width + i);
            // Points on or beyond the rim are cleared before the square root is taken. With width
            // 4, column 0 has u = -1 and is cleared in every row.
            if (1.0f <= u * u + v * v) {
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0.0f;
                continue;
            }
            const float normal[3] = {u, v, sqrtf(1.0f - u * u - v * v)};
            float rgb[3] = {pixel[0] * ambient[0], pixel[1] * ambient[1], pixel[2] * ambient[2]};
            for (int k = 0; k < nLight; ++k) {
                if (lightEnabled[k] <= 0.5f) {
                    continue;
                }
                const float *L = lightDir + 4 * k;
                const float d = normal[0] * L[0] + normal[1] * L[1] + normal[2] * L[2];
                // A light behind the surface adds neither diffuse nor specular colour.
                if (d < 0.0f) {
                    continue;
                }
                for (int c = 0; c < 3; ++c) {
                    rgb[c] += lightColor[3 * k + c] * d;
                }
                if (specular != 0) {
                    // Half vector between the light and a viewer at (0, 0, 1). It is not of unit
                    // length, hence the division by hl: L = (0, 0, 1) gives h = (0, 0, 2), hl = 2
                    // and e = the normal's z.
                    const float h[3] = {L[0], L[1], L[2] + 1.0f};
                    const float hl = sqrtf(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
                    const float e = (normal[0] * h[0] + normal[1] * h[1] + normal[2] * h[2]) / hl;
                    if (0.0f < e) {
                        const float shine = (float)pow((double)e, (double)specularExponent);
                        for (int c = 0; c < 3; ++c) {
                            rgb[c] += specularColor[3 * k + c] * shine;
                        }
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                // Limited only after all lights are summed; alpha keeps its value inside the disc.
                pixel[c] = rgb[c] < 1.0f ? rgb[c] : 1.0f;
            }
        }
    }
}
