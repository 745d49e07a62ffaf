#ifndef WZ_WORLD_WZEXISTENCETYPE_H
#define WZ_WORLD_WZEXISTENCETYPE_H

// Kind of a simulated object; written "AIR" and "GND". A reference that may name either
// kind uses WZEXISTENCE_NULL.
enum WZEXISTENCETYPE { WZEXISTENCE_NULL = -1, WZEXISTENCE_AIRPLANE = 0, WZEXISTENCE_GROUND = 1 };

#endif
