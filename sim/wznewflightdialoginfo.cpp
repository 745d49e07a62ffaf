/*
 * Fills the records that the new-flight and new-drive dialogs start from and hand back.
 * SetFromConfig resets the record before applying the settings, so it must run before
 * SetFromOption, whose non-empty names then override single choices. The two start-position
 * methods walk the field's list and change nothing but start positions.
 */
#include "sim/wznewflightdialoginfo.h"

#include <cstring>

#include "app/wzflightconfig.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"

void WzNewFlightEnvironmentInfo::Initialize(void)
{
    specifyEnvironment = 1;
    windDir = 0.0;
    windSpeed = 0.0;
    dayOrNight = WZDAY;
    fog = 1;
    fogVisibility = 20000.0;
    cloudLayer.CleanUp();
}

void WzNewFlightDialogInfo::Initialize(void)
{
    addComputerAircraft = 1;
    playerAirplane.Initialize();
    advanceStartPos = 0;
    flyNow = 0;
    envInfo.Initialize();
    // All eight slots are reset, whether in use or not.
    for (int i = 0; i < maxNumWingman; ++i) {
        useWingman[i] = 0;
        wingman[i].Initialize();
    }
    formation = 0;
}

// A name the airplane block could not write back (one holding a double quote) is refused
// by the record and stays empty, so no loading is looked up for it.
void WzNewFlightDialogInfo::SetFromConfig(const WzWorld &world, const WzFlightConfig &cfg)
{
    Initialize();
    fieldName = cfg.defField;
    playerAirplane.SetStartPos(cfg.defStartPos.Txt());
    if (playerAirplane.SetTypeName(cfg.defAirplane.Txt()) == KXOK) {
        const WzAirplaneTemplate *tmpl = world.GetAirplaneTemplate(cfg.defAirplane.Txt());
        if (tmpl != nullptr && tmpl->GetProperty() != nullptr) {
            tmpl->GetProperty()->GetWeaponConfig(playerAirplane.weaponCfg);
        }
    }
    // Set even when the type is refused or unknown to the world.
    playerAirplane.fuel = 75;
}

// A name the record refuses (one holding a double quote) leaves the one it had.
void WzNewFlightDialogInfo::SetFromOption(const WzNewFlightDialogOption &option)
{
    if (option.fieldName.Strlen() > 0) {
        fieldName = option.fieldName;
    }
    if (option.airplaneName.Strlen() > 0) {
        playerAirplane.SetTypeName(option.airplaneName.Txt());
    }
    if (option.startPosName.Strlen() > 0) {
        playerAirplane.SetStartPos(option.startPosName.Txt());
    }
    advanceStartPos = option.advanceStartPos;
}

void WzNewFlightDialogInfo::AutoSetStartPosition(const WzWorld &world, const char *fieldName)
{
    KxString name;
    // Position 0 is the player's, so position n goes to wingman[n - 1]; n may reach 8, which fills
    // the last slot.
    for (int n = 0; n <= maxNumWingman && world.GetFieldStartPositionName(name, fieldName, n) == KXOK; ++n) {
        (n == 0 ? playerAirplane : wingman[n - 1]).SetStartPos(name.Txt());
    }
}

void WzNewFlightDialogInfo::AutoSetWingmanStartPosition(const WzWorld &world, const char *fieldName, const char *userStartPos)
{
    KxString name;
    int next = 0;
    for (int n = 0; next < maxNumWingman && world.GetFieldStartPositionName(name, fieldName, n) == KXOK; ++n) {
        // Only an assignment advances next, so skipping leaves no gap: with A, B, C and user
        // position B, slots 0 and 1 get A and C. A null userStartPos skips nothing.
        if (userStartPos == nullptr || strcmp(name.Txt(), userStartPos) != 0) {
            wingman[next++].SetStartPos(name.Txt());
        }
    }
}

void WzNewDriveDialogInfo::Initialize(void)
{
    fieldName.Set("");
    gndObjIndex = 0;
    flyNow = 0;
}
