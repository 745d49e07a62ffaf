#ifndef WZ_APP_WZNETCONFIG_H
#define WZ_APP_WZNETCONFIG_H

#include "base/kxdefs.h"
#include "base/kxstring.h"

// The settings of network play, kept in the text file "network.cfg" of the configuration
// directory: what a server or client starts with and what a server allows and imposes.
// Load changes only the members its lines name. Flags may hold KXUNDECIDED after a flag word
// the reader did not know; Save writes that as "UNKNOWNBOOL".
class WzNetConfig {
public:
    KXBOOL useMissile;                        // USEMISSILE
    KXBOOL serverWait;                        // SERVERWAIT
    KxString defHost;                         // DEFAULTHST
    KxString defUser;                         // DEFAULTUSR
    KXBOOL recordWhenClientMode;              // RECORDCLNT
    KXBOOL recordWhenServerMode;              // RECORDSRVR
    KxString defField;                        // DEFLTFIELD
    KxString defStartPosServer;               // DFSTPOSSVR
    int defIFFWhenServer;                     // DEFIFFSRVR, 0 to 3
    int defIFFWhenClient;                     // DEFIFFCLNT, 0 to 3
    KxString defStartPosClient;               // DFSTPOSCLI
    KXBOOL groundFire;                        // GROUNDFIRE
    int portNumber;                           // PORTNUMBER
    KXBOOL freeMemoryWhenPossibleClientMode;  // FREECLIENT
    KXBOOL freeMemoryWhenPossibleServerMode;  // FREESERVER
    int sendBlackOutSetting;                  // SENDBLKOUT: 0 not controlled, 1 enabled, 2 disabled, 3 as on the server
    int sendLandAnywhereSetting;              // SENDLDAWHR
    int sendMidAirCollisionSetting;           // SENDMIDAIR
    KXBOOL disableRadarGunSight;              // NOGUNSIGHT
    KXBOOL sameVersionOnly;                   // SAMEVERSIN
    int serverResetTime;                      // SVRRESETTM, minutes; 0 never
    int endSvrAfterResetNTimes;               // ENTSVRAFTR; 0 never
    KXBOOL useUnguidedWeapon;                 // USEUGWEAPN
    KXBOOL disableChat;                       // DISABLCHAT
    int controlShowUserName;                  // SHWUSRNAME: 1 always, 2 never, above: metres
    KXBOOL sendRadarAltitude;                 // SENDRDRALT
    KXBOOL disableThirdAirplaneView;          // NOEXTAIRVW
    KXBOOL notifyJoinLeave;                   // NOTIFYJOIN
    KXBOOL sendWelcomeMessage;                // WELCOMEMSG
    KXBOOL saveChatLog;                       // SAVCHATLOG
    int logOnTimeOut;                         // LOGONTMOUT, s; 0 none
    int multiConnLimit;                       // MLTCONNLMT; 0 as many as available

    WzNetConfig();  // the defaults
    void SetDefault(void);

    KXRESULT Load(const wchar_t *fn);        // the lines present change their members; KXERR (defaults) when it does not open
    KXRESULT Save(const wchar_t *fn) const;  // KXERR when the file cannot be written
};

#endif
