// Depth offset: moves the normalised depth by zOffset.
uniform bool useZOffset;
uniform float zOffset;

vec4 KxApplyZOffset(vec4 clip)
{
    if (useZOffset) {
        clip.z += zOffset * clip.w;
    }
    return clip;
}
