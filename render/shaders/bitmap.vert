// Pictures: a quad at a point with offsets in pixels. Placement by transformationType:
// 1 window pixels (y from the top when viewportOrigin is 0, else from the bottom), 0 a
// point and an offset in view coordinates, 2 a point in 3D with an offset in pixels.
uniform mat4 projection;
uniform mat4 modelView;
uniform float viewportWid;
uniform float viewportHei;
uniform int transformationType;
uniform int viewportOrigin;

attribute vec4 vertex;
attribute vec2 offset;
attribute vec2 texCoord;

varying vec2 texCoordOut;

void main()
{
    texCoordOut = texCoord;
    if (transformationType == 1) {
        float x = -1.0 + 2.0 * vertex.x / viewportWid + 2.0 * offset.x / viewportWid;
        float y = 1.0 - 2.0 * vertex.y / viewportHei;
        if (viewportOrigin != 0) {
            y = -y;
        }
        y += 2.0 * offset.y / viewportHei;
        gl_Position = vec4(x, y, 0.0, 1.0);
    } else if (transformationType == 0) {
        gl_Position = projection * (modelView * vertex + vec4(offset, 0.0, 0.0));
    } else {
        vec4 clip = projection * (modelView * vertex);
        clip.xy += 2.0 * offset / vec2(viewportWid, viewportHei) * clip.w;
        gl_Position = clip;
    }
}
