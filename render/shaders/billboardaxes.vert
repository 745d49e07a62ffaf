// The axes of the plane through a point perpendicular to the viewing direction towards it:
// u across and w up, from the heading h = -asin(v.x) and pitch p = asin(v.y) of the
// normalised direction v. Both angles lie within a quarter turn, so their sines are -v.x
// and v.y and their cosines the non-negative roots that complete them; this spares the
// vertex two arcsines, two sines and two cosines.
void KxBillboardAxes(vec3 v, out vec3 u, out vec3 w)
{
    float sinH = -v.x, cosH = sqrt(max(1.0 - v.x * v.x, 0.0));
    float sinP = v.y, cosP = sqrt(max(1.0 - v.y * v.y, 0.0));
    u = vec3(cosH, 0.0, -sinH);
    w = vec3(-sinP * sinH, cosP, sinP * cosH);
}
