#ifndef WZ_AIRSHOW_WZDEMOSETUP_H
#define WZ_AIRSHOW_WZDEMOSETUP_H

#include "base/kxdefs.h"

class WzDemoModeInfo;
class WzWorld;

// The scenes of the program's demonstrations, built on the world's flight with its field
// already placed (PlaceDemoField). Random draws come from WzRand in the order given, so a
// seeded generator repeats a scene. A failed set-up may leave a partly built flight, which
// the next PlaceDemoField throws away. Main thread only.

// The world's flight begun again on the named field at the origin: its own ground objects of
// every side, its own airplanes only with withAirplanes. KXERR when the field does not load.
KXRESULT PlaceDemoField(WzWorld &world, const char *fieldName, KXBOOL withAirplanes);

// Two against two (r = WzRand() % 100 <= 50) or three against one of the catalogue's
// fighters at NORTH10000_nn (IFF 0, the first is the player's) and SOUTH10000_nn from 03
// (IFF 1) under dogfight pilots. KXERR without fighters or when a start is missing.
KXRESULT BuildDogFightDemoScene(WzWorld &world);
// The player's airplane of the type on a landing pattern (runway at least 2300 m), stopping
// on the runway; two wingmen in formation for the fighting and aerobatic categories; a
// second airplane of the type 800 m behind that goes around. KXERR when the leader cannot be
// placed.
KXRESULT BuildLandingDemoScene(WzWorld &world, const char *airplaneType);
// The same approaching a carrier (the trailing airplane with up to 90 degrees of bank) and an
// E-2C_HAWKEYE circling 1000 m ahead of the carrier, 180 m above it; each left out when the
// catalogue lacks its type. KXERR when the leader cannot be placed.
KXRESULT BuildCarrierLandingDemoScene(WzWorld &world, const char *airplaneType);
// The air show of the team of airplaneType flying acroType, into info (made kind 2), with a
// view-change interval of 6 + (WzRand() % 400) / 100 s. What PrepareAcrobat answers.
KXRESULT BuildAirShowDemoScene(WzWorld &world, WzDemoModeInfo &info, const char *airplaneType, int acroType);

// One air show of the opening demonstrations: the team's airplane, its field, its acro type.
struct WzOpeningAirShow {
    const char *airplaneType;
    const char *fieldName;
    int acroType;
};
static const int wzNumOpeningAirShowTeam = 6;
// The show of team row (taken modulo the number of teams) with the figure chosen by the
// random low bits c: the entry c modulo the length of the team's list.
WzOpeningAirShow PickOpeningAirShow(unsigned int row, unsigned int c);

#endif
