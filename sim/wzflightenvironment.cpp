#include "sim/wzsimulation.h"

#include "scenery/kxscenery.h"

namespace {

// What the environment changes: the field's colour factors, the fog colour (a grey) and the
// size of the field's light points.
struct EnvironmentLook {
    double scaleR, scaleG, scaleB;
    double fogGrey;
    int lightPointSizePix;
};

const EnvironmentLook dayLook = {1.0, 1.0, 0.7, 0.6, 1};
const EnvironmentLook nightLook = {0.1, 0.1, 1.0, 0.1, 4};

}  // namespace

void WzSimulation::SetEnvironment(WZENVIRONMENT env)
{
    environment = env;
    EnforceEnvironment();
}

// Day and night each have their look; any other value stored changes nothing.
void WzSimulation::EnforceEnvironment(void)
{
    const EnvironmentLook *look = (environment == WZDAY ? &dayLook : (environment == WZNIGHT ? &nightLook : nullptr));
    if (look == nullptr) {
        return;
    }
    field.ApplyColorScale(look->scaleR, look->scaleG, look->scaleB);
    fogColor.SetDoubleRGB(look->fogGrey, look->fogGrey, look->fogGrey);
    KxScenery::lightPointSizePix = look->lightPointSizePix;
}

// The settings keep the visibility as given and always draw fog; the weather switches its
// fog as asked and keeps the visibility within its own limits, at once.
void WzSimulation::SetFog(KXBOOL fog, const double &visibility)
{
    cfgPtr->fogVisibility = visibility;
    cfgPtr->drawFog = KXTRUE;
    weather->SetFog(fog);
    weather->SetFogVisibility(visibility);
}

void WzSimulation::MakeSolidCloud(int n, const KxVec3 &center, const double &range, const double &size, const double &y0, const double &y1)
{
    solidCloud->Make(n, center, range, size, y0, y1);
}

void WzSimulation::PrepareClouds(KXBOOL networkPeer)
{
    if (networkPeer == KXTRUE) {
        return;
    }
    const WzAirplane *player = GetPlayerAirplane();
    const KxVec3 center = player != nullptr ? player->GetPosition() : KxVec3(0.0, 0.0, 0.0);
    const double altitude = cfgPtr->cloudAltitude;
    if (cfgPtr->cloudType == flatCloudType) {
        if (cloud->IsReady() != KXTRUE) {
            cloud->Scatter(16, center, 20000.0, 1000.0, altitude);
        }
        if (cloud->IsReady() == KXTRUE && cfgPtr->useOpenGlListForCloud == KXTRUE) {
            cloud->MakeOpenGlList();
        }
    } else if (cfgPtr->cloudType == solidCloudType && solidCloud->IsReady() != KXTRUE) {
        solidCloud->Make(12, center, 30000.0, 6000.0, altitude - 400.0, altitude + 400.0);
    }
}

void WzSimulation::SetNetServer(WzNetLaunchSink *server)
{
    netServer = server;
    weaponHolder.SetNetServer(server);
    explosionHolder.SetNetServer(server);
}

void WzSimulation::SetNetClient(WzNetLaunchSink *client)
{
    netClient = client;
    weaponHolder.SetNetClient(client);
    explosionHolder.SetNetClient(client);
}

int WzSimulation::NetServerGetNumConnectedUser(void) const
{
    return netServer != nullptr ? netServer->GetNumConnectedUser() : 0;
}

void WzSimulation::TestSolidCloud(void)
{
    solidCloud->Test();
}

KXRESULT WzSimulation::SetAllowedWeaponType(unsigned int allowed)
{
    allowedWeaponType = allowed;
    return KXOK;
}

void WzSimulation::AllowWeaponBit(unsigned int bit, KXBOOL allow)
{
    if (allow == KXTRUE) {
        allowedWeaponType |= bit;
    } else {
        allowedWeaponType &= ~bit;
    }
}

void WzSimulation::AllowGun(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_GUN, allow);
}

void WzSimulation::AllowRocket(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_ROCKET, allow);
}

void WzSimulation::AllowAAM(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_AAM, allow);
}

void WzSimulation::AllowAGM(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_AGM, allow);
}

void WzSimulation::AllowBomb(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_BOMB, allow);
}

// The result of the load is passed on; with apply exactly KXTRUE the environment is stored
// (its colours follow at the next EnforceEnvironment) and the weather takes the settings' fog,
// even after a failed load.
KXRESULT WzSimulation::LoadConfigFile(const wchar_t *fn, KXBOOL apply)
{
    const KXRESULT result = cfgPtr->Load(fn);
    if (apply == KXTRUE) {
        environment = cfgPtr->env;
        weather->SetFog(cfgPtr->drawFog);
        weather->SetFogVisibility(cfgPtr->fogVisibility);
    }
    return result;
}

KXRESULT WzSimulation::SendConfigString(const char *line)
{
    return cfgPtr->SendCommand(line);
}

void WzSimulation::SetBlackOut(KXBOOL blackOut)
{
    cfgPtr->blackOut = blackOut;
}

void WzSimulation::SetMidAirCollision(KXBOOL midAir)
{
    cfgPtr->midAirCollision = midAir;
}

void WzSimulation::SetCanLandAnywhere(KXBOOL landAnywhere)
{
    cfgPtr->canLandAnywhere = landAnywhere;
}

void WzSimulation::SetShowUserName(int mode)
{
    cfgPtr->showUserName = mode;
}

void WzSimulation::SetDisableThirdAirplaneView(KXBOOL disable)
{
    cfgPtr->noExtAirView = disable;
}

const char *WzSimulation::FinalAirplaneStateString(WZFLIGHTSTATE state) const
{
    switch (state) {
    case WZFLYING:
    case WZSTALL:
        return "STILL FLYING, NOT LANDED";
    case WZGROUND:
        return "LANDED";
    case WZDEAD:
    case WZDEADSPIN:
    case WZDEADFLATSPIN:
        return "DEAD";
    case WZGROUNDSTATIC:
        return "LANDED AND SAFELY STOPPED";
    case WZOVERRUN:
        return "OVERRUN";
    default:
        return "UNKNOWN";
    }
}
