/*
 * Defines the weapon shapes shared by the whole program and drives their loading, lookup and
 * release from one table. Loading fills the shapes, and drawing then picks one by weapon code and
 * detail, so a body and its shadow come from the same choice. The shapes are static objects, so a
 * pointer to one stays good before loading and after release. The last part hands the smoke trails
 * of the active weapons to the particle manager, where flares take a route of their own.
 */
#include "app/wzstdio.h"
#include "base/kxmatrix4x4.h"
#include "render/wzvisual.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"

WzVisualDnm WzWeapon::aim9, WzWeapon::aim9s, WzWeapon::agm65, WzWeapon::agm65s, WzWeapon::bomb, WzWeapon::rocket, WzWeapon::rockets;
WzVisualDnm WzWeapon::aim_coarse, WzWeapon::agm_coarse, WzWeapon::bomb_coarse, WzWeapon::rocket_coarse;
WzVisualDnm WzWeapon::aim120, WzWeapon::aim120s, WzWeapon::aim120_coarse, WzWeapon::bomb250, WzWeapon::bomb250_coarse, WzWeapon::bomb500hd,
    WzWeapon::bomb500hds, WzWeapon::bomb500hd_coarse;
WzVisualDnm WzWeapon::aim9x, WzWeapon::aim9xs, WzWeapon::aim9x_coarse, WzWeapon::flarePod, WzWeapon::fuelTank;

namespace {

// Every shared shape with its file and the message when the file cannot be read, in the
// order they are loaded.
struct ShapeFile {
    WzVisualDnm *shape;
    const wchar_t *file;
    const char *message;
};

// The position in this table is the index that GetMissilePatternFile and GetMissilePattern take: 0
// is misc/aim9.srf, 4 is misc/bomb.srf and 23 is misc/fueltank.srf. Loading and freeing walk the
// same table, so a new shape needs a row here to be read and released with the others.
const ShapeFile shapeFiles[] = {
    {&WzWeapon::aim9, L"misc/aim9.srf", "Cannot read AIM-9 pattern\n"},
    {&WzWeapon::aim9s, L"misc/aim9s.srf", "Cannot read AIM-9(silent) pattern\n"},
    {&WzWeapon::agm65, L"misc/agm65.srf", "Cannot read AGM-65 pattern.\n"},
    {&WzWeapon::agm65s, L"misc/agm65s.srf", "Cannot read AGM-65(silent) pattern.\n"},
    {&WzWeapon::bomb, L"misc/bomb.srf", "Cannot read BOMB pattern.\n"},
    {&WzWeapon::rocket, L"misc/rocket.srf", "Cannot read ROCKET pattern.\n"},
    {&WzWeapon::rockets, L"misc/rockets.srf", "Cannot read ROCKET(silent) pattern.\n"},
    {&WzWeapon::aim_coarse, L"misc/aim_coarse.srf", "Cannot read AIM(coarse) pattern.\n"},
    {&WzWeapon::agm_coarse, L"misc/agm_coarse.srf", "Cannot read AGM(coarse) pattern.\n"},
    {&WzWeapon::bomb_coarse, L"misc/bomb_coarse.srf", "Cannot read BOMB(coarse) pattern.\n"},
    {&WzWeapon::rocket_coarse, L"misc/rocket_coarse.srf", "Cannot read ROCKET(coarse) pattern.\n"},
    {&WzWeapon::aim120, L"misc/aim120.srf", "Cannot read AIM120 pattern.\n"},
    {&WzWeapon::aim120s, L"misc/aim120s.srf", "Cannot read AIM120 (silent) pattern.\n"},
    {&WzWeapon::aim120_coarse, L"misc/aim120_coarse.srf", "Cannot read AIM120 (coarse) pattern.\n"},
    {&WzWeapon::bomb250, L"misc/bomb250.srf", "Cannot read BOMB250 pattern.\n"},
    {&WzWeapon::bomb250_coarse, L"misc/bomb250_coarse.srf", "Cannot read BOMB250(coarse) pattern.\n"},
    {&WzWeapon::bomb500hd, L"misc/bomb500hd.srf", "Cannot read BOMB500HD pattern.\n"},
    {&WzWeapon::bomb500hds, L"misc/bomb500hds.srf", "Cannot read BOMB500HD (silent) pattern.\n"},
    {&WzWeapon::bomb500hd_coarse, L"misc/bomb500hd_coarse.srf", "Cannot read BOMB500HD (coarse) pattern.\n"},
    {&WzWeapon::aim9x, L"misc/aim9x.srf", "Cannot read AIM9X pattern.\n"},
    {&WzWeapon::aim9xs, L"misc/aim9xs.srf", "Cannot read AIM9X (silent) pattern.\n"},
    {&WzWeapon::aim9x_coarse, L"misc/aim9x_coarse.srf", "Cannot read AIM9X (coarse) pattern.\n"},
    {&WzWeapon::flarePod, L"misc/flarepod.srf", "Cannot read Flare Pod pattern.\n"},
    {&WzWeapon::fuelTank, L"misc/fueltank.srf", "Cannot read fuel tank pattern.\n"},
};

const int flarePodCode = 11;  // the code a hard point with flares is drawn by

}  // namespace

// A shape that cannot be read leaves the result KXERR but does not stop the loading: one
// missing file must not take the shapes of every later kind with it.
KXRESULT WzWeaponHolder::LoadMissilePattern(void)
{
    KXRESULT result = KXOK;
    for (const ShapeFile &entry : shapeFiles) {
        // Skipping what is loaded lets every new holder call this again: only shapes still empty
        // cost a file read.
        if (entry.shape->HasModel() == KXTRUE) {
            continue;
        }
        entry.shape->Load(entry.file);
        // Success is judged by whether the shape now has a model, not by what Load returns.
        if (entry.shape->HasModel() != KXTRUE) {
            wzStderr.Printf("%s", entry.message);
            result = KXERR;
        }
    }
    return result;
}

const wchar_t *WzWeaponHolder::GetMissilePatternFile(int i)
{
    // The bound comes from the table itself, so a caller can count i up from 0 until null: with 24
    // rows, 23 gives a file, while 24 and -1 give null.
    const int n = (int)(sizeof(shapeFiles) / sizeof(shapeFiles[0]));
    return 0 <= i && i < n ? shapeFiles[i].file : nullptr;
}

// Takes the same index as GetMissilePatternFile. Null means an index out of range, not a file that
// failed to load.
const WzVisualDnm *WzWeaponHolder::GetMissilePattern(int i)
{
    const int n = (int)(sizeof(shapeFiles) / sizeof(shapeFiles[0]));
    return 0 <= i && i < n ? shapeFiles[i].shape : nullptr;
}

// This empties the shapes for every holder at once, since they are shared. The objects stay in
// place, and LoadMissilePattern reads again those left without a model.
void WzWeaponHolder::FreeMissilePattern(void)
{
    for (const ShapeFile &entry : shapeFiles) {
        if (entry.shape->HasModel() == KXTRUE) {
            entry.shape->CleanUp();
        }
    }
}

const WzVisualDnm *WzWeapon::GetMountedShape(int type, KXBOOL coarse)
{
    // Only the exact value KXTRUE selects the coarse shape: WZWEAPON_AIM9 then gives aim_coarse,
    // and with any other value aim9s.
    const bool c = coarse == KXTRUE;
    switch (type) {
    case WZWEAPON_AIM9:
        return c ? &aim_coarse : &aim9s;
    case WZWEAPON_AGM65:
        return c ? &agm_coarse : &agm65s;
    case WZWEAPON_B500:
        return c ? &bomb_coarse : &bomb;
    case WZWEAPON_RKT:
        return c ? &rocket_coarse : &rockets;
    case WZWEAPON_AIM120:
        return c ? &aim120_coarse : &aim120s;
    case WZWEAPON_B250:
        return c ? &bomb250_coarse : &bomb250;
    case WZWEAPON_B500HD:
        return c ? &bomb500hd_coarse : &bomb500hds;
    case WZWEAPON_AIM9X:
        return c ? &aim9x_coarse : &aim9xs;
    // The pod and the tank have a single shape each, returned whatever coarse says.
    case flarePodCode:
        return &flarePod;
    case WZWEAPON_FUEL:
        return &fuelTank;
    default:
        return nullptr;  // gun, loose flares, smoke and every other code
    }
}

void WzWeapon::DrawVisual(int type, KXBOOL coarse, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att,
                          unsigned int drawFlag)
{
    const WzVisualDnm *shape = GetMountedShape(type, coarse);
    // Null stands for a code without a shape. A shape whose file failed to load is not null, so
    // its Draw is still called.
    if (shape != nullptr) {
        shape->Draw(viewMat, projMat, pos, att, drawFlag);
    }
}

void WzWeapon::DrawShadow(int type, KXBOOL coarse, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att,
                          const KxMatrix4x4 &projPlnMat)
{
    // The lookup is the one DrawVisual uses, so equal type and coarse arguments give a shadow that
    // matches the body.
    const WzVisualDnm *shape = GetMountedShape(type, coarse);
    if (shape != nullptr) {
        shape->DrawShadow(viewMat, projMat, pos, att, projPlnMat);
    }
}

void WzWeapon::AddToParticleManager(KxGLParticleManager &manager, const double &ctime) const
{
    // Bullets, bombs and debris fly without a trail, and so does a missile or flare launched while
    // all trails were taken.
    if (trail == nullptr) {
        return;
    }
    // A spent weapon stays active while its smoke lasts, so its trail is still handed over, marked
    // as not live.
    const KXBOOL live = 0.0 < lifeRemain ? KXTRUE : KXFALSE;
    if (type == WZWEAPON_FLR) {
        trail->AddToParticleManagerAsFlare(manager, pos, ctime, live);
    } else {
        trail->AddToParticleManager(manager, pos, ctime, live);
    }
}

void WzWeaponHolder::AddToParticleManager(KxGLParticleManager &manager, const double &ctime) const
{
    for (const WzWeapon *w = activeList; w != nullptr; w = w->next) {
        w->AddToParticleManager(manager, ctime);
    }
}
