#ifndef WZ_SIM_WZFLIGHTENVIRONMENT_H
#define WZ_SIM_WZFLIGHTENVIRONMENT_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "render/wzenvironment.h"
#include "weapon/wzclouds.h"
#include "weapon/wzsolidclouds.h"
#include "weapon/wzweather.h"

class WzField;
class WzSimulation;

// The environment of one flight: day or night and the colours they give the field, the fog
// and the field's light points; the sky and ground colours of the placed field; the weather
// with the weather the flight started in; the flat and solid clouds; the kinds of weapons
// allowed; and the settings that the flight's set-up writes (the settings file, single
// settings lines and switches).
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetFlightEnvironment); the flight's lookup answers the current weather with
// this weather. The settings themselves stay the flight's (WzSimulation::GetConfig): the
// environment writes them and reads the cloud type and altitude. Main thread only.
//
// Files: wzflightenvironment.cpp.
class WzFlightEnvironment {
public:
    // The bits of the allowed weapon kinds
    enum : unsigned int { WZALLOW_GUN = 1, WZALLOW_ROCKET = 2, WZALLOW_AAM = 4, WZALLOW_AGM = 8, WZALLOW_BOMB = 16 };
    static constexpr int flatCloudType = 1, solidCloudType = 2;  // the settings' CLOUDTYPE

    // Day, fog (0.6, 0.6, 0.6), sky (0, 128, 192), ground (0, 0, 160), alpha 255, no specular
    // field, every weapon allowed, the weather's defaults and no clouds.
    explicit WzFlightEnvironment(WzSimulation &sim);
    WzFlightEnvironment(const WzFlightEnvironment &) = delete;
    WzFlightEnvironment &operator=(const WzFlightEnvironment &) = delete;

    // Day and night
    void SetEnvironment(WZENVIRONMENT env);  // stored, then applied
    // Day and night: the placed field's colour factors, the fog colour and the light points'
    // size; any other value stored changes nothing.
    void EnforceEnvironment(void);
    WZENVIRONMENT GetEnvironment(void) const { return environment; }

    // Colours
    void SetFogColor(KxColor col) { fogColor = col; }
    void SetSkyColor(KxColor col) { skyColor = col; }
    void SetGroundColor(KxColor col) { groundColor = col; }
    const KxColor &GetFogColor(void) const { return fogColor; }
    const KxColor &GetSkyColor(void) const { return skyColor; }
    const KxColor &GetGroundColor(void) const { return groundColor; }
    // A field being placed: its scenery's ground and sky colours (the defaults without a
    // scenery) and, with a scenery, its specular switch.
    void TakeFieldLook(const WzField &fld);
    KXBOOL GetFieldSpecular(void) const { return fieldSpecular; }

    // Weather
    WzWeather &GetWeather(void) { return weather; }
    const WzWeather &GetWeather(void) const { return weather; }
    void SetFog(KXBOOL fog, const double &visibility);          // the settings' fog drawn at visibility (m); the weather's fog switched, at once
    void KeepStartWeather(void) { startWeather = weather; }     // at the preparation of a flight
    void RestoreStartWeather(void) { weather = startWeather; }  // after it: flown or replayed again under it

    // Clouds
    WzClouds &GetClouds(void) { return cloud; }
    const WzClouds &GetClouds(void) const { return cloud; }
    WzSolidClouds &GetSolidClouds(void) { return solidCloud; }
    const WzSolidClouds &GetSolidClouds(void) const { return solidCloud; }
    void MakeSolidCloud(int n, const KxVec3 &center, const double &range, const double &size, const double &y0, const double &y1);  // n more solid clouds
    void TestSolidCloud(void);  // the solid clouds' test, which does nothing
    // The clouds of the settings' cloud type round the player (the origin without one), made
    // only when there are none yet and no network peer is attached: 16 flat patches at the
    // cloud altitude (their buffer made when "OGLSTCLUD" is on), or 12 solid clouds from 400 m
    // below to 400 m above it.
    void PrepareClouds(KXBOOL networkPeer);

    // Weapons allowed
    KXRESULT SetAllowedWeaponType(unsigned int allowed);  // KXOK
    unsigned int GetAllowedWeaponType(void) const { return allowedWeaponType; }
    void AllowGun(KXBOOL allow);  // each: the kind's bit set for exactly KXTRUE, cleared for any other value
    void AllowRocket(KXBOOL allow);
    void AllowAAM(KXBOOL allow);
    void AllowAGM(KXBOOL allow);
    void AllowBomb(KXBOOL allow);

    // Settings of the flight
    // The settings file into the flight's settings; with apply exactly KXTRUE the environment
    // is stored (applied at the next EnforceEnvironment) and the weather takes the settings'
    // fog, also after a failed load. The load's result.
    KXRESULT LoadConfigFile(const wchar_t *fn, KXBOOL apply);
    KXRESULT SendConfigString(const char *line);  // one settings line to the flight's settings; their answer
    void SetBlackOut(KXBOOL blackOut);
    void SetMidAirCollision(KXBOOL midAir);
    void SetCanLandAnywhere(KXBOOL landAnywhere);
    void SetShowUserName(int mode);                    // 2 never, above 3 a range in m, else always
    void SetDisableThirdAirplaneView(KXBOOL disable);  // outside views of other airplanes refused

private:
    void AllowWeaponBit(unsigned int bit, KXBOOL allow);  // set for exactly KXTRUE, else cleared

    WzSimulation &sim;
    WZENVIRONMENT environment = WZDAY;
    KxColor fogColor, skyColor, groundColor;
    KXBOOL fieldSpecular = KXFALSE;
    unsigned int allowedWeaponType = 0xffffffffu;  // 1 gun, 2 rocket, 4 AAM, 8 AGM, 16 bomb
    WzWeather weather;                             // the current weather
    WzClouds cloud;                                // the flat clouds
    WzSolidClouds solidCloud;                      // the solid clouds
    WzWeather startWeather;                        // the weather when the flight was prepared
};

#endif
