// The sample missions of mission/, flown at AOMORI and listed by File > Open Mission under
// their titles:
//   patrol.krv  "Patrol": the player's F-18E_SUPERHORNET on MISAWA's runway 10 meets two
//               MIG-29_FULCRUMs circling 45 km north, out of the reach of MISAWA's SAM site
//               (18 km), until an enemy comes within 20 km; shoot both down, survive and land
//               back at MISAWA. Wind, haze and an overcast layer; a radio call after 20 s.
//   strike.krv  "Strike": the player's AV-8B_HARRIER2 on runway 10 destroys two of the three
//               enemy tanks in the tank area west of the base, at night.
// The files use only the statements that the simulator's own writer writes, so a mission
// saved by the program reads like the shipped one.
#include <string>

#include "base/kxvec3.h"
#include "tools/datagen/dgmodule.h"
#include "tools/datagen/dgtext.h"

namespace {

typedef KxDatagenText T;

// The version, title and field lines every mission begins with.
void AddHead(T &t, const char *title)
{
    t.Line("KRVVERSI", "20180930");
    t.Line("SIMTITLE", std::string("\"") + title + "\"");
    t.Line("FIELDNAM", "AOMORI 0 0 0 0 0 0 TRUE");
    t.Line("INITPLYR", "AIR 1");
    t.Line("CANCONTI", "TRUE");
}

// The player's airplane at a start position of AOMORI, on the friendly side.
void AddPlayer(T &t, const char *type, const char *start, const char *tag)
{
    t.Line("AIRPLANE", std::string(type) + " TRUE");
    t.Line("STARTPOS", std::string("NA ") + start);
    t.Line("IDENTIFY", "0");
    t.Line("IDANDTAG", std::string("1 \"") + tag + "\"");
    t.Line("HOMEBASE", "AIRPORT MISAWA");
}

// An enemy fighter in level flight at pos, heading south, circling there until an enemy
// airplane comes within holdRange, then looking for a fight.
void AddBandit(T &t, int id, const KxVec3 &pos, double holdRange)
{
    t.Line("AIRPLANE", "MIG-29_FULCRUM FALSE");
    t.Line("IDENTIFY", "3");
    t.Line("IDANDTAG", std::to_string(id) + " \"Bandit" + std::to_string(id - 1) + "\"");
    t.Line("INTENTIO");
    t.Line("DOGFIGHT", "G7.00 B60.00 S" + KxDatagenNumber(holdRange, 2, "m"));
    t.Line("ENDINTEN");
    t.Line("AIRPCMND", "POSITION " + KxDatagenPoint(pos));
    t.Line("AIRPCMND", "ATTITUDE 180deg 0deg 0deg");
    t.Line("AIRPCMND", "CTLLDGEA FALSE");
    t.Line("AIRPCMND", "CTLTHROT 0.8");
    t.Line("AIRPCMND", "INITSPED 200m/s");
    t.Line("AIRPCMND", "INITFUEL 75%");
}

// An enemy tank at (x, z) on the ground, facing east, marked as a primary target.
void AddTank(T &t, int id, double x, double z)
{
    t.Line("GROUNDOB", "TANK_MBT FALSE");
    t.Line("IDENTIFY", "3");
    t.Line("IDANDTAG", std::to_string(id) + " \"Tank" + std::to_string(id - 1) + "\"");
    t.Line("GNDPOSIT", KxDatagenNumber(x, 0, "m") + " 0m " + KxDatagenNumber(z, 0, "m"));
    t.Line("GNDATTIT", "-90deg 0deg 0deg");
    t.Line("PRTARGET");
    t.Line("GNDFLAGS", "0");
}

std::string Patrol(void)
{
    T t;
    AddHead(t, "Patrol");
    t.Line("MSSNGOAL", "TEXT \"Two MiG-29s hold 45 kilometres north of Misawa. Shoot both down and land back at Misawa.\"");
    t.Line("MSSNGOAL", "DESTROYALLAIR");
    t.Line("MSSNGOAL", "SURVIVE");
    t.Line("MSSNGOAL", "LAND RGN MISAWA");
    t.Line("ENVIRONM", "DAY");
    AddPlayer(t, "F-18E_SUPERHORNET", "MISAWA_RW10", "Eagle1");
    // MISAWA's SAM site reaches 18 km and the field's airliner flies no farther north than
    // 15 km: the bandits' circles (about 4 km across either way) keep them clear of both, so
    // they wait for the player.
    AddBandit(t, 2, KxVec3(-2000.0, 3000.0, 45000.0), 20000.0);
    AddBandit(t, 3, KxVec3(2000.0, 3000.0, 46000.0), 20000.0);
    t.Line("EVTBLOCK");
    t.Line("TXTEVT", "20.000000 0");
    t.Line("TXT", "Misawa Tower: bandits north, 45 kilometres, angels 10.");
    t.Line("ENDEVT");
    t.Line("EDEVTBLK");
    t.Line("WEATHERX");
    t.Line("CONSTWIND", "5m/s 0m/s 0m/s");
    t.Line("VISIBILIT", "30000m");
    t.Line("CLOUDLAYER", "OVC 1500m 1800m");
    t.Line("ENDWEATHER");
    return t.Text();
}

std::string Strike(void)
{
    T t;
    AddHead(t, "Strike");
    t.Line("MSSNGOAL", "TEXT \"Enemy armour has crossed to the western plain. Destroy two of the three tanks.\"");
    t.Line("MSSNGOAL", "DESTROYPRMGND 2");
    t.Line("ENVIRONM", "NIGHT");
    AddPlayer(t, "AV-8B_HARRIER2", "RW10", "Hawk1");
    AddTank(t, 2, -13500.0, -600.0);
    AddTank(t, 3, -13400.0, -450.0);
    AddTank(t, 4, -13600.0, -300.0);
    return t.Text();
}

KXRESULT WriteMissions(KxDatagenFiles &files)
{
    const bool ok = files.AddText("mission/patrol.krv", Patrol()) == KXOK && files.AddText("mission/strike.krv", Strike()) == KXOK;
    return ok ? KXOK : KXERR;
}

}  // namespace

KX_DATAGEN_MODULE(missions, WriteMissions)
