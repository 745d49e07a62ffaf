// Point size of the depth-only twin of a shading kind: left to the fixed state, as those
// kinds leave it.
void KxSetPointSize()
{
}
