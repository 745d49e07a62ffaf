#ifndef WZ_NET_WZSOCKETCLIENT_H
#define WZ_NET_WZSOCKETCLIENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "app/wznetconfig.h"
#include "app/wznetlaunchsink.h"
#include "net/kxsocketclient.h"
#include "net/wznetclock.h"
#include "net/wznetmessagelist.h"
#include "net/wznetpayload.h"
#include "net/wznetframecutter.h"
#include "net/wznetsendqueue.h"
#include "net/wznetworkscorelog.h"
#include "net/wznetserverfiles.h"

class WzAirplane;
class WzGround;
class WzSimulation;

// The multiplayer client: one connection to the server over a KxSocketClient, a frame cutter
// and a send queue of 64 KiB. One frame of the client run mode is ClientFrame: one read of
// what waits, dispatched frame by frame, then one write of the queue. The client trusts the
// server no more than a file: a frame the table refuses or whose payload its command cannot
// hold is printed with its reason and ends the connection; configuration lines are applied
// only for the radar altitude and the outside-view switch; numbers must be finite.
//
// The log-on as the client sees it: SendLogOn; the server's hand-over (configuration lines,
// field, airplane types, the three settings, environment, preparation), each acknowledged
// here; the log-on-complete packet sets IsLogOnComplete. Main thread only.
//
// As the flight's launch sink the client reports to the server the launches and the damage
// of the objects it simulates (wzsocketclient_send.cpp, with their states).
class WzSocketClient : public KxSocketClient, public WzNetLaunchSink {
public:
    static constexpr double resendSeconds = 3.0;  // simulation s between resends of unjoins and join requests

    // port below 0: the configured port. The simulation (not owned) is the client's flight.
    WzSocketClient(KxNetTransport &transport, WzNetClock &clock, const char *userName, int port, WzSimulation *sim, const WzNetConfig &cfg);
    ~WzSocketClient() override;

    KXBOOL Connect(const char *host, double now);  // a fresh stream and queue, then KxSocketClient::Connect
    void ClientFrame(void);                        // receive and dispatch, then write the queue

    WzNetMessageList &Messages(void) { return messages; }

    // Sending.
    KXBOOL SendPacket(uint32_t length, const unsigned char *payload);  // one frame; a queue overflow ends the connection
    KXBOOL SendPacket(const WzNetPayload &payload);
    KXBOOL FlushSendQueue(void);  // what the socket takes; a server that stopped reading ends the connection
    KXBOOL SendLogOn(const char *name, uint32_t version);
    KXBOOL SendJoinRequest(int iff, const char *airplane, const char *startPos, int fuelPercent, KXBOOL smokeOil);
    KXBOOL SendUnjoin(uint32_t key, KXBOOL flag);  // kept pending until the server removes the airplane
    KXBOOL SendResendJoinApproval(void);
    KXBOOL SendListUser(void);
    KXBOOL SendTestPacket(void);
    KXBOOL SendTextMessage(const char *text);
    void SendChatMessage(const char *text) override;       // the user's line behind its name, to the server
    void SetChatLog(WzNetChatLog *log) { chatLog = log; }  // every text received is written there; not owned; null: none
    KXBOOL SendReadBack(int kind, uint32_t key);

    // The objects this client simulates (wzsocketclient_send.cpp), in passes the run mode
    // calls at its rates: their states, their deaths and lock-on changes.
    KXBOOL NotifyAirplaneState(void);
    KXBOOL NotifyGroundState(void);
    KXBOOL SendStateChange(void);
    KXBOOL SendLockOn(int lockerKey, KXBOOL lockerIsAirplane, int targetKey, KXBOOL targetIsAirplane);               // target key -1: released
    KXBOOL SendWeaponConfig(int key, long n, const int *config) override;                                            // on joining and on a new loading
    KXBOOL SendRemoveAirplane(uint32_t key, KXBOOL flag) { return SendRemove(WZNETCMD_REMOVEAIRPLANE, key, flag); }  // pending until read back
    KXBOOL SendRemoveGround(uint32_t key, KXBOOL flag) { return SendRemove(WZNETCMD_REMOVEGROUND, key, flag); }
    const std::vector<uint32_t> &GetPendingRemoveAirplane(void) const { return pendingRemoveAir; }
    // The launch sink. Kills are scored by the server, and only the server adds objects.
    void SendMissileLaunch(const WzWeaponRecord &record) override;
    void SendGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf, int weaponType) override;  // with the weapon
    void ReportKill(WzExistence *, WzExistence *, int) override {}
    void BroadcastAddAirplane(const WzAirplane *, int) override {}
    void BroadcastAddGround(WzGround *, int) override {}

    // Joining and the resends of a frame.
    KXBOOL BeginJoin(const WzNetJoinRequest &choice);             // waits for the approval and sends the request
    void EndJoinWait(void) { waitingForJoinApproval = KXFALSE; }  // the approval was taken over or a rejection came
    KXBOOL IsWaitingForJoinApproval(void) const { return waitingForJoinApproval; }
    // Every 3 s of simulation time: the pending unjoins and removals again; else, while a join waits
    // unacknowledged and the player has a start position (choice not null), the request again
    // with the current choice.
    void CheckPendingData(double simTime, const WzNetJoinRequest *choice);

    // What the server said.
    KXBOOL IsLogOnComplete(void) const { return logOnComplete; }
    KXBOOL ReceivedApproval(void);   // the join-approved flag, then cleared
    KXBOOL ReceivedRejection(void);  // the join-rejected flag, then cleared
    KXBOOL IsJoinAcknowledged(void) const { return joinAcknowledged; }
    int GetLastErrorCode(void) const { return lastErrorCode; }
    uint32_t GetServerVersion(void) const { return serverVersion; }
    KXBOOL GetEndReasonRequest(int &code) const;  // KXTRUE and the code when the server asked the mode to end
    KXBOOL IsReady(void) const { return ready; }  // the preparation found an installed airplane type
    KXBOOL IsFieldMissing(void) const { return fieldMissing; }
    const char *GetServerFieldName(void) const { return serverField.c_str(); }  // the field the server flies; empty before it was named
    const std::vector<std::string> &GetServerAirplaneTypes(void) const { return serverAirType; }
    KXBOOL ServerAllowAAM(void) const { return useMissile; }
    KXBOOL ServerAllowUnguidedWeapon(void) const { return useUnguidedWeapon; }
    const std::vector<uint32_t> &GetPendingUnjoin(void) const { return pendingUnjoin; }
    KXBOOL ReceivedSideWindowAssignment(void);                                        // the received flag, then cleared
    const std::vector<WzNetworkScoreLog> &GetLossLog(void) const { return lossLog; }  // the kills of this client's airplane
    const std::vector<WzNetworkScoreLog> &GetKillLog(void) const { return killLog; }  // the kills it scored
    void GetSideWindowAssignment(WzAirplane *&air, double &heading, double &pitch) const;

    // Socket callbacks.
    KXBOOL Received(long count, const unsigned char *bytes) override;
    KXBOOL ConnectionClosedByServer(void) override;

private:
    class Sink;
    typedef KXBOOL (WzSocketClient::*Handler)(const unsigned char *payload, uint32_t length);
    struct Command;
    static const Command &CommandFor(uint32_t code);

    KXBOOL DispatchFrame(const unsigned char *payload, uint32_t length);
    KXBOOL Malformed(uint32_t code, uint32_t length, const char *reason);  // printed, the connection closed; KXFALSE
    void EndConnection(void);                                              // closes without callback and forgets the queue

    // Handlers of the dispatch table.
    KXBOOL OnLogOnComplete(const unsigned char *payload, uint32_t length);
    KXBOOL OnError(const unsigned char *payload, uint32_t length);
    KXBOOL OnLoadField(const unsigned char *payload, uint32_t length);
    KXBOOL OnReadBack(const unsigned char *payload, uint32_t length);
    KXBOOL OnJoinApproval(const unsigned char *payload, uint32_t length);
    KXBOOL OnRejectJoin(const unsigned char *payload, uint32_t length);
    KXBOOL OnRemoveAirplane(const unsigned char *payload, uint32_t length);
    KXBOOL OnPrepareSimulation(const unsigned char *payload, uint32_t length);
    KXBOOL OnVersionNotify(const unsigned char *payload, uint32_t length);
    KXBOOL OnPermission(const unsigned char *payload, uint32_t length);  // use missile, use unguided weapon
    KXBOOL OnTextMessage(const unsigned char *payload, uint32_t length);
    KXBOOL OnEnvironment(const unsigned char *payload, uint32_t length);
    KXBOOL OnListUser(const unsigned char *payload, uint32_t length);
    KXBOOL OnShowUserName(const unsigned char *payload, uint32_t length);
    KXBOOL OnConfigString(const unsigned char *payload, uint32_t length);
    KXBOOL OnAirplaneList(const unsigned char *payload, uint32_t length);
    KXBOOL OnForceJoin(const unsigned char *payload, uint32_t length);
    KXBOOL OnColor(const unsigned char *payload, uint32_t length);
    // Objects and states (wzsocketclient_state.cpp).
    KXBOOL OnAddObject(const unsigned char *payload, uint32_t length);
    KXBOOL OnSmokeColor(const unsigned char *payload, uint32_t length);
    KXBOOL OnAirplaneState(const unsigned char *payload, uint32_t length);
    KXBOOL OnObjectLine(const unsigned char *payload, uint32_t length);   // airplane and ground command lines
    KXBOOL OnTurretState(const unsigned char *payload, uint32_t length);  // airplane and ground turrets
    KXBOOL OnRemoveGround(const unsigned char *payload, uint32_t length);
    KXBOOL OnAssignSideWindow(const unsigned char *payload, uint32_t length);
    KXBOOL OnGroundState(const unsigned char *payload, uint32_t length);
    KXBOOL OnSetTestAutopilot(const unsigned char *payload, uint32_t length);  // a dogfight pilot for the airplane
    KXBOOL OnReviveGround(const unsigned char *payload, uint32_t length);
    // Combat (wzsocketclient_combat.cpp).
    KXBOOL OnLockOn(const unsigned char *payload, uint32_t length);
    KXBOOL OnMissileLaunch(const unsigned char *payload, uint32_t length);
    KXBOOL OnGetDamage(const unsigned char *payload, uint32_t length);
    KXBOOL OnWeaponConfig(const unsigned char *payload, uint32_t length);
    KXBOOL OnReportScore(const unsigned char *payload, uint32_t length);  // into the loss or the kill log, and shown
    KXBOOL CannotAdd(const char *message);                                // the message and error 2 to the server; KXFALSE
    void ApplyReceivedStates(void);                                       // every airplane's pending state, then none
    KXBOOL Echo(const unsigned char *payload, uint32_t length) { return SendPacket(length, payload); }
    KXBOOL SendRemove(uint32_t code, uint32_t key, KXBOOL flag);

    WzNetClock &clock;
    WzSimulation *sim;  // not owned
    const WzNetConfig &cfg;
    std::string userName;
    WzNetMessageList messages;
    WzNetChatLog *chatLog = nullptr;  // not owned
    WzNetFrameCutter cutter;
    WzNetSendQueue queue;

    KXBOOL logOnComplete = KXFALSE;
    KXBOOL joinApproved = KXFALSE;
    KXBOOL joinRejected = KXFALSE;
    KXBOOL joinAcknowledged = KXFALSE;
    KXBOOL waitingForJoinApproval = KXFALSE;
    double nextResendTime = 0.0;        // simulation s
    KXBOOL useMissile = KXTRUE;         // the server's permission of guided missiles
    KXBOOL useUnguidedWeapon = KXTRUE;  // and of unguided weapons
    KXBOOL ready = KXFALSE;
    KXBOOL fieldMissing = KXFALSE;
    KXBOOL endReasonRequested = KXFALSE;
    int endReason = 0;
    int lastErrorCode = 0;
    uint32_t serverVersion = 0;
    std::string serverField;                 // the name of the field the server flies
    std::vector<std::string> serverAirType;  // each name once, in arrival order
    KXBOOL listedAirplaneAvailable = KXFALSE;
    std::vector<uint32_t> pendingUnjoin;
    std::vector<uint32_t> pendingRemoveAir, pendingRemoveGround;  // removals sent and not read back
    KXBOOL sideWindowReceived = KXFALSE;
    WzAirplane *sideWindowAir = nullptr;                    // not owned
    double sideWindowHeading = 0.0, sideWindowPitch = 0.0;  // rad
    std::vector<WzNetworkScoreLog> lossLog, killLog;
};

#endif
