#ifndef WZ_WORLD_WZSIMINFO_H
#define WZ_WORLD_WZSIMINFO_H

#include "base/kxstring.h"

// Names of things of a flight that records keep without holding pointers to them.
class WzSimInfo {
public:
    // Kind of a home base; files write them as "AIRPORT" and "CARRIER".
    enum BASE_TYPE {
        BASE_AIRPORT = 0,  // a rectangle region of the field, named by its tag
        BASE_CARRIER = 1   // an aircraft carrier, named by its tag
    };

    // A base by kind and name. Copied by value with the object that has it.
    class AirBase {
    public:
        AirBase() = default;  // an airport with the empty name

        void CleanUp(void);  // an airport with the empty name
        void SetType(BASE_TYPE t) { type = t; }
        BASE_TYPE GetType(void) const { return type; }
        void SetName(const KxString &str) { name = str; }
        const KxString &GetName(void) const { return name; }  // empty for no base

    private:
        KxString name;  // tag of the region or the carrier
        BASE_TYPE type = BASE_AIRPORT;
    };
};

#endif
