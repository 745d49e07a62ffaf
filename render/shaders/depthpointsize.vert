// Point size of the depth-only twin of the vari-colour kind: its uniform size, as that kind
// gives it.
uniform float pointSizeIn;

void KxSetPointSize()
{
    gl_PointSize = pointSizeIn;
}
