#include "sim/wzflightenvironment.h"

#include "scenery/kxscenery.h"
#include "sim/wzsimulation.h"
#include "world/wzfield.h"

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

// The sky and ground colours of a flight before a field and of a field without a scenery.
void SetDefaultFieldColors(KxColor &sky, KxColor &ground)
{
    sky.SetIntRGB(0, 128, 192);
    ground.SetIntRGB(0, 0, 160);
}

}  // namespace

WzFlightEnvironment::WzFlightEnvironment(WzSimulation &sim) : sim(sim), fogColor(0.6, 0.6, 0.6)
{
    SetDefaultFieldColors(skyColor, groundColor);
}

void WzFlightEnvironment::SetEnvironment(WZENVIRONMENT env)
{
    environment = env;
    EnforceEnvironment();
}

// Day and night each have their look; any other value stored changes nothing. Before a
// field is placed there are no colour factors to set.
void WzFlightEnvironment::EnforceEnvironment(void)
{
    const EnvironmentLook *look = (environment == WZDAY ? &dayLook : (environment == WZNIGHT ? &nightLook : nullptr));
    if (look == nullptr) {
        return;
    }
    WzField *field = sim.GetField();
    if (field != nullptr) {
        field->ApplyColorScale(look->scaleR, look->scaleG, look->scaleB);
    }
    fogColor.SetDoubleRGB(look->fogGrey, look->fogGrey, look->fogGrey);
    KxScenery::lightPointSizePix = look->lightPointSizePix;
}

void WzFlightEnvironment::TakeFieldLook(const WzField &fld)
{
    const KxScenery *scn = fld.GetFieldPtr();
    if (scn == nullptr || fld.GetGroundSkyColor(groundColor, skyColor) != KXOK) {
        SetDefaultFieldColors(skyColor, groundColor);
    }
    if (scn != nullptr) {
        fieldSpecular = scn->GetSpecular();
    }
}

// The settings keep the visibility as given and always draw fog; the weather switches its
// fog as asked and keeps the visibility within its own limits, at once.
void WzFlightEnvironment::SetFog(KXBOOL fog, const double &visibility)
{
    WzFlightConfig &cfg = sim.GetConfig();
    cfg.fogVisibility = visibility;
    cfg.drawFog = KXTRUE;
    weather.SetFog(fog);
    weather.SetFogVisibility(visibility);
}

void WzFlightEnvironment::MakeSolidCloud(int n, const KxVec3 &center, const double &range, const double &size, const double &y0, const double &y1)
{
    solidCloud.Make(n, center, range, size, y0, y1);
}

void WzFlightEnvironment::TestSolidCloud(void)
{
    solidCloud.Test();
}

void WzFlightEnvironment::PrepareClouds(KXBOOL networkPeer)
{
    if (networkPeer == KXTRUE) {
        return;
    }
    const WzFlightConfig &cfg = sim.GetConfig();
    const WzAirplane *player = sim.GetPlayerAirplane();
    const KxVec3 center = player != nullptr ? player->GetPosition() : KxVec3(0.0, 0.0, 0.0);
    const double altitude = cfg.cloudAltitude;
    if (cfg.cloudType == flatCloudType) {
        if (cloud.IsReady() != KXTRUE) {
            cloud.Scatter(16, center, 20000.0, 1000.0, altitude);
        }
        if (cloud.IsReady() == KXTRUE && cfg.useOpenGlListForCloud == KXTRUE) {
            cloud.MakeOpenGlList();
        }
    } else if (cfg.cloudType == solidCloudType && solidCloud.IsReady() != KXTRUE) {
        solidCloud.Make(12, center, 30000.0, 6000.0, altitude - 400.0, altitude + 400.0);
    }
}

KXRESULT WzFlightEnvironment::SetAllowedWeaponType(unsigned int allowed)
{
    allowedWeaponType = allowed;
    return KXOK;
}

void WzFlightEnvironment::AllowWeaponBit(unsigned int bit, KXBOOL allow)
{
    if (allow == KXTRUE) {
        allowedWeaponType |= bit;
    } else {
        allowedWeaponType &= ~bit;
    }
}

void WzFlightEnvironment::AllowGun(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_GUN, allow);
}

void WzFlightEnvironment::AllowRocket(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_ROCKET, allow);
}

void WzFlightEnvironment::AllowAAM(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_AAM, allow);
}

void WzFlightEnvironment::AllowAGM(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_AGM, allow);
}

void WzFlightEnvironment::AllowBomb(KXBOOL allow)
{
    AllowWeaponBit(WZALLOW_BOMB, allow);
}

// The result of the load is passed on; with apply exactly KXTRUE the environment is stored
// (its colours follow at the next EnforceEnvironment) and the weather takes the settings' fog,
// even after a failed load.
KXRESULT WzFlightEnvironment::LoadConfigFile(const wchar_t *fn, KXBOOL apply)
{
    WzFlightConfig &cfg = sim.GetConfig();
    const KXRESULT result = cfg.Load(fn);
    if (apply == KXTRUE) {
        environment = cfg.env;
        weather.SetFog(cfg.drawFog);
        weather.SetFogVisibility(cfg.fogVisibility);
    }
    return result;
}

KXRESULT WzFlightEnvironment::SendConfigString(const char *line)
{
    return sim.GetConfig().SendCommand(line);
}

void WzFlightEnvironment::SetBlackOut(KXBOOL blackOut)
{
    sim.GetConfig().blackOut = blackOut;
}

void WzFlightEnvironment::SetMidAirCollision(KXBOOL midAir)
{
    sim.GetConfig().midAirCollision = midAir;
}

void WzFlightEnvironment::SetCanLandAnywhere(KXBOOL landAnywhere)
{
    sim.GetConfig().canLandAnywhere = landAnywhere;
}

void WzFlightEnvironment::SetShowUserName(int mode)
{
    sim.GetConfig().showUserName = mode;
}

void WzFlightEnvironment::SetDisableThirdAirplaneView(KXBOOL disable)
{
    sim.GetConfig().noExtAirView = disable;
}
