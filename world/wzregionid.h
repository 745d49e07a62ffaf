#ifndef WZ_WORLD_WZREGIONID_H
#define WZ_WORLD_WZREGIONID_H

// What a rectangle region of a field's scenery marks, by its id.
enum WZRGNID {
    WZ_RGNID_RUNWAY = 1,
    WZ_RGNID_TAXIWAY = 2,
    WZ_RGNID_AIRPORT_AREA = 4,  // with the sub-class DEADLOCKFREEAP: a dead-lock-free airport
    WZ_RGNID_ENEMY_TANK_GENERATOR = 6,
    WZ_RGNID_FRIENDLY_TANK_GENERATOR = 7,
    WZ_RGNID_VIEWPOINT = 10
};

#endif
