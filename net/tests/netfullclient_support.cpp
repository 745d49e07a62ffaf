#include "net/tests/netfullclient.h"

#include "base/tests/kxrecordingoutput.h"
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
    client = std::make_unique<WzSocketClient>(transport, clock, name, port, world.GetSimulation(), cfg);
    client->Start();
    client->Connect("127.0.0.1", clock.Now());
}

WzTestFullClient::~WzTestFullClient()
{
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
        logOnSent = client->SendLogOn(name, WZNET_VERSION) == KXTRUE;
    }
    if (WzAirplane *air = Own()) {
        air->Prop().SetPositionAndAttitude(flyTo, air->GetAttitude());
        client->NotifyAirplaneState();
    }
    client->ClientFrame();
    for (int i = 0; i < client->Messages().GetNum(); ++i) {
        log.push_back(client->Messages().Get(i));
    }
    client->Messages().Clear();
}
