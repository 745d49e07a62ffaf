#ifndef WZ_AIRSHOW_WZCONCORDEFLYBY_H
#define WZ_AIRSHOW_WZCONCORDEFLYBY_H

#include "base/kxdefs.h"

class WzDemoModeInfo;
class WzSimulation;
class WzWorld;

// The airliner fly-by: a demonstration of the supersonic airliner CONCORDE over a field with
// the named elements the kinds use (the HEATHROW sample field has them all), run as any
// demonstration (airshow/wzdemomode.h), its camera in airshow/wzdemomodecamera.h. No menu
// or run-loop entry starts it. Random draws come from WzRand in the order given, so a seeded
// generator repeats a scene. Main thread only.
//
// Kinds: 0 take-off, pass over BUCKINGHAM_SHOWCENTER, landing back at the airport; 1 two
// airliners landing on LHR_27R and LHR_27L; 2 two passes with nine HAWK_REDARROWS smoking
// over the show centre; 3 three airliners turning at LHR_27R_TURN or LHR_27L_TURN to land;
// 4 from a GATWICK runway to a landing at HEATHROW; 5 and 6 supersonic cruise at 16000 m and
// 12000 m (6 with jet airliners ahead); 7 a landing demonstration; 8 and 9 the rock-wing
// passes of the air show; 10 and 11 low over an ILS with four warbirds (11 with a LANCASTER).

// The scene of fly-by kind flyByType on the world's flight with its field placed: info made
// a fly-by (kinds 7 to 9: a landing demonstration or an air show) holding the kind, stage 0,
// the tower point, the reference ground object and the airliners in slots 1 to 3 (1 the
// lead), the escorts in -1 to -9. KXERR when the field lacks a start position, region or
// ground object the kind needs, or the catalogue lacks the airliner; the airplanes added
// before stay in the flight. Any other kind adds nothing: KXOK.
KXRESULT PrepareConcordeFlyby(WzWorld &world, WzDemoModeInfo &info, int flyByType);

// One step of the kind's script after the flight's step: autopilots handed over and the end
// scheduled as the airliners get along. 0 when the lead airliner is gone or inactive (the end
// is then scheduled 0.5 s ahead) or a region the script needs now is missing (it is tried
// again the next step); else 1.
int ConcordeFlyByOneStep(WzSimulation &sim, WzDemoModeInfo &info);

// True when a time of a demonstration's info (its end, its next view change) is set: 0
// leaves it unscheduled.
bool IsDemoTimeScheduled(double t);

#endif
