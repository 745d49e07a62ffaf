#ifndef WZ_APP_WZGNDTOAIRTHREAT_H
#define WZ_APP_WZGNDTOAIRTHREAT_H

// A hostile ground object whose air defence reaches a line, as the threat search lists it.
struct WzGndToAirThreat {
    unsigned int gndKey = 0x7fffffff;  // its search key
    double range = 0.0;                // the larger of its SAM and anti-aircraft-gun ranges used for the test, m
};

#endif
