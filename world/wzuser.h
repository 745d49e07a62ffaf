#ifndef WZ_WORLD_WZUSER_H
#define WZ_WORLD_WZUSER_H

class WzAirplane;
class WzGround;

// Someone who takes part in a flight.
class WzPersona {
public:
    WzPersona() = default;
    void Initialize(void) {}  // nothing to reset
};

// A user who boards at most one object of the flight: an airplane or a ground object. The
// user does not own it; the simulation owns the objects and keeps its user through a WzUser
// pointer. Main thread only.
class WzUser : public WzPersona {
public:
    WzUser() = default;     // boarding nothing
    void Initialize(void);  // boarding nothing

    void BoardAircraft(WzAirplane *air);  // the airplane becomes the boarded object, the ground object is cleared; null boards nothing
    // The ground object becomes the boarded object and the airplane is cleared; its property
    // chooses the user's first weapon. Null boards nothing.
    void BoardGround(WzGround *gnd);
    WzAirplane *GetAircraft(void) const { return air; }  // the boarded airplane, or null
    WzGround *GetGround(void) const { return gnd; }      // the boarded ground object, or null

private:
    WzAirplane *air = nullptr;  // not owned
    WzGround *gnd = nullptr;    // not owned
};

// The user at this computer.
class WzLocalUser : public WzUser {};

// A user at another computer.
class WzRemoteUser : public WzUser {};

#endif
