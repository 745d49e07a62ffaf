#ifndef WZ_APP_WZCOMMANDPARAMETER_H
#define WZ_APP_WZCOMMANDPARAMETER_H

#include "app/wzmissionsetup.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// Everything the command line asks for: a start mode with its names and numbers, switches,
// directory and language overrides (applied at once while the line is read) and the script.
// A plain value, copied by the run loop.
class WzCommandParameter {
public:
    KXBOOL keyMenu = KXTRUE;
    KXBOOL autoExit = KXFALSE;
    int startMode = 0;  // 0 none, 1 server, 2 client, 3 free flight, 4 flight file, 5 endurance, 6 intercept, 100 replay, 200 demonstration
    WzInterceptMissionInfo interceptInfo;
    int enduranceNumWingman = 0;    // 0 to 2
    int enduranceWingmanLevel = 0;  // 1 to 5
    int enduranceUseMissile = 0;
    KXBOOL listAirplane = KXFALSE;
    KXBOOL listField = KXFALSE;
    KXBOOL listStartPos = KXFALSE;
    KXBOOL deleteFirstStart = KXFALSE;
    int netPort = -1;  // -1: none given
    KxString airplaneName;
    KxString fieldName;
    KxString startPosName;
    KxString userName{"Nameless"};
    KxString serverHostName;
    KXBOOL closeServerWhenLogOff = KXUNDECIDED;  // KXUNDECIDED: not given
    KXBOOL saveFlight = KXFALSE;
    KxWString flightFile;  // of -replayrecord, -flykrv and -saveflight: the last decides
    KxWString scriptFile;
    KXBOOL prepareRelease = KXFALSE;
    KXBOOL setDefaultConfig = KXFALSE;
    KXBOOL setDefaultNetConfig = KXFALSE;
    KXBOOL setDefaultKeyAssign = KXFALSE;
    KXBOOL setDefaultOption = KXFALSE;

    // The results of RecognizeCommandParameter.
    static constexpr int refused = 0;    // an argument that is unknown, lacks its arguments or has a bad number: said on the standard error
    static constexpr int taken = 1;      // every argument (from index 1) was taken
    static constexpr int helpShown = 2;  // -h or -help: the help text was printed, nothing else is done

    int RecognizeCommandParameter(int ac, char *av[]);
    static void ShowHelp(void);  // every option with its arguments, on the standard output
};

#endif
