// The axes of the plane through a point perpendicular to the viewing direction towards it:
// u across and w up, from the heading and pitch of the normalised direction v.
void KxBillboardAxes(vec3 v, out vec3 u, out vec3 w)
{
    float p = asin(v.y);
    float h = -asin(v.x);
    u = vec3(cos(h), 0.0, -sin(h));
    w = vec3(-sin(p) * sin(h), cos(p), sin(p) * cos(h));
}
