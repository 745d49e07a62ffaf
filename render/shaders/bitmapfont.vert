// Bitmap-font text: each vertex of a glyph's triangle carries the text's anchor and an
// offset from it in pixels (up and to the right). With windowCoord the anchor is a window
// pixel, y from the top when viewportOrigin is 0, else from the bottom; otherwise it is a
// point in 3D whose offset is scaled by w, so that the glyphs keep their size in pixels.
uniform mat4 projection;
uniform mat4 modelView;
uniform float viewportWid;
uniform float viewportHei;
uniform bool windowCoord;
uniform int viewportOrigin;

attribute vec3 vertex;
attribute vec2 pixelOffset;
attribute vec2 texCoord;
attribute vec4 texCoordRange;

varying vec2 texCoordOut;
varying vec4 texCoordRangeOut;

void main()
{
    vec2 offset = vec2(2.0 * pixelOffset.x / viewportWid, 2.0 * pixelOffset.y / viewportHei);
    texCoordOut = texCoord;
    texCoordRangeOut = texCoordRange;
    if (windowCoord) {
        float x = -1.0 + 2.0 * vertex.x / viewportWid + offset.x;
        float y = 1.0 - 2.0 * vertex.y / viewportHei;
        if (viewportOrigin != 0) {
            y = -y;
        }
        y += offset.y;
        gl_Position = vec4(x, y, 0.0, 1.0);
    } else {
        vec4 clip = projection * modelView * vec4(vertex, 1.0);
        clip.xy += offset * clip.w;
        gl_Position = clip;
    }
}
