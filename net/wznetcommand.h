#ifndef WZ_NET_WZNETCOMMAND_H
#define WZ_NET_WZNETCOMMAND_H

#include <cstdint>

#include "base/kxdefs.h"

// The frame that carries one command between server and client, and the command codes.
// A frame is a little-endian 32-bit payload length n followed by n payload bytes; the
// payload begins with the 32-bit command code. n is 4 (the code alone) to 8188, so a frame
// takes at most 8192 bytes; any other length word is a corrupt stream.
enum {
    WZNET_FRAME_LIMIT = 8192,                     // bytes of the largest frame, length word included
    WZNET_LENGTH_WORD = 4,                        // bytes of the length word
    WZNET_PAYLOAD_MINIMUM = 4,                    // the command code alone
    WZNET_PAYLOAD_LIMIT = WZNET_FRAME_LIMIT - 4,  // 8188
    WZNET_STATE_KEY_OFFSET = 8,                   // payload offset of the object's key in a state command
    WZNET_COMMAND_LIMIT = 80                      // codes 1 .. 80 exist; every other code is refused
};

enum WZNETCMD {
    WZNETCMD_LOGON = 1,
    WZNETCMD_ERROR = 3,
    WZNETCMD_LOADFIELD = 4,
    WZNETCMD_ADDOBJECT = 5,
    WZNETCMD_READBACK = 6,
    WZNETCMD_SMOKECOLOR = 7,
    WZNETCMD_JOINREQUEST = 8,
    WZNETCMD_JOINAPPROVAL = 9,
    WZNETCMD_REJECTJOIN = 10,
    WZNETCMD_AIRPLANESTATE = 11,
    WZNETCMD_UNJOIN = 12,
    WZNETCMD_REMOVEAIRPLANE = 13,
    WZNETCMD_REQUESTTESTAIRPLANE = 14,
    WZNETCMD_KILLSERVER = 15,
    WZNETCMD_PREPARESIMULATION = 16,
    WZNETCMD_TESTPACKET = 17,
    WZNETCMD_LOCKON = 18,
    WZNETCMD_REMOVEGROUND = 19,
    WZNETCMD_MISSILELAUNCH = 20,
    WZNETCMD_GROUNDSTATE = 21,
    WZNETCMD_GETDAMAGE = 22,
    WZNETCMD_GNDTURRETSTATE = 23,
    WZNETCMD_SETTESTAUTOPILOT = 24,
    WZNETCMD_REQUESTTOBESIDEWINDOW = 25,
    WZNETCMD_ASSIGNSIDEWINDOW = 26,
    WZNETCMD_RESENDAIRREQUEST = 27,
    WZNETCMD_RESENDGNDREQUEST = 28,
    WZNETCMD_VERSIONNOTIFY = 29,
    WZNETCMD_AIRCMD = 30,
    WZNETCMD_USEMISSILE = 31,
    WZNETCMD_TEXTMESSAGE = 32,
    WZNETCMD_ENVIRONMENT = 33,
    WZNETCMD_RESENDJOINAPPROVAL = 34,
    WZNETCMD_REVIVEGROUND = 35,
    WZNETCMD_WEAPONCONFIG = 36,
    WZNETCMD_LISTUSER = 37,
    WZNETCMD_QUERYAIRSTATE = 38,
    WZNETCMD_USEUNGUIDEDWEAPON = 39,
    WZNETCMD_AIRTURRETSTATE = 40,
    WZNETCMD_CTRLSHOWUSERNAME = 41,
    WZNETCMD_CONFIGSTRING = 43,
    WZNETCMD_AIRPLANELIST = 44,
    WZNETCMD_GNDCMD = 45,
    WZNETCMD_REPORTSCORE = 46,
    WZNETCMD_FORCEJOIN = 47,
    WZNETCMD_FOGCOLOR = 48,
    WZNETCMD_SKYCOLOR = 49,
    WZNETCMD_GROUNDCOLOR = 50
};

KXBOOL WzIsLowPriorityPacket(uint32_t code);  // error, ground removal, ground state, ground resend request and 81
KXBOOL WzIsStatePacket(uint32_t code);        // airplane and ground state: a newer one replaces a queued one of the same object

// The code and, for a state command, the object key of a payload, read through the bounded
// packet reader: a field the payload does not hold reads as 0.
uint32_t WzNetPayloadCode(const unsigned char *payload, uint32_t length);
uint32_t WzNetStateKey(const unsigned char *payload, uint32_t length);

#endif
