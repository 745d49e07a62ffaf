#ifndef WZ_SIM_WZFLIGHTFILE_H
#define WZ_SIM_WZFLIGHTFILE_H

#include "base/kxdefs.h"
#include "sim/wzsaveprecision.h"

class KxTextOutputStream;
class WzAirplane;
class WzFlightFileLineSource;
class WzGround;
class WzSimulation;

// The flight's own part of its flight file: the blocks that the flight-file reader hands to
// the flight's pools and its environment, and the writer of everything after the version
// line. The reader itself (the statements of the file, the objects it makes) is the
// world's (WzWorld::Load); the event block is the events' (WzFlightEvents).
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetFlightFile). It keeps no state of its own: it reads the blocks into and
// writes them from the flight's weapon and explosion pools, weather and clouds, and writes
// the flight's settings, field, events and objects. Main thread only.
//
// Files: wzflightfile.cpp (the blocks), wzflightfile_save.cpp (the writer).
class WzFlightFile {
public:
    explicit WzFlightFile(WzSimulation &sim);  // the flight file of sim
    WzFlightFile(const WzFlightFile &) = delete;
    WzFlightFile &operator=(const WzFlightFile &) = delete;

    // Blocks: each reads the lines after its block's first line up to and including its end
    // line, from a source that names the flight-file reader's keywords (a block without its
    // end line gives the next statement back).
    KXRESULT LoadWeaponRecord(WzFlightFileLineSource &in);     // the weapon holder's block; KXERR when it was refused
    KXRESULT LoadExplosionRecord(WzFlightFileLineSource &in);  // the explosion holder's block; its result
    KXRESULT LoadWeather(WzFlightFileLineSource &in);          // the weather's block; its result
    KXRESULT LoadCloud(WzFlightFileLineSource &in);            // the flat clouds' block; KXERR when a line was refused
    KXRESULT LoadSolidCloud(WzFlightFileLineSource &in);       // the solid clouds' block; KXERR when a line was refused

    // Writer
    // Everything of a flight file after its version line: settings, field, events, every
    // airplane and ground object with its record, then the weapon, explosion and weather
    // blocks. Numbers of records are written with the given decimals (airplane, ground and
    // weapon positions and angles); t is not used. Objects without a flight-file id get one
    // first. KXERR when a write failed.
    KXRESULT Save(KxTextOutputStream &out, int airPosPrec, int airAttPrec, int gndPosPrec, int gndAttPrec, int wpnPosPrec, int wpnAttPrec, const double &t);
    KXRESULT Save(KxTextOutputStream &out, const WzSavePrecision &prec, const double &t);  // the same with a named set of decimals

private:
    KXRESULT SaveAirplane(KxTextOutputStream &out, const WzAirplane &air, int posPrec, int attPrec) const;  // one AIRPLANE and its lines
    KXRESULT SaveAutoPilot(KxTextOutputStream &out, const WzAirplane &air) const;                           // its INTENTIO blocks in queue order
    KXRESULT SaveGround(KxTextOutputStream &out, const WzGround &gnd, int posPrec, int attPrec) const;      // one GROUNDOB and its lines

    WzSimulation &sim;  // the flight written and read into; the owner
};

#endif
