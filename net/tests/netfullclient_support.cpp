/*
 * Runs a real WzSocketClient with its own world against the test server, one frame at a time in a
 * single thread. WzTestRunWith alternates server and client frames until a condition holds, and
 * WzTestJoinFullClient uses it twice, for the log-on and for the join.
 */
#include "net/tests/netfullclient.h"

#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"
#include "net/tests/netserverfixture.h"
#include "net/wznetpayload.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

WzTestFullClient::WzTestFullClient(KxNetTransport &transport, WzNetClock &clock, int port, const char *name) : clock(clock), name(name)
{
    KxRecordingOutput quiet;
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = opt.groundFromProgramDir = opt.fieldFromProgramDir = KXTRUE;
    world.LoadTemplate(opt);
    world.PrepareSimulation();
    // The client is given the world's simulation, so the world must be loaded and prepared first.
    client = std::make_unique<WzSocketClient>(transport, clock, name, port, world.GetSimulation(), cfg);
    client->Start();
    client->Connect("127.0.0.1", clock.Now());
}

WzTestFullClient::~WzTestFullClient()
{
    // The client goes before the simulation it was given is terminated.
    client.reset();
    KxRecordingOutput quiet;
    world.TerminateSimulation();
}

WzAirplane *WzTestFullClient::Own(void)
{
    return world.GetSimulation()->GetPlayerAirplane();
}

void WzTestFullClient::Frame(double simTime)
{
    KxRecordingOutput quiet;
    world.GetSimulation()->SetClock(simTime);
    if (client->IsConnected() != KXTRUE) {
        client->CheckConnect(clock.Now());
    } else if (!logOnSent) {
        // The flag stays false when sending fails, so the log-on is tried again in the next frame.
        logOnSent = client->SendLogOn(name, WZNET_VERSION) == KXTRUE;
    }
    if (WzAirplane *air = Own()) {
        air->Prop().SetPositionAndAttitude(flyTo, air->GetAttitude());
        client->NotifyAirplaneState();
    }
    client->ClientFrame();
    // The messages are copied before Clear, so log keeps those of earlier frames too.
    for (int i = 0; i < client->Messages().GetNum(); ++i) {
        log.push_back(client->Messages().Get(i));
    }
    client->Messages().Clear();
}

bool WzTestRunWith(WzTestNetServer &net, WzTestFullClient &client, const std::function<bool()> &done)
{
    for (int i = 0; i < 400 && !done(); ++i) {
        net.Frame();
        client.Frame(net.simTime);
    }
    // done is asked again after the loop, so it must bear repeated calls, and a condition met by
    // the 400th frame still counts.
    return done();
}

bool WzTestJoinFullClient(WzTestNetServer &net, WzTestFullClient &client, int user, const WzNetJoinRequest &request)
{
    if (!WzTestRunWith(net, client, [&] { return client.client->IsReady() == KXTRUE && client.client->IsLogOnComplete() == KXTRUE; })) {
        ADD_FAILURE() << client.name << "'s log-on";
        return false;
    }
    client.client->BeginJoin(request);
    if (!WzTestRunWith(net, client,
                       [&] { return client.Own() != nullptr && net.server->GetUserAirplane(user) != nullptr && net.server->GetUser(user)->joinState == 0; })) {
        ADD_FAILURE() << client.name << "'s join";
        return false;
    }
    // From here on Frame holds the airplane at the place where the join put it.
    client.flyTo = client.Own()->GetPosition();
    return true;
}
