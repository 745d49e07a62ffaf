#ifndef KX_RENDER_WZENVIRONMENT_H
#define KX_RENDER_WZENVIRONMENT_H

// The lighting environment of a flight, by which the graphics context chooses its light
// colours; flight files write it as "DAY" or "NIGHT". A 32-bit value: a flight may store
// another number (which then chooses neither look), so every int is a valid value.
enum WZENVIRONMENT : int { WZDAY = 0, WZNIGHT = 1 };

#endif
