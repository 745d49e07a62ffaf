#ifndef WZ_NET_WZNETPAYLOAD_H
#define WZ_NET_WZNETPAYLOAD_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/wzaircraftclass.h"
#include "app/wzairplanecategory.h"
#include "app/wzdiedof.h"
#include "base/kxarray.h"
#include "net/wznetcommand.h"

class WzExistence;
class WzSimulationLookup;
class WzWeaponRecord;

// The payloads of log-on, join and leave, of the messages, settings and environment, and the
// small hand-over commands of the log-on (load field, airplane list, read-back, the three
// settings and the preparation), each encoded into a WzNetPayload through the bounded packet
// writer and decoded through the bounded packet reader. A decoder checks the payload against
// its command's fixed part and gives a reason (a short text) for a payload it cannot take,
// null for a sound one; what it fills is then valid. Texts from the wire end at their zero
// byte within their field and the payload, and control characters read as blanks, so a text
// never carries a line break or escape sequence of the peer's choosing.
//
// Wire versions: the program speaks WZNET_VERSION; the server admits WZNET_VERSION_OLD
// unless its settings ask for the same version.
enum : uint32_t {
    WZNET_VERSION = 20180930,
    WZNET_VERSION_OLD = 20080220,
    WZNET_VERSION_VERSIONNOTIFY = 20010120,  // the version notice goes to this version and later
    WZNET_VERSION_AIRCMD = 20010624,         // broadcast airplane command lines: this and later
    WZNET_VERSION_REVIVEGROUND = 20040520,   // the revival of the ground objects: this and later
    WZNET_VERSION_COLORS = 20040618,         // weapon configuration, colours, forced join: this and later
    WZNET_VERSION_SHOWUSERNAME = 20040700,   // the show-user-name resend of the inactivity check: later than this
    WZNET_VERSION_PERCENT = 20050700,        // text messages to this version and older have every "%" doubled
    WZNET_VERSION_UNGUIDED = 20050323,       // the use-unguided-weapon command: this and later
    WZNET_VERSION_CONFIGSTRING = 20060513    // configuration lines: later than this
};

enum {
    WZNET_LOGON_SHORT = 24,  // bytes of a log-on whose name fits 15 characters
    WZNET_LOGON_LONG = 228,  // bytes of a log-on with a longer name
    WZNET_LOGON_NAME_LONG = 200,
    WZNET_JOINREQUEST_SIZE = 78,
    WZNET_JOINREQUEST_FIXED = 72,  // bytes a join request holds at least: the names
    WZNET_UNJOIN_SIZE = 12,
    WZNET_READBACK_SIZE = 12,
    WZNET_LOADFIELD_SIZE = 64,
    WZNET_ENVIRONMENT_SIZE = 28,
    WZNET_TEXT_OFFSET = 12,
    WZNET_TEXT_LIMIT = 243,    // characters of a text message
    WZNET_CONFIG_LIMIT = 247,  // characters of a configuration line
    WZNET_LISTUSER_NAME_LIMIT = 239
};

enum WZNETREADBACK {
    WZNETREADBACK_ADDAIRPLANE = 0,
    WZNETREADBACK_ADDGROUND = 1,
    WZNETREADBACK_REMOVEAIRPLANE = 2,
    WZNETREADBACK_REMOVEGROUND = 3,
    WZNETREADBACK_ENVIRONMENT = 4,
    WZNETREADBACK_JOINREQUEST = 5,
    WZNETREADBACK_JOINAPPROVAL = 6,
    WZNETREADBACK_PREPARE = 7,
    WZNETREADBACK_USEMISSILE = 9,
    WZNETREADBACK_USEUNGUIDEDWEAPON = 10,
    WZNETREADBACK_CTRLSHOWUSERNAME = 11
};

// Error codes of WZNETCMD_ERROR.
enum WZNETERROR { WZNETERROR_VERSION = 1, WZNETERROR_CANNOTADD = 2, WZNETERROR_REJECTED = 3, WZNETERROR_FATAL = 4 };

// Environment flag bits.
enum {
    WZNETENV_FOG = 0x01,
    WZNETENV_BLACKOUT_ON = 0x04,
    WZNETENV_BLACKOUT_SENT = 0x08,
    WZNETENV_MIDAIR_ON = 0x10,
    WZNETENV_MIDAIR_SENT = 0x20,
    WZNETENV_LANDANYWHERE_ON = 0x40,
    WZNETENV_LANDANYWHERE_SENT = 0x80
};

// One payload, code first.
struct WzNetPayload {
    unsigned char bytes[WZNET_PAYLOAD_LIMIT];
    uint32_t length = 0;
};

struct WzNetLogOn {
    std::string name;
    uint32_t version = 0;
};

struct WzNetJoinRequest {
    int iff = 0;
    std::string airplane;  // type identifier, at most 31 characters
    std::string startPos;  // at most 31 characters
    bool hasFuelAndSmoke = false;
    int fuelPercent = 0;
    bool smokeOil = false;
};

struct WzNetUnjoin {
    uint32_t key = 0;
    bool flag = false;
};

struct WzNetListUserEntry {
    unsigned int flags = 0;  // bit 0 a living airplane, bit 1 the server's own player
    int iff = 0;
    uint32_t key = 0;
    std::string name;
};

struct WzNetEnvironment {
    int environment = 0;  // WZENVIRONMENT
    unsigned int flags = 0;
    float wind[3] = {0.0f, 0.0f, 0.0f};  // m/s
    float visibility = 0.0f;             // m
};

struct WzNetReadBack {
    int kind = 0;
    uint32_t key = 0;
};

struct WzNetLoadField {
    std::string name;
    uint32_t loadGround = 0;
    float pos[3] = {0.0f, 0.0f, 0.0f};  // m
    float att[3] = {0.0f, 0.0f, 0.0f};  // heading, pitch, bank, rad
};

struct WzNetColor {
    unsigned int r = 0, g = 0, b = 0;
};

// Wire text: from offset, at most width bytes and never past length, up to a zero byte;
// control characters become blanks.
std::string WzNetReadText(const unsigned char *payload, uint32_t length, size_t offset, size_t width);
std::string WzNetPrintable(const std::string &text);  // control characters as blanks
// The lines of a received text: a CR, an LF, a CR LF or an LF CR pair ends a line, two equal
// line ends make an empty line; the rest behind the last line end is a line too, also empty.
std::vector<std::string> WzNetSplitLines(const std::string &text);
bool WzNetIsServerConfigLine(const char *line);  // a configuration line a server may set: RADARALTI or NOEXAIRVW

// The message list's line for a received error code: the server names the sending user's
// slot for a fatal error, the client says that it cannot go on.
std::string WzNetErrorMessage(int errorCode, bool atServer, int user);

// Encoders.
void WzNetEncodeCode(WzNetPayload &out, uint32_t code);  // a command of the code alone
void WzNetEncodeLogOn(WzNetPayload &out, const char *name, uint32_t version);
void WzNetEncodeError(WzNetPayload &out, int errorCode);
void WzNetEncodeJoinRequest(WzNetPayload &out, const WzNetJoinRequest &request);
void WzNetEncodeUnjoin(WzNetPayload &out, uint32_t key, bool flag);
void WzNetEncodeVersionNotify(WzNetPayload &out, uint32_t version);
void WzNetEncodeListUser(WzNetPayload &out, const WzNetListUserEntry &entry);
void WzNetEncodeTextMessage(WzNetPayload &out, const char *text, bool doublePercent);
void WzNetEncodeEnvironment(WzNetPayload &out, const WzNetEnvironment &env);
void WzNetEncodeConfigString(WzNetPayload &out, const char *line);
void WzNetEncodeColor(WzNetPayload &out, uint32_t code, const WzNetColor &color);  // fog, sky or ground colour
void WzNetEncodeReadBack(WzNetPayload &out, int kind, uint32_t key);
void WzNetEncodeLoadField(WzNetPayload &out, const WzNetLoadField &field);
void WzNetEncodeSetting(WzNetPayload &out, uint32_t code, int32_t value);           // use missile, use unguided weapon, show user name
void WzNetEncodeRemove(WzNetPayload &out, uint32_t code, uint32_t key, bool flag);  // removal of an airplane or ground object
// The airplane list with the names from first on that fit (at most 255 and one payload);
// the number of names written.
size_t WzNetEncodeAirplaneList(WzNetPayload &out, const std::vector<std::string> &names, size_t first, size_t most);

// Decoders: null, or the reason the payload is malformed.
const char *WzNetDecodeLogOn(WzNetLogOn &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeError(int &errorCode, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeJoinRequest(WzNetJoinRequest &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeUnjoin(WzNetUnjoin &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeVersionNotify(uint32_t &version, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeListUser(WzNetListUserEntry &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeTextMessage(std::string &text, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeEnvironment(WzNetEnvironment &out, const unsigned char *payload, uint32_t length);  // every number finite
const char *WzNetDecodeConfigString(std::string &line, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeColor(WzNetColor &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeReadBack(WzNetReadBack &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeLoadField(WzNetLoadField &out, const unsigned char *payload, uint32_t length);  // every number finite
const char *WzNetDecodeSetting(int32_t &value, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeAirplaneList(std::vector<std::string> &names, const unsigned char *payload, uint32_t length);  // every name within the payload

// The payloads of the per-object commands exchanged while flying: smoke colours, airplane and
// ground command lines, the requests to send an object again, the state query and the side
// window. As in wznetpayload.h a decoder gives null for a payload it takes and the reason
// otherwise; numbers it gives are finite and counts lie within the payload.
enum {
    WZNET_SMOKECOLOR_SIZE = 12,
    WZNET_OBJECTLINE_FIXED = 9,    // code, key and the zero byte of an empty line
    WZNET_OBJECTLINE_LIMIT = 247,  // characters a sender puts into a command line
    WZNET_OBJECTKEY_SIZE = 8,      // code and key: the resend requests, and what a turret state begins with
    WZNET_SETTESTAUTOPILOT_SIZE = 12,
    WZNET_GROUNDSTATE_HEADER = 16,  // code, time, key, strength and form: what a ground state holds at least
    WZNET_QUERYAIRSTATE_LIMIT = 240,
    WZNET_SIDEWINDOWREQUEST_SIZE = 12,
    WZNET_ASSIGNSIDEWINDOW_SIZE = 16
};

struct WzNetSmokeColor {
    uint32_t key = 0;
    unsigned int generator = 0, r = 0, g = 0, b = 0;
};

struct WzNetObjectLine {
    uint32_t key = 0;
    std::string line;  // up to its zero byte, at most 255 characters, control characters as blanks
};

struct WzNetSideWindow {
    uint32_t key = 0;                    // the airplane to view from (the assignment only)
    float heading = 0.0f, pitch = 0.0f;  // offsets, rad
};

void WzNetEncodeSmokeColor(WzNetPayload &out, const WzNetSmokeColor &color);
void WzNetEncodeObjectLine(WzNetPayload &out, uint32_t code, uint32_t key, const char *line);  // the line cut to 247 characters
void WzNetEncodeObjectKey(WzNetPayload &out, uint32_t code, uint32_t key);                     // the resend requests
// The state query with the keys from the start that fit below 240 bytes; the number written.
size_t WzNetEncodeQueryAirState(WzNetPayload &out, const std::vector<uint32_t> &keys);
void WzNetEncodeSideWindowRequest(WzNetPayload &out, float heading, float pitch);
void WzNetEncodeAssignSideWindow(WzNetPayload &out, const WzNetSideWindow &view);

const char *WzNetDecodeSmokeColor(WzNetSmokeColor &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeObjectLine(WzNetObjectLine &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeObjectKey(uint32_t &key, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeQueryAirState(std::vector<uint32_t> &keys, const unsigned char *payload, uint32_t length);  // every key within the payload
const char *WzNetDecodeSideWindowRequest(WzNetSideWindow &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeAssignSideWindow(WzNetSideWindow &out, const unsigned char *payload, uint32_t length);

// The add-object command as a client reads it. Keys lie in 1 to 0x7FFFFFFE (no null key, no
// key the client's key counter cannot pass), positions, angles and radius are finite.
enum { WZNET_ADDOBJECT_GROUND = 120, WZNET_ADDOBJECT_AIRPLANE = 128, WZNET_ADDOBJECT_NAMED = 176, WZNET_ADDOBJECT_KEY_LIMIT = 0x7ffffffe };
enum : uint32_t { WZNET_ADDFLAG_PLAYER = 0x01, WZNET_ADDFLAG_JET = 0x02, WZNET_ADDFLAG_PRIMARY = 0x8000 };
struct WzNetAddObject {
    int kind = 0;     // 0 airplane, 1 ground object
    int netType = 0;  // for the receiver
    uint32_t key = 0;
    int iff = 0;
    float pos[3] = {0.0f, 0.0f, 0.0f};  // m
    float att[3] = {0.0f, 0.0f, 0.0f};  // heading, pitch, bank, rad
    std::string type, substitute;
    uint32_t objectId = 0, objectFlags = 0, flags = 0;
    float radius = 0.0f;  // m
    // An airplane when the payload is shorter than 128 bytes or names a class there is no
    // value of, and of no category when it is shorter or names a category there is none of.
    WZAIRCRAFTCLASS airClass = WZAIRCRAFTCLASS_AIRPLANE;
    WZAIRPLANECATEGORY category = WZAIRPLANECATEGORY_NONE;
    std::string name;  // empty when the payload is shorter than 176 bytes
};
const char *WzNetDecodeAddObject(WzNetAddObject &out, const unsigned char *payload, uint32_t length);

// The combat commands' payloads: lock-on, damage and weapon configuration. Keys are the
// signed search keys of the wire (negative: no object); the kind words beside them are kept
// as they came, since each receiver reads them by its own rule.
enum {
    WZNET_LOCKON_SIZE = 20,
    WZNET_GETDAMAGE_SERVER = 24,  // the server's form
    WZNET_GETDAMAGE_CLIENT = 26,  // a client's, with the weapon kind
    WZNET_WEAPONCONFIG_FIXED = 10,
    WZNET_WEAPONCONFIG_MOST = 120,  // integers a weapon configuration carries at most
    WZNET_WEAPONCONFIG_LIMIT = WZNET_WEAPONCONFIG_FIXED + 2 * WZNET_WEAPONCONFIG_MOST
};

struct WzNetLockOn {
    int32_t lockerKey = -1;
    uint32_t lockerIsAirplane = 1;  // 1 airplane, 0 ground object
    int32_t targetKey = -1;         // negative: the lock was released
    uint32_t targetIsAirplane = 1;
};

struct WzNetGetDamage {
    uint32_t victimIsAirplane = 1;  // not 0: an airplane
    int32_t victimKey = -1;
    uint32_t firerIsAirplane = 1;
    int32_t firerKey = -1;
    int damage = 0;
    int diedOf = 0;           // WZDIEDOF as it came
    bool withWeapon = false;  // the client's form, which carries the weapon kind
    int weapon = 127;         // WZWEAPONTYPE; 127 (no weapon) in the server's form

    WZDIEDOF Cause(void) const;  // diedOf, or WZDIEDOF_NULL where it names no cause
};

// The key and kind (1 airplane, 0 ground object) by which sim finds obj; key -1 for no object
// or one sim holds under neither kind.
void WzNetFindObject(const WzSimulationLookup &sim, const WzExistence *obj, int32_t &key, uint32_t &isAirplane);
void WzNetEncodeLockOn(WzNetPayload &out, const WzNetLockOn &lock);
void WzNetEncodeGetDamage(WzNetPayload &out, const WzNetGetDamage &damage);  // 26 bytes with the weapon kind, else 24
// The weapon configuration of the airplane key from n integers (pairs of code and count or
// colour; at most 120, an odd last one dropped) into buffer (WZNET_WEAPONCONFIG_LIMIT bytes);
// the payload's length.
int WzEncodeWeaponConfig(unsigned char *buffer, int key, long n, const int *config);

// A launch (command 20), read by the weapon record's decoder: the record with the objects sim
// finds, and the firing object's key and kind as they came.
const char *WzNetDecodeLaunch(WzWeaponRecord &record, unsigned int &ownerKey, KXBOOL &ownerIsAirplane, const unsigned char *payload, uint32_t length,
                              const WzSimulationLookup &sim);
const char *WzNetDecodeLockOn(WzNetLockOn &out, const unsigned char *payload, uint32_t length);
const char *WzNetDecodeGetDamage(WzNetGetDamage &out, const unsigned char *payload, uint32_t length);  // the weapon kind only from 26 bytes
// The pairs, colours widened back to 0xRRGGBB; a count word that is 0 or negative gives no
// pair, one beyond the payload or above 120 is malformed.
const char *WzDecodeWeaponConfig(int &key, KxArray<int, 64> &config, const unsigned char *payload, uint32_t length);

#endif
