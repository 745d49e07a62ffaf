#ifndef WZ_SIM_WZSIMULATIONEVENT_H
#define WZ_SIM_WZSIMULATIONEVENT_H

#include "app/wzflightfilelinesource.h"
#include "app/wzsimulationlookup.h"
#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec3.h"
#include "render/wzenvironment.h"
#include "weapon/wzweather.h"

// Kinds of timed event; the flight file names each by the keyword of its header line.
enum WZSIMEVENTTYPE {
    WZSIMEVENT_NONE = 0,    // a deleted event: never played, never written
    WZSIMEVENT_TXTEVT = 1,  // shows str as a timed message
    WZSIMEVENT_PLRAIR = 2,  // objKey becomes the user's object
    WZSIMEVENT_AIRCMD = 3,  // str is sent to the airplane objKey
    WZSIMEVENT_WPNCFG = 4,  // the airplane objKey is loaded with weaponCfg
    WZSIMEVENT_ENVCHG = 5,  // day or night (env)
    WZSIMEVENT_VISCHG = 6,  // the fog visibility starts changing to visibility
    WZSIMEVENT_WNDCHG = 7,  // the wind starts changing to wind
    WZSIMEVENT_CLDCHG = 8,  // the cloud layers become cldLyr
    WZSIMEVENT_GNDCMD = 9   // a command line of the ground object objKey: recorded and kept, not played
};

// One timed event of a flight. While a flight file is read, objKey holds the object's
// flight-file id; WzSimulationEventStore::MatchAirGndKrvId turns it into the object's search
// key. The object key, the environment and the visibility are separate fields: a body line
// meant for one kind never changes the value of another.
class WzSimulationEvent {
public:
    enum : int { FLAG_ADDED_IN_THIS_RUN = 0x8000 };  // bit of eventFlag: recorded during the current run

    WzSimulationEvent();  // Initialize

    void Initialize(void);  // time 0, kind 0, flags 0, key 0, day, visibility 20000 m, no wind, empty texts and lists

    // One event of the flight file's event block. Save writes nothing for kind 0, for an
    // unknown kind, and for an event whose object the lookup does not find; line ends inside
    // a text are written as blanks, so a text can never end the event or start a line of its
    // own. KXERR when a write failed.
    KXRESULT Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const;
    KXBOOL IsWritten(const WzSimulationLookup &sim) const;  // KXTRUE when Save writes the event's lines
    // The body lines after the header, up to "ENDEVT". KXERR when a line was damaged (each
    // named in a message) or the input ended first; what was read is kept either way. A
    // line of the enclosing flight file ends the event, with a message, and is given back.
    KXRESULT Load(WzFlightFileLineSource &in);

    static const char *TypeToKeyword(int kind);  // "TXTEVT" ... "GNDCMD"; null for 0 and unknown kinds
    static int KeywordToType(const char *word);  // the kind of a header keyword ("CLDCHD" too); 0 for any other word

    double eventTime;                     // s of simulated time
    int eventType;                        // WZSIMEVENTTYPE
    int eventFlag;                        // written and read as it is; bit 15 see above
    KxString str;                         // TXTEVT text, AIRCMD or GNDCMD command line
    KxArray<int> weaponCfg;               // WPNCFG: (weapon kind, value) pairs
    KxArray<WzWeatherCloudLayer> cldLyr;  // CLDCHG: the new layers
    unsigned int objKey;                  // PLRAIR, AIRCMD, WPNCFG, GNDCMD: search key (flight-file id while loading)
    WZENVIRONMENT env;                    // ENVCHG
    double visibility;                    // VISCHG, m
    KxVec3 wind;                          // WNDCHG, m/s

private:
    KXRESULT SaveBody(KxTextOutputStream &out, int objectId) const;
    KXBOOL ReadBodyLine(const KxString &line, WzFlightFileLineSource &in);  // KXFALSE for a damaged line (message given)
};

// The timed events of one flight, in file order until SortEventByTime and in time order
// after it; events added during a run come at the end and wait for the next sort. Events
// are never removed while the flight exists: deleting one sets its kind to 0.
// Main thread only.
class WzSimulationEventStore {
public:
    WzSimulationEventStore();  // empty

    // Adding and deleting
    KXRESULT AddEvent(const double &t, const WzSimulationEvent &e);  // appends a copy at time t, marked as added in this run; e may be one of the list's
    void DeleteFutureEventForResume(const double &t);                // PLRAIR events at t or later become kind 0
    void DeleteEventByTypeAll(int kind);                             // every event of that kind becomes kind 0
    void CleanUp(void);                                              // no events, pointer 0

    // Playing order
    void Rewind(void);                                         // nextEventPtr = 0
    void SeekNextEventPointereToCurrentTime(const double &t);  // first event not earlier than t; the count when none
    void SortEventByTime(void);                                // clears the marks, sorts by time (not stable), pointer 0
    void MatchAirGndKrvId(const WzSimulationLookup &sim);      // flight-file ids become search keys; unmatched events become kind 0

    // Reading the list
    long GetNumEvent(void) const { return eventList.GetN(); }
    const WzSimulationEvent &GetEvent(long index) const { return eventList[index]; }  // index checked by the caller
    WzSimulationEvent &GetEvent(long index) { return eventList[index]; }              // index checked by the caller
    int GetNextEventPointer(void) const { return nextEventPtr; }
    void SetNextEventPointer(int index) { nextEventPtr = index; }  // the play step's progress

    // The flight file's event block. Save writes nothing at all when no event would write
    // its lines (an empty list, deleted events, events of objects that are gone). Load
    // reads the lines after "EVTBLOCK" up to "EDEVTBLK" and appends each event in file
    // order. KXERR when a line was damaged or the input ended before "EDEVTBLK" (messages
    // name the file and line); the events read stay. A line of the enclosing flight file
    // ends the block with a message and is given back, and the result is KXOK.
    KXRESULT Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const;
    KXRESULT Load(WzFlightFileLineSource &in);

private:
    int nextEventPtr;                      // first event the play step has not passed
    KxArray<WzSimulationEvent> eventList;  // in file or time order, added events at the end
};

#endif
