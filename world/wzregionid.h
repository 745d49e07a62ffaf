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

// What a point set of a field's scenery marks, by its id.
enum WZPSTID {
    WZ_PSTID_RUNWAY_CLEARING_PATH = 10,  // leads off a runway after landing; starts on the runway
    WZ_PSTID_TAKEOFF_TAXI_PATH = 11,     // from a taxiway or runway to take-off; its last leg is the take-off direction
    WZ_PSTID_VISUAL_APPROACH_PATH = 12   // a visual approach into an airport area; starts inside it
};

#endif
