// Plain 2D drawing: positions through one transformation, a colour per vertex.
uniform mat4 transform;

attribute vec2 vertex;
attribute vec2 texCoordIn;
attribute vec4 colorIn;
attribute float pointSizeIn;

varying vec4 colorOut;
varying vec2 texCoordOut;

void main()
{
    gl_Position = transform * vec4(vertex, 0.0, 1.0);
    colorOut = colorIn;
    texCoordOut = texCoordIn;
    gl_PointSize = pointSizeIn;
}
