#ifndef KX_RENDER_WZENVIRONMENT_H
#define KX_RENDER_WZENVIRONMENT_H

// The lighting environment of a flight, by which the graphics context chooses its light
// colours; flight files write it as "DAY" or "NIGHT".
enum WZENVIRONMENT { WZDAY = 0, WZNIGHT = 1 };

#endif
