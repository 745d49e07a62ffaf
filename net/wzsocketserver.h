#ifndef WZ_NET_WZSOCKETSERVER_H
#define WZ_NET_WZSOCKETSERVER_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/wznetconfig.h"
#include "app/wznetlaunchsink.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "net/kxsocketserver.h"
#include "net/wznetclock.h"
#include "net/wznetmessagelist.h"
#include "net/wznetpayload.h"
#include "net/wznetworkscorelog.h"
#include "net/wznetserverfiles.h"
#include "net/wznetworkuser.h"

class WzAirplane;
class WzGround;
class WzSimulation;
class WzStartPosInfo;
class WzWorld;

// The multiplayer server: 64 user slots over a KxSocketServer, each with its frame cutter and
// a send queue of 256 KiB. One frame of the server run mode is ServeFrame: one accept, one
// poll over every slot, the log-on hand-over and the periodic resends, the inactivity check,
// then one write of each queue. Nothing waits, and deadlines read the clock passed in.
//
// What a user may send depends on its state: a connection that has not logged on may send
// only the log-on, an error and the test packet, a user logging on adds the echoes and
// read-backs of the hand-over, the join request, the environment request and the user list;
// the rest needs a completed log-on. A frame that the table refuses, that its state does not
// allow before log-on, or whose payload is shorter than its command's fixed part (or holds a
// count or number it cannot hold) ends the connection with error 4 and the message "User %s
// (#%d): malformed command %d (%u bytes): reason". A user is its slot: names and keys in its
// commands never act for another user.
//
// The passes of a frame and the broadcasts look only at the slots below the highest active
// one: a slot without a connection holds state 0.
//
// A new connection is refused when its address matches a line of the block list (read
// again for every connection) or when the same address holds MLTCONNLMT slots already.
//
// Files: wzsocketserver.cpp (queues, connections, dispatch), wzsocketserver_logon.cpp (log-on
// and hand-over, inactivity), wzsocketserver_join.cpp (join, leave, user lists, adding and
// removing objects on the clients), wzsocketserver_state.cpp (what users send while flying),
// wzsocketserver_message.cpp (texts, environment,
// configuration lines, colours), wzsocketserver_broadcast.cpp (state passes, the flight's
// launches and damage, the revival of the ground objects, test airplanes),
// wzsocketserver_score.cpp (kills). Main thread only.
//
// As the flight's launch sink the server tells every user what its own weapons do and which
// objects its flight adds, and keeps the score of every kill.
class WzSocketServer : public KxSocketServer, public WzNetLaunchSink {
public:
    enum { maxUser = 64, maxRefusal = 64 };
    // s after its accept: a connection whose log-on (the hand-over included) has not completed
    // by then is closed, unless the log-on time-out setting (LOGONTMOUT) names a limit of its own.
    static constexpr double logOnSeconds = 30.0;

    // port below 0: the configured port; bindAddress null: every local address. The simulation
    // (not owned) is the served flight; its world makes the joining airplanes.
    WzSocketServer(KxNetTransport &transport, WzNetClock &clock, const char *userName, WzSimulation *sim, int port, const WzNetConfig &cfg,
                   const char *bindAddress = nullptr);
    ~WzSocketServer() override;

    // One frame of the run mode: accept, receive and dispatch, hand-over and resends at the
    // simulation time, inactivity by the frame time (s), and the writing of every queue.
    void ServeFrame(double simTime, double frameTime);

    // Messages for the operator (the run mode prints and clears them).
    WzNetMessageList &Messages(void) { return messages; }
    int GetMaxNumUser(void) const { return maxUser; }

    // Queues and sending (wzsocketserver.cpp).
    KXBOOL SendPacket(int user, uint32_t length, const unsigned char *payload);  // one frame for a user whose state is not 0
    KXBOOL SendPacket(int user, const WzNetPayload &payload);
    KXBOOL FlushSendQueue(int user);                                           // writes what the socket takes; KXFALSE for state 0 or an empty queue
    void FlushAllSendQueue(void);                                              // the same for every connection; drops a user that is not reading
    KXBOOL BroadcastPacket(const WzNetPayload &payload, uint32_t minVersion);  // to every logged-on user of that version or later
    KXBOOL ForwardPacket(int user, const WzNetPayload &payload) { return ForwardPacket(user, payload.length, payload.bytes); }
    KXBOOL ForwardPacket(int user, uint32_t length, const unsigned char *payload);  // to every user whose state is not 0 except user

    // Connections.
    KXBOOL DisconnectUser(int user);  // removes its airplane from the clients and closes; KXFALSE out of range

    // Log-on and hand-over (wzsocketserver_logon.cpp).
    KXBOOL ReceiveLogOnUser(int user, uint32_t version, const char *name);
    KXBOOL SendVersionNotify(int user);  // to version 20010120 and later
    KXBOOL SendError(int user, int errorCode);
    KXBOOL ReceiveError(int user, int errorCode);
    KXBOOL SendLogOnComplete(int user);     // three times, flushing between
    void CheckPendingUser(double simTime);  // every slot's log-on deadline, hand-over step and resends; simTime becomes the frame's
    void CheckAndSendPendingData(int user, double simTime, double interval);  // one step of the hand-over once its time has come
    void DisconnectInactiveUser(double frameTime);                            // the 60 s and 120 s warnings, the drop after 180 s
    KXBOOL SendLoadField(int user, const char *fieldName, KXBOOL loadGround, const KxVec3 &pos, const KxAtt3 &att);
    KXBOOL SendAirplaneList(int user, int mostNames);  // the first pending type names
    KXBOOL SendUseMissile(int user, KXBOOL allowed);
    KXBOOL SendUseUnguidedWeapon(int user, KXBOOL allowed);
    KXBOOL SendControlShowUserName(int user, int setting);
    KXBOOL SendPrepare(int user);
    KXBOOL SendReadBack(int user, int kind, uint32_t key);

    // Join and leave (wzsocketserver_join.cpp).
    KXBOOL ReceiveJoinRequest(int user, const unsigned char *payload, uint32_t length);  // KXTRUE when an airplane was made or one is on its way
    KXBOOL SendJoinApproval(int user);
    KXBOOL SendReject(int user);
    KXBOOL SendForceJoin(int user);
    KXBOOL SendTestPacket(int user);
    KXBOOL ReceivedResendJoinApproval(int user);
    KXBOOL ReceiveUnjoin(int user, const unsigned char *payload, uint32_t length);
    KXBOOL ReceiveListUser(int user);
    void PrintPlayerList(void);  // on the console, with every user's address
    KXBOOL BroadcastForceJoin(void);
    void SetPlayerAirplane(WzAirplane *air) { playerAir = air; }  // the server's own player's airplane, or null
    // The server's own player joins with the chosen airplane, start position, side, fuel, smoke
    // oil and loading ((code, value) pairs; empty: the type's own): the airplane made as the
    // player's, sent to every user with its weapons, smoke oil and fuel. Refusals (a lost
    // carrier, another side's start position, an occupied one, an unknown type) on the
    // console; KXFALSE then, and nothing made.
    KXBOOL JoinServerUser(const WzNetJoinRequest &request, const std::vector<int> &loading);
    WzAirplane *GetPlayerAirplane(void) const { return playerAir; }

    // Objects on the clients (wzsocketserver_join.cpp).
    KXBOOL SendAddAirplane(int user, uint32_t key, int netType, KXBOOL isPlayerAirplane);  // the add-object command and the airplane's set-up lines
    KXBOOL SendAddGround(int user, uint32_t key, int netType);
    void BroadcastAddAirplane(const WzAirplane *air, int netType) override;  // to every user whose state is not 0, each followed by the state
    void BroadcastAddGround(WzGround *gnd, int netType) override;
    KXBOOL SendAirplaneState(int user, const WzAirplane &air);  // the full state packet at the simulation time
    KXBOOL SendRemoveAirplane(int user, uint32_t key, KXBOOL flag) { return SendRemove(user, WZNETCMD_REMOVEAIRPLANE, key, flag); }
    KXBOOL SendRemoveGround(int user, uint32_t key, KXBOOL flag) { return SendRemove(user, WZNETCMD_REMOVEGROUND, key, flag); }
    KXBOOL BroadcastRemoveAirplane(uint32_t key, KXBOOL flag);
    KXBOOL SendAirCmd(int user, uint32_t key, const char *line);
    KXBOOL SendAirCmd(int user, uint32_t key, const char *line, WzNetPayload &scratch);  // the same, encoded in scratch
    KXBOOL BroadcastAirCmd(uint32_t key, const char *line);                              // to every logged-on user of version 20010624 or later

    // Combat (wzsocketserver_combat.cpp).
    KXBOOL BroadcastWeaponConfig(uint32_t key, long n, const int *config);  // to every logged-on user; INITIGUN 0 behind it without unguided weapons

    // Texts, environment, configuration lines, colours (wzsocketserver_message.cpp).
    KXBOOL SendTextMessage(int user, const char *text);  // every "%" doubled for old versions
    KXBOOL BroadcastTextMessage(const char *text);       // to every user whose state is not 0
    KXBOOL BroadcastChatTextMessage(const char *text);   // and into the chat log
    void SendChatMessage(const char *text) override;     // the server user's line behind its name: to every user, the console and the timed messages
    KXBOOL ReceiveTextMessage(int user, const unsigned char *payload, uint32_t length);
    KXBOOL SendEnvironment(int user);
    KXBOOL SendConfigString(int user, const char *line);  // to a user whose state is not 0 and whose version is later than 20060513
    KXBOOL ReceiveConfigStringReadBack(int user, const unsigned char *payload, uint32_t length);
    void BroadcastFogColor(const WzNetColor &color);
    void BroadcastSkyColor(const WzNetColor &color);
    void BroadcastGroundColor(const WzNetColor &color);

    // The flight's passes (wzsocketserver_broadcast.cpp), which the run mode calls at its rates:
    // every living airplane's state to the users who do not fly it, the changed ground objects,
    // and the deaths and lock-on changes of the server's own objects.
    KXBOOL BroadcastAirplaneState(void);
    KXBOOL BroadcastGroundState(void);
    KXBOOL BroadcastStateChange(void);
    KXBOOL BroadcastRemoveGround(uint32_t key, KXBOOL flag);  // the object destroyed here and removed on every client
    // After the flight revived its ground objects (and sent each one again): the revival to
    // every logged-on user, and every ground object back where it was settled, at the start of
    // its path and due for the next ground-state pass.
    KXBOOL BroadcastReviveGround(void);
    // The launch sink: the flight's launches, damage and kills, and the connected users.
    void SendMissileLaunch(const WzWeaponRecord &record) override;                                                      // BroadcastMissileLaunch
    void SendGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf, int weaponType) override;  // remembered, then BroadcastGetDamage
    void ReportKill(WzExistence *victim, WzExistence *killer, int weaponType) override;                                 // once per destruction of the victim
    int GetNumConnectedUser(void) const override { return GetNumConnectedClient(); }
    KXBOOL SendWeaponConfig(int key, long n, const int *config) override { return BroadcastWeaponConfig((uint32_t)key, n, config); }
    KXBOOL BroadcastMissileLaunch(const WzWeaponRecord &record);
    KXBOOL BroadcastGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf);  // to every user in state 2
    KXBOOL SendReportScore(int user, KXBOOL scored, const WzNetworkScoreLog &log);
    const std::vector<WzNetworkScoreLog> &GetLossLog(void) const { return lossLog; }  // kills the server's own player suffered
    const std::vector<WzNetworkScoreLog> &GetKillLog(void) const { return killLog; }  // and scored
    static constexpr const char *testAirplaneType = "F-15C_EAGLE";                    // what a user's test-airplane request makes

    // Users and server-wide switches.
    KXBOOL IsUserLoggedOn(int user) const;  // state not 0
    KXBOOL UserHasAirplane(int user) const;
    const char *GetUserName(int user) const;       // null out of range or in state 0
    int GetUserState(int user) const;              // -1 out of range
    const WzNetworkUser *GetUser(int user) const;  // null out of range
    int GetNumLoggedOnUser(void) const;            // users whose state is not 0
    WzAirplane *GetUserAirplane(int user) const;
    void ClearUserAirplaneForMemoryCleanUpPurpose(void);
    const char *GetServerUserName(void) const { return userName.c_str(); }
    void SetLocked(KXBOOL locked) { serverLocked = locked; }
    void SetJoinLocked(KXBOOL locked) { joinLocked = locked; }
    KXBOOL IsLocked(void) const { return serverLocked; }
    KXBOOL IsJoinLocked(void) const { return joinLocked; }
    void SetWelcomeMessage(const char *text) { welcomeMessage = text != nullptr ? text : ""; }
    void SetIpBlockFile(const wchar_t *fileName) { ipBlockFile = fileName != nullptr ? fileName : L""; }  // empty: the user's ipblock.txt
    void SetSimulation(WzSimulation *flight)  // the flight served from now on (a restarted hosting's); not owned
    {
        sim = flight;
        scoredVictims.clear();
        hitsOf.clear();
    }
    void SetChatLog(WzNetChatLog *log) { chatLog = log; }  // where the chat goes too; not owned; null: none
    int GetIff(void) const { return iff; }

    // Socket callbacks.
    KXBOOL ReceivedFrom(int slot, long count, const unsigned char *bytes) override;
    KXBOOL ConnectionAccepted(int slot, const unsigned int peerAddress[4]) override;
    KXBOOL ConnectionClosedByClient(int slot) override;

private:
    class SlotSink;
    // One airplane's set-up lines for the peers of one version, encoded once for all the users
    // of that version that one sending reaches.
    struct AirplaneLines {
        unsigned int version;
        KxArray<KxString> mainLine, turretLine, engineLine;
    };
    typedef std::vector<std::unique_ptr<AirplaneLines>> AirplaneLineCache;  // one airplane's, by version, while it does not change
    KXBOOL SendAddAirplane(int user, uint32_t key, int netType, KXBOOL isPlayerAirplane, AirplaneLineCache &cache);
    static const AirplaneLines &LinesFor(AirplaneLineCache &cache, const WzAirplane &air, unsigned int version);  // encoded on first use
    typedef KXBOOL (WzSocketServer::*Handler)(int user, const unsigned char *payload, uint32_t length);
    struct Command;
    static const Command &CommandFor(uint32_t code);  // the dispatch table's row

    // Dispatch (wzsocketserver.cpp).
    KXBOOL DispatchFrame(int user, const unsigned char *payload, uint32_t length);
    KXBOOL Malformed(int user, uint32_t code, uint32_t length, const char *reason);  // error 4 and disconnection; KXFALSE
    KXBOOL Refuse(int user, const char *reason);                                     // counts; past maxRefusal error 4 and disconnection; KXFALSE
    KXBOOL EndWithError(int user);                                                   // error 4, the queue written, disconnection; KXFALSE
    KXBOOL CloseWithText(int user, const char *text);                       // the text to the connection whatever its state, written, disconnection; KXFALSE
    KXBOOL SendCode(int user, uint32_t code);                               // a command of the code alone
    KXBOOL SendRemove(int user, uint32_t code, uint32_t key, KXBOOL flag);  // an airplane's or ground object's removal, pending until read back
    KXBOOL QueueFrame(int user, const unsigned char *payload, uint32_t length);  // into the queue whatever the state; overflow drops the user
    KXBOOL QueueFrame(int user, const WzNetPayload &payload) { return QueueFrame(user, payload.bytes, payload.length); }
    void WriteQueue(int user);  // what the socket takes; a peer that stopped reading is dropped
    void CloseUser(int user);   // state 0, the airplane forgotten, the queue emptied
    bool InRange(int user) const { return user >= 0 && user < maxUser; }
    const char *NameOf(int user) const;     // for messages: the name, or "(not logged on)"
    std::string AddressOf(int user) const;  // for messages: the peer's address, dotted

    // Handlers of the dispatch table.
    KXBOOL OnLogOn(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnError(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnLoadFieldReadBack(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnReadBack(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnJoinRequest(int user, const unsigned char *payload, uint32_t length) { return ReceiveJoinRequest(user, payload, length); }
    KXBOOL OnUnjoin(int user, const unsigned char *payload, uint32_t length) { return ReceiveUnjoin(user, payload, length); }
    KXBOOL OnTextMessage(int user, const unsigned char *payload, uint32_t length) { return ReceiveTextMessage(user, payload, length); }
    KXBOOL OnEnvironmentRequest(int user, const unsigned char *, uint32_t) { return SendEnvironment(user); }
    KXBOOL OnResendJoinApproval(int user, const unsigned char *, uint32_t) { return ReceivedResendJoinApproval(user); }
    KXBOOL OnListUser(int user, const unsigned char *, uint32_t) { return ReceiveListUser(user); }
    KXBOOL OnConfigStringReadBack(int user, const unsigned char *payload, uint32_t length) { return ReceiveConfigStringReadBack(user, payload, length); }
    KXBOOL OnListReadBack(int user, const unsigned char *payload, uint32_t length);
    // Flying (wzsocketserver_state.cpp).
    KXBOOL OnAirplaneState(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnSmokeColor(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnAirCmd(int user, const unsigned char *payload, uint32_t length);  // SMOKECOL and SMOKEOIL only
    KXBOOL OnAirTurretState(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnRemoveAirplane(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnRemoveGround(int user, const unsigned char *payload, uint32_t length);         // read back, nothing changed
    KXBOOL OnGroundObjectCommand(int user, const unsigned char *payload, uint32_t length);  // ground state, turret, line: dropped
    KXBOOL OnResendAirRequest(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnResendGndRequest(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnQueryAirState(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnRequestToBeSideWindow(int user, const unsigned char *payload, uint32_t length);

    // Combat (wzsocketserver_combat.cpp).
    KXBOOL OnMissileLaunch(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnGetDamage(int user, const unsigned char *payload, uint32_t length);
    KXBOOL OnLockOn(int user, const unsigned char *payload, uint32_t length);        // relayed, then the locker's target set
    KXBOOL OnWeaponConfig(int user, const unsigned char *payload, uint32_t length);  // loaded as the settings allow, then broadcast
    KXBOOL OnRequestTestAirplane(int user, const unsigned char *payload, uint32_t length);
    void ShowScore(const std::string &text);                                                            // on the operator's list and as a timed message
    bool FirstKillOf(const WzExistence &victim);                                                        // false when its destruction was scored already
    void RememberHit(const WzExistence *victim, const WzExistence *firer, int weaponType, int damage);  // an airplane's hits here, for ScoreLostKill
    void ScoreLostKill(WzAirplane &air, bool shotDownByState);                         // a user's airplane that its own machine destroyed: the last hit's kill
    void ScoreReportedKill(WzExistence *victim, WzExistence *killer, int weaponType);  // ReportKill, and the kill in the flight's credits
    void FindUserOf(const WzExistence *obj, int &slot, std::string &name) const;       // the logged-on user whose joins made obj, if any

    // State pieces (wzsocketserver_state.cpp).
    WzAirplane *FlownAirplane(int user, uint32_t key) const;  // the user's airplane when it has the key, else null
    bool JoinedBy(int user, const WzExistence *obj) const;    // obj is an airplane that one of the user's joins made
    void ApplyReceivedStates(void);                           // every user airplane's pending state, then none

    // Log-on pieces (wzsocketserver_logon.cpp).
    std::string UniqueUserName(int user, const std::string &wanted) const;  // " (2)", " (3)" ... behind a name already in use
    void QueueLogOnData(int user);                                          // settings, configuration lines, field, airplane types, objects
    KXBOOL CompleteLogOn(int user);
    double LogOnLimit(void) const;                   // s a connection may take to complete its log-on
    void DropUnfinishedLogOn(int user, double now);  // closes the connection when its log-on is overdue
    // The airplanes' set-up lines of one pass over the users, by search key: no airplane
    // changes while the pass sends, so each is encoded once for every user it reaches.
    typedef std::map<uint32_t, AirplaneLineCache> PassLineCache;
    void ResendObjects(int user, double simTime, PassLineCache &lines);  // the periodic check of a logged-on user

    // Join pieces (wzsocketserver_join.cpp).
    KXBOOL RejectJoin(int user, const char *text);  // the rejection and its reason; KXFALSE
    void RemoveJoinedAirplanes(int user);           // every living airplane of the closed slot's joins off every client
    KXBOOL CheckStartPosition(int user, const WzNetJoinRequest &request);
    std::string StartPositionRefusal(const WzNetJoinRequest &request) const;        // a user's refusal text; empty when the position may be taken
    std::string ServerStartPositionRefusal(const WzNetJoinRequest &request) const;  // the same for the server's own player
    std::string SideRefusal(const WzStartPosInfo &info, const WzNetJoinRequest &request) const;
    bool CarrierLost(const WzStartPosInfo &info) const;  // the position lies on a carrier that is gone or dead
    bool StartPositionTaken(const WzStartPosInfo &info, const WzNetJoinRequest &request) const;
    void OutfitJoinedAirplane(WzAirplane &air, const WzNetJoinRequest &request, const std::string &name);
    void UnloadForbiddenWeapons(WzAirplane &air) const;                                      // the guided or unguided weapons the settings forbid
    static std::string MakeTakeOffMessage(const std::string &pilot, const WzAirplane &air);  // "NAME took off (TYPE)"
    void AnnounceJoinedAirplane(int user, WzAirplane &air);
    WzWorld *World(void) const;
    double SimTime(void) const;  // the frame's simulation time

    WzNetClock &clock;
    WzSimulation *sim;  // not owned
    const WzNetConfig &cfg;
    std::string userName;  // the server's own player
    int iff;               // the server's own player's side
    std::string welcomeMessage;
    std::wstring ipBlockFile;  // the blocked addresses; empty: WzGetIpBlockFile
    KXBOOL serverLocked = KXFALSE;
    KXBOOL joinLocked = KXFALSE;
    WzAirplane *playerAir = nullptr;  // the server's own player's airplane; not owned
    WzNetChatLog *chatLog = nullptr;  // not owned
    double simNow;                    // s: the simulation time of the frame being served
    WzNetMessageList messages;
    std::vector<WzNetworkUser> users;  // maxUser records, one a slot
    std::vector<WzNetworkScoreLog> lossLog, killLog;
    std::set<std::pair<bool, uint32_t>> scoredVictims;  // (airplane, key) of every object whose destruction was scored; a revived ground object leaves it
    struct Hits {
        int32_t firerKey = -1;  // the last hit's firing object; -1: none
        uint32_t firerIsAirplane = 1;
        int weapon = 127;  // the last hit's WZWEAPONTYPE; 127 none
        int damage = 0;    // of every hit here
        int strength = 0;  // the airplane's strength before the first
    };
    std::map<uint32_t, Hits> hitsOf;  // by airplane key: the hits here of each airplane that was damaged here
};

#endif
