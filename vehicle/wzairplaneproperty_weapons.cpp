/*
 * Keeps what an airplane carries on its hard points and in its internal gun, flare and smoke
 * supplies, and turns trigger input into shots, bombs and flares. Each hard point is described by
 * an entry of weaponSlot (position, capacity per kind) and, at the same index, an entry of
 * weaponSlotLoading (what hangs there now), so the two arrays must grow and shrink together.
 * Loading goes through AddWeaponToSlot, either directly or from a configuration of code and value
 * pairs. Firing picks a hard point with ChooseSlotToFire, hands the launch to a WzWeaponHolder and
 * then takes one off the count. Damage, radar cross section, bomb impact and the target keys are
 * worked out from the same flight and loading state.
 */
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/wzrandom.h"
#include "base/kxconstants.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "scenery/wzunit.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweather.h"

namespace {

const double pi = 3.14159265358979323846;
const double weaponDegree = pi / 180.0;
const double weaponGravity = 9.807;  // m/s^2

// The fixed launch parameters of the guided missiles and the rocket.
struct MissileParameter {
    WZWEAPONTYPE kind;
    double maxSpeed;  // m/s
    double range;     // m; 0: the airplane's AGM or rocket range
    double turnRate;  // rad/s
    double seeker;    // rad, half angle
    int power;
};
// Angles are in radians: 0.5236 is 30 degrees, 0.3491 is 20, 1.3963 is 80 and 0.9599 is 55. The
// two kinds with range 0.0 take their range from the airplane in FireWeapon.
const MissileParameter missileParameter[] = {
    {WZWEAPON_AIM9, 1020.0, 5000.0, pi / 2.0, 0.5235987755982988, 12},
    {WZWEAPON_AIM9X, 1020.0, 5000.0, 1.3962634015954636, 0.5235987755982988, 12},
    {WZWEAPON_AIM120, 1360.0, 30000.0, 0.9599310885968813, 0.5235987755982988, 12},
    {WZWEAPON_AGM65, 340.0, 0.0, pi / 2.0, 0.3490658503988659, 12},
    {WZWEAPON_RKT, 800.0, 0.0, pi / 2.0, 0.0, 10},
};

// Doubles as the test for a kind launched as a missile: nullptr means that the kind is a bomb,
// tank, flare or gun, and FireWeapon branches on that.
const MissileParameter *FindMissileParameter(WZWEAPONTYPE kind)
{
    for (const MissileParameter &p : missileParameter) {
        if (p.kind == kind) {
            return &p;
        }
    }
    return nullptr;
}

bool IsBombKind(WZWEAPONTYPE kind)
{
    return kind == WZWEAPON_B500 || kind == WZWEAPON_B250 || kind == WZWEAPON_B500HD;
}

// Kinds fired from the fullest hard point, external ones first.
bool IsHardPointKind(WZWEAPONTYPE kind)
{
    return FindMissileParameter(kind) != nullptr || IsBombKind(kind) || kind == WZWEAPON_FUEL;
}

// Packs red into bits 16 to 23, green into 8 to 15 and blue into the lowest byte, so 255, 128, 0
// becomes 0xFF8000. RgbToColor is the inverse and ignores the bits above the 24.
int ColorToRgb(const KxColor &c)
{
    return (c.Ri() << 16) | (c.Gi() << 8) | c.Bi();
}

KxColor RgbToColor(int rgb)
{
    KxColor c;
    c.SetIntRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
    return c;
}

// a + b held within the range of an int: counts and capacities come from files and peers.
int ClampedSum(long long a, long long b)
{
    // The sum is formed in long long, so it cannot wrap before it is compared: INT_MAX + 1 comes
    // back as INT_MAX.
    const long long sum = a + b;
    return sum < INT_MIN ? INT_MIN : (INT_MAX < sum ? INT_MAX : (int)sum);
}

// The decimal number after the first c in word, if there is one.
void ReadNumberAfter(int &value, const char *word, char c)
{
    for (const char *p = word; *p != 0; ++p) {
        if (*p == c) {
            // strtol stops at the first character that is not a digit, so "*4&300" read with '*'
            // gives 4 and read with '&' gives 300. A mark with no digits behind it gives 0, not
            // the former value.
            value = (int)strtol(p + 1, nullptr, 10);
        }
    }
}

}  // namespace

// A new hard point is external and holds nothing: a maxLoad of 0 makes AddWeaponToSlot pass it
// over for that kind.
WzWeaponSlot::WzWeaponSlot() : position(0.0, 0.0, 0.0), isExternal(KXTRUE)
{
    for (int kind = 0; kind < numKind; ++kind) {
        maxLoad[kind] = 0;
        subUnitPerLoad[kind] = WzGetDefaultSubUnitPerLoadingUnit(kind);
    }
}

void WzAirplaneProperty::AddWeaponSlot(const KxVec3 &pos, const int maxLoad[WzWeaponSlot::numKind], const int subUnitPerLoad[WzWeaponSlot::numKind],
                                       KXBOOL isExternal)
{
    WzWeaponSlot slot;
    slot.position = pos;
    slot.isExternal = isExternal;
    for (int kind = 0; kind < WzWeaponSlot::numKind; ++kind) {
        slot.maxLoad[kind] = maxLoad[kind];
        slot.subUnitPerLoad[kind] = subUnitPerLoad[kind];
    }
    // The loading is appended only once the slot is in, and a failed loading takes the slot out
    // again. Code elsewhere uses an index from one array on the other without checking.
    if (weaponSlot.AppendItem(slot) == KXOK && weaponSlotLoading.AppendItem(WzWeaponSlotLoading()) != KXOK) {
        weaponSlot.Delete(weaponSlot.GetN() - 1);  // the two arrays stay parallel
    }
}

// Store words: "$INTERNAL" makes the hard point internal; a kind name, then "*n" for how
// many it holds and "&n" for the sub-units of one (a tank's kg). A name that gives no kind
// below 48 holds nothing.
KXRESULT WzAirplaneProperty::AddWeaponSlotByArgument(int ac, const KxString av[])
{
    // The line is gathered in a local slot and added only at the end, so a refused line leaves the
    // airplane as it was.
    WzWeaponSlot slot;
    if (ac < 4 || WzGetVec3(slot.position, 3, av + 1) != KXOK) {
        return KXERR;
    }
    for (int i = 4; i < ac; ++i) {
        const char *word = av[i].Txt();
        if (word[0] == '$') {
            if (strcmp(word, "$INTERNAL") == 0) {
                slot.isExternal = KXFALSE;
            }
            continue;
        }
        // A word that names no kind a hard point can hold refuses the line.
        const int kind = WzGetWeaponTypeByString(word);
        if (kind < 0 || WzWeaponSlot::numKind <= kind) {
            return KXERR;
        }
        // The defaults go in first because the numbers behind '*' and '&' are optional and
        // overwrite them only where the word has the mark.
        slot.maxLoad[kind] = WzGetDefaultWeaponLoadingUnit(kind);
        slot.subUnitPerLoad[kind] = WzGetDefaultSubUnitPerLoadingUnit(kind);
        ReadNumberAfter(slot.maxLoad[kind], word, '*');
        ReadNumberAfter(slot.subUnitPerLoad[kind], word, '&');
    }
    AddWeaponSlot(slot.position, slot.maxLoad, slot.subUnitPerLoad, slot.isExternal);
    return KXOK;
}

// Fills hard points in index order and returns how many were loaded, which may be less than n.
// With two points of 4 each, n = 6 puts 4 on the first and 2 on the second. For WZWEAPON_FUEL, n
// is kilograms, one call fills one tank, and the result is 1 however much went in.
int WzAirplaneProperty::AddWeaponToSlot(WZWEAPONTYPE kind, int n)
{
    if (kind == WZWEAPON_IFLR) {
        const int before = weapons.flares;
        // The internal supply is topped up whatever n is; the result is the number of flares
        // gained.
        weapons.flares = maxFlares;
        return weapons.flares - before;
    }
    if (kind < 0 || WzWeaponSlot::numKind <= kind || n < 1) {
        return 0;
    }
    int loaded = 0;
    for (long i = 0; i < (long)weaponSlot.GetN() && 0 < n; ++i) {
        const WzWeaponSlot &slot = weaponSlot[i];
        WzWeaponSlotLoading &loading = weaponSlotLoading[i];
        if (slot.maxLoad[kind] == 0) {
            continue;
        }
        if (kind == WZWEAPON_FUEL) {
            // A tank needs an empty hard point, even one holding another tank will not do, since a
            // loading has a single fuel amount.
            if (loading.count != 0) {
                continue;
            }
            loading.kind = WZWEAPON_FUEL;
            loading.count = 1;
            // A request of 500 kg on a point whose tank takes 300 loads 300; the other 200 are not
            // carried to the next point.
            loading.fuel = n < slot.subUnitPerLoad[kind] ? n : slot.subUnitPerLoad[kind];
            return 1;
        }
        // A loading of kind WZWEAPON_GUN stands for a free hard point, since gun rounds are not
        // kept on hard points, so it is reset whatever its count.
        if (loading.kind == WZWEAPON_GUN) {
            loading.Clear();
        } else if (loading.kind != kind && loading.count != 0) {
            continue;
        }
        loading.kind = kind;
        int room = slot.maxLoad[kind] - loading.count;
        // The count can exceed the capacity, and a negative room would make c negative and take
        // stores away.
        if (room < 0) {
            room = 0;
        }
        const int c = n < room ? n : room;
        loading.count += c;
        loading.launcherCode = kind == WZWEAPON_FLR ? 11 : 127;
        loading.keepLauncher = kind == WZWEAPON_FLR ? 1 : 0;
        n -= c;
        loaded += c;
    }
    return loaded;
}

// Replaces instead of adding: everything of the kind comes off before n go on, so the result is
// the new total for a kind counted in pieces. Other kinds keep their hard points.
int WzAirplaneProperty::LoadWeaponToSlot(WZWEAPONTYPE kind, int n)
{
    if (kind == WZWEAPON_IFLR) {
        weapons.flares = 0;
    } else {
        ClearSlotLoadingsOf(&kind, 1);
    }
    return AddWeaponToSlot(kind, n);
}

int WzAirplaneProperty::AddWeapon(WZWEAPONTYPE kind, int n)
{
    if (kind == WZWEAPON_IFLR) {
        weapons.flares = maxFlares;
        // Returns the whole internal supply here, whereas AddWeaponToSlot returns the gain.
        return weapons.flares;
    }
    return AddWeaponToSlot(kind, n);
}

// Gun rounds are stored as given, internal flares are capped at maxFlares, and other kinds are
// reloaded within what the hard points can take. For fuel, n is the kilograms of one tank.
void WzAirplaneProperty::SetNumWeapon(WZWEAPONTYPE kind, int n)
{
    if (kind == WZWEAPON_GUN) {
        weapons.gunRounds = n;
    } else if (kind == WZWEAPON_IFLR) {
        weapons.flares = n < maxFlares ? n : maxFlares;
    } else {
        LoadWeaponToSlot(kind, n);
    }
}

int WzAirplaneProperty::GetNumWeapon(WZWEAPONTYPE kind) const
{
    switch (kind) {
    case WZWEAPON_GUN:
        return weapons.gunRounds;
    case WZWEAPON_SMK:
        // Smoke is not counted in pieces: 1 stands for any oil left above the tolerance.
        return KxTolerance < weapons.smokeOil ? 1 : 0;
    case WZWEAPON_FLR:
        // Flares come from two supplies, the internal dispensers and the hard points, and
        // FireWeapon draws on both under this one kind.
        return ClampedSum(weapons.flares, GetNumSlotWeapon(WZWEAPON_FLR));
    default:
        return GetNumSlotWeapon(kind);
    }
}

int WzAirplaneProperty::GetNumSlotWeapon(WZWEAPONTYPE kind) const
{
    // Loadings marked WZWEAPON_GUN are free hard points, so their counts must not pass for gun
    // rounds.
    if (kind == WZWEAPON_GUN) {
        return 0;
    }
    int n = 0;
    for (const WzWeaponSlotLoading &loading : weaponSlotLoading) {
        if (loading.kind == kind) {
            n = ClampedSum(n, loading.count);
        }
    }
    return n;
}

int WzAirplaneProperty::GetMaxNumWeapon(WZWEAPONTYPE kind) const
{
    switch (kind) {
    case WZWEAPON_GUN:
        return maxGunRounds;
    case WZWEAPON_IFLR:
        return maxFlares;
    case WZWEAPON_FLR:
        return ClampedSum(maxFlares, GetMaxNumSlotWeapon(WZWEAPON_FLR));
    default:
        return GetMaxNumSlotWeapon(kind);
    }
}

int WzAirplaneProperty::GetMaxNumSlotWeapon(WZWEAPONTYPE kind) const
{
    // kind indexes maxLoad below, so values outside the table are turned away first.
    if (kind <= WZWEAPON_GUN || WzWeaponSlot::numKind <= kind) {
        return 0;
    }
    int n = 0;
    for (const WzWeaponSlot &slot : weaponSlot) {
        n = ClampedSum(n, slot.maxLoad[kind]);
    }
    return n;
}

void WzAirplaneProperty::ClearSlotLoadingsOf(const WZWEAPONTYPE kinds[], int n)
{
    for (WzWeaponSlotLoading &loading : weaponSlotLoading) {
        for (int i = 0; i < n; ++i) {
            if (loading.kind == kinds[i]) {
                loading.Clear();
                // The loading has just been reset, so its kind must not be compared with the rest
                // of the list.
                break;
            }
        }
    }
}

// Empties hard points only. Gun rounds, internal flares and smoke oil stay, which
// ApplyWeaponConfig relies on for values its configuration does not name.
void WzAirplaneProperty::UnloadAllWeapon(void)
{
    for (WzWeaponSlotLoading &loading : weaponSlotLoading) {
        loading.Clear();
    }
}

void WzAirplaneProperty::UnloadGuidedAAM(void)
{
    const WZWEAPONTYPE kinds[] = {WZWEAPON_AIM9, WZWEAPON_AIM9X, WZWEAPON_AIM120};
    ClearSlotLoadingsOf(kinds, 3);
}

void WzAirplaneProperty::UnloadGuidedAGM(void)
{
    const WZWEAPONTYPE kinds[] = {WZWEAPON_AGM65};
    ClearSlotLoadingsOf(kinds, 1);
}

// Also empties the gun and all turrets; tanks, flares and guided missiles stay.
void WzAirplaneProperty::UnloadUnguidedWeapon(void)
{
    weapons.gunRounds = 0;
    const WZWEAPONTYPE kinds[] = {WZWEAPON_RKT, WZWEAPON_B500, WZWEAPON_B250, WZWEAPON_B500HD};
    ClearSlotLoadingsOf(kinds, 4);
    for (WzRotatingTurretState &turret : turretState) {
        turret.numBullet = 0;
    }
}

KXBOOL WzAirplaneProperty::GuidedAAMIsLoaded(void) const
{
    return (0 < GetNumSlotWeapon(WZWEAPON_AIM9) || 0 < GetNumSlotWeapon(WZWEAPON_AIM9X) || 0 < GetNumSlotWeapon(WZWEAPON_AIM120)) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::GuidedAGMIsLoaded(void) const
{
    return 0 < GetNumSlotWeapon(WZWEAPON_AGM65) ? KXTRUE : KXFALSE;
}

// B500HD is not among the kinds tested, so an airplane with nothing but those answers KXFALSE
// here.
KXBOOL WzAirplaneProperty::FreeFallBombIsLoaded(void) const
{
    return (0 < GetNumSlotWeapon(WZWEAPON_B500) || 0 < GetNumSlotWeapon(WZWEAPON_B250)) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::AntiGroundWeaponIsLoaded(void) const
{
    return (0 < weapons.gunRounds || GuidedAGMIsLoaded() == KXTRUE || 0 < GetNumSlotWeapon(WZWEAPON_RKT) || FreeFallBombIsLoaded() == KXTRUE) ? KXTRUE
                                                                                                                                              : KXFALSE;
}

double WzAirplaneProperty::GetExternalFuelLeft(void) const
{
    double kg = 0.0;
    for (const WzWeaponSlotLoading &loading : weaponSlotLoading) {
        // FireWeapon lowers the count of a dropped tank but leaves its fuel figure, so the count
        // decides whether the fuel is still aboard.
        if (loading.kind == WZWEAPON_FUEL && 0 < loading.count) {
            kg += loading.fuel;
        }
    }
    return kg;
}

void WzAirplaneProperty::ShowSlotConfig(void) const
{
    KxPrintf("--------\n");
    for (long i = 0; i < (long)weaponSlotLoading.GetN(); ++i) {
        KxPrintf("[%d] w%d n%d\n", (int)i, (int)weaponSlotLoading[i].kind, weaponSlotLoading[i].count);
    }
}

KXBOOL WzAirplaneProperty::IsWeaponSlotCurrentlyVisible(int index) const
{
    // The index is checked before either array is read. Stores on internal hard points are not
    // shown, whatever they hold.
    if (index < 0 || (int)weaponSlot.GetN() <= index || weaponSlot[index].isExternal != KXTRUE) {
        return KXFALSE;
    }
    const WzWeaponSlotLoading &loading = weaponSlotLoading[index];
    // keepLauncher keeps an emptied flare pod in view after its last flare; other kinds vanish
    // when their count reaches 0.
    if (loading.count <= 0 && loading.keepLauncher <= 0) {
        return KXFALSE;
    }
    switch (loading.kind) {
    case WZWEAPON_AIM9:
    case WZWEAPON_AIM120:
    case WZWEAPON_AIM9X:
        return aamVisible;
    case WZWEAPON_AGM65:
        return agmVisible;
    case WZWEAPON_B500:
    case WZWEAPON_B250:
    case WZWEAPON_B500HD:
        return bomVisible;
    case WZWEAPON_RKT:
        return rktVisible;
    default:
        return KXTRUE;
    }
}

// Writes the load as a flat list of code and value pairs, which ApplyWeaponConfig reads back. Gun
// rounds are not written.
void WzAirplaneProperty::GetWeaponConfig(KxArray<int, 64> &config) const
{
    config.CleanUp();
    auto append = [&config](int code, int value) {
        config.AppendItem(code);
        config.AppendItem(value);
    };
    if (0 < weapons.flares) {
        append(WZWEAPON_IFLR, weapons.flares);
    }
    const int nSmoke = GetNumSmokeGenerator();
    if (KxTolerance < weapons.smokeOil && 0 < nSmoke) {
        // One color shared by all generators is written as a single pair with code 8; otherwise
        // generator i gets code 32 + i. Generators past maxNumSmokeGenerator have no stored color
        // and are compared as white.
        bool allSame = true;
        for (int i = 1; i < nSmoke; ++i) {
            const KxColor &c = i < maxNumSmokeGenerator ? weapons.smokeColor[i] : KxWhite();
            allSame = allSame && ColorToRgb(c) == ColorToRgb(weapons.smokeColor[0]);
        }
        if (allSame) {
            append(8, ColorToRgb(weapons.smokeColor[0]));
        } else {
            for (int i = 0; i < nSmoke && i < maxNumSmokeGenerator; ++i) {
                append(32 + i, ColorToRgb(weapons.smokeColor[i]));
            }
        }
    }
    for (const WzWeaponSlotLoading &loading : weaponSlotLoading) {
        if (loading.count < 1) {
            continue;
        }
        if (loading.kind == WZWEAPON_FUEL) {
            // Each tank has a pair of its own, as AddWeaponToSlot fills one tank per call. The
            // kilograms lose their fraction: 300.7 is written as 300.
            append(WZWEAPON_FUEL, (int)loading.fuel);
        } else if (2 <= config.GetN() && config[config.GetN() - 2] == (int)loading.kind) {
            // Neighboring hard points of one kind share a pair: 2 and 2 become 4. Only the last
            // pair is looked at, so the same kind after a different one starts a new pair.
            config[config.GetN() - 1] += loading.count;
        } else {
            append(loading.kind, loading.count);
        }
    }
}

// Hard points are emptied and reloaded pair by pair, in the order given, so earlier pairs get the
// lower hard points. Gun rounds, internal flares and smoke change only if a pair names them.
KXRESULT WzAirplaneProperty::ApplyWeaponConfig(long n, const int config[])
{
    UnloadAllWeapon();
    // The bound leaves out a last code without a value: n = 5 gives two pairs.
    for (long i = 0; 2 * i < n - 1; ++i) {
        const int code = config[2 * i];
        const int value = config[2 * i + 1];
        // The smoke codes are tested ahead of the range of hard point kinds, so a code that fits
        // both is taken as smoke.
        if (code == 8) {
            weapons.smokeOil = 1.0;
            for (KxColor &c : weapons.smokeColor) {
                c = RgbToColor(value);
            }
        } else if (32 <= code && code < 32 + maxNumSmokeGenerator) {
            weapons.smokeOil = 1.0;
            // A color for a generator the airplane lacks is dropped, though the smoke oil is still
            // filled.
            if (code - 32 < numSmokeGenerator) {
                weapons.smokeColor[code - 32] = RgbToColor(value);
            }
        } else if (code == WZWEAPON_GUN) {
            weapons.gunRounds = value;
        } else if (code == WZWEAPON_IFLR) {
            weapons.flares = value;
        } else if (0 <= code && code < WzWeaponSlot::numKind) {
            AddWeaponToSlot((WZWEAPONTYPE)code, value);  // other codes name no kind a hard point holds
        }
    }
    return KXOK;
}

void WzAirplaneProperty::RemoveWeaponFromWeaponConfig(long n, int config[], WZWEAPONTYPE kind)
{
    for (long i = 0; i + 1 < n; i += 2) {
        if (config[i] == (int)kind) {
            // The pair stays with value 0, so the length and the other positions do not change;
            // AddWeaponToSlot loads nothing for 0.
            config[i + 1] = 0;
        }
    }
}

// Later pairs override earlier ones, whether they name all generators or this one; white stands
// when none does.
KxColor WzAirplaneProperty::SmokeColorInWeaponConfig(long n, const int config[], int generator)
{
    KxColor color = KxWhite();
    for (long i = 0; i + 1 < n; i += 2) {
        if (config[i] == WZWEAPON_SMK || config[i] == 32 + generator) {
            color = RgbToColor(config[i + 1]);
        }
    }
    return color;
}

void WzAirplaneProperty::MakeUpWeaponConfigForOldVersion(KxArray<int, 64> &config, int aam, int agm, int rocket, int bomb)
{
    const int pairs[] = {WZWEAPON_AIM9, aam, WZWEAPON_AGM65, agm, WZWEAPON_RKT, rocket, WZWEAPON_B500, bomb};
    config.Set(8, pairs);
}

// The hard point whose loading of the kind is fullest, the lowest index on a tie; with
// externalFirst the external hard points are searched first.
int WzAirplaneProperty::ChooseSlotToFire(WZWEAPONTYPE kind, KXBOOL externalFirst) const
{
    // Pass 0 looks at external hard points only, pass 1 at all of them. With 1 on an external
    // point and 4 on an internal one, externalFirst picks the external; without it the internal
    // wins.
    for (int pass = (externalFirst == KXTRUE ? 0 : 1); pass < 2; ++pass) {
        int best = -1;
        for (int i = 0; i < (int)weaponSlotLoading.GetN(); ++i) {
            const WzWeaponSlotLoading &loading = weaponSlotLoading[i];
            if (loading.kind != kind || loading.count <= 0 || (pass == 0 && weaponSlot[i].isExternal != KXTRUE)) {
                continue;
            }
            if (best < 0 || weaponSlotLoading[best].count < loading.count) {
                best = i;
            }
        }
        if (0 <= best) {
            return best;
        }
    }
    return -1;
}

// Below the least manoeuvrable speed (or moving backward) a store leaves along the nose;
// above the fully manoeuvrable speed along the flight path; in between a blend of the two.
KxAtt3 WzAirplaneProperty::GetLaunchAttitude(void) const
{
    const double v = flight.speed;
    // The tolerance test keeps the division by v below from a speed near zero.
    if (flight.movingBackward == KXTRUE || v <= manSpeed1 || v < KxTolerance) {
        return attitude;
    }
    KxVec3 forward = flight.velocity / v;
    if (v <= manSpeed2) {
        // v is above manSpeed1 and at most manSpeed2 here, so the divisor is positive. With limits
        // of 50 and 100, a speed of 75 gives f = 0.5, halfway between nose and flight path.
        const double f = (v - manSpeed1) / (manSpeed2 - manSpeed1);
        forward = f * forward + (1.0 - f) * attitude.GetForwardVector();
    }
    KxAtt3 att = attitude;
    if (att.SetForwardVector(forward) != KXOK) {
        return attitude;
    }
    // A forward vector carries no bank, so the airplane's own is put back.
    att.SetB(attitude.b());
    return att;
}

// Launches one store of the kind, or one flare, and returns KXTRUE if something left. The gun is
// not fired here; FireGunIfVirtualTriggerIsPressed does that.
KXBOOL WzAirplaneProperty::FireWeapon(KXBOOL &bombBayRequest, const double &time, WzWeaponHolder &holder, WzExistence *owner, WZWEAPONTYPE kind)
{
    bombBayRequest = KXFALSE;
    // With bombs in the bay nothing drops until the door is at least 0.95 open. The request tells
    // the caller that the door is the reason, and the shot has to be tried again.
    if (IsBombKind(kind) && bombInBay == KXTRUE && flight.bombBayDoor < 0.95) {
        bombBayRequest = KXTRUE;
        return KXFALSE;
    }

    int slot = -1;
    KxVec3 launchPoint(0.0, 0.0, 0.0);
    KxVec3 dispenseVelocity(0.0, 0.0, 0.0);
    if (IsHardPointKind(kind)) {
        slot = ChooseSlotToFire(kind, KXTRUE);
        if (0 <= slot) {
            launchPoint = weaponSlot[slot].position;
        }
    } else if (kind == WZWEAPON_FLR) {
        slot = ChooseSlotToFire(kind, KXFALSE);
        if (0 <= slot) {
            launchPoint = weaponSlot[slot].position;
        } else if (0 < numFlarePosition) {
            // The flares left choose the dispenser, so successive flares step through them: with 4
            // dispensers, 5 left uses number 1, then 0, then 3. Adding numFlarePosition keeps the
            // index from being negative.
            const int dispenser = (weapons.flares % numFlarePosition + numFlarePosition) % numFlarePosition;
            launchPoint = flarePosition[dispenser];
            dispenseVelocity = flareVelocity[dispenser];
        }
    } else {
        return KXFALSE;
    }
    // Comes before any call to the holder, so an empty kind launches nothing and changes no count.
    if (GetNumWeapon(kind) < 1) {
        return KXFALSE;
    }

    KxVec3 worldPoint;
    matrix.Mul(worldPoint, launchPoint, 1.0);
    const MissileParameter *missile = FindMissileParameter(kind);
    if (missile != nullptr) {
        const double range = missile->range != 0.0 ? missile->range : (kind == WZWEAPON_AGM65 ? agmRange : rocketRange);
        // A rocket keeps the null key, as it follows no target.
        unsigned int target = WzSimulationLookup::nullSearchKey;
        if (kind == WZWEAPON_AGM65) {
            target = weapons.gndTargetKey;
        } else if (kind != WZWEAPON_RKT) {
            target = weapons.airTargetKey;
        }
        weapons.recentlyFiredMissileId = holder.Fire(time, kind, worldPoint, GetLaunchAttitude(), flight.speed, missile->maxSpeed, range, missile->turnRate,
                                                     missile->seeker, missile->power, owner, target, KXTRUE, KXTRUE);
    } else if (IsBombKind(kind) || kind == WZWEAPON_FUEL) {
        int power = kind == WZWEAPON_B500 ? 50 : 35;
        if (kind == WZWEAPON_FUEL) {
            // A heavier tank hits harder: 200 kg gives 200 / 80 cut to 2, plus 1, so 3.
            power = 0 <= slot ? (int)(weaponSlotLoading[slot].fuel / 80.0) + 1 : 1;
        }
        holder.Bomb(time, kind, worldPoint, attitude, flight.velocity, 340.0, power, owner, KXTRUE, KXTRUE);
    } else {
        KxVec3 worldDispense;
        attitude.Mul(worldDispense, dispenseVelocity);
        // The internal supply pays only when no hard point was chosen; a flare from a pod is taken
        // off the pod's count below.
        if (slot < 0 && 0 < weapons.flares) {
            --weapons.flares;
        }
        holder.DispenseFlare(time, worldPoint, flight.velocity + worldDispense, 120.0, 1000.0, owner, KXTRUE, KXTRUE);
    }
    // The count drops after the launch because the tank's power is worked out from the loading.
    // The kind stays on the emptied point.
    if (0 <= slot && 0 < weaponSlotLoading[slot].count) {
        --weaponSlotLoading[slot].count;
    }
    return KXTRUE;
}

KXBOOL WzAirplaneProperty::FireSelectedWeapon(KXBOOL &bombBayRequest, const double &time, WzWeaponHolder &holder, WzExistence *owner)
{
    bombBayRequest = KXFALSE;
    return FireWeapon(bombBayRequest, time, holder, owner, weapons.weaponOfChoice);
}

// The turrets fire what is due; the gun fires a volley each time its timer runs out, one
// round per gun in order while rounds last. A gun interval that is not positive would make
// the volley loop endless: such a gun fires one volley per step.
KXBOOL WzAirplaneProperty::FireGunIfVirtualTriggerIsPressed(const double &time, const double &dt, WzWeaponHolder &holder, WzExistence *owner)
{
    const bool trigger = (weapons.weaponOfChoice == WZWEAPON_GUN && buttonNow[WzFlightControl::BUTTON_FIREWEAPON] == KXTRUE) ||
                         buttonNow[WzFlightControl::BUTTON_FIREGUN] == KXTRUE;
    if (IsActive() != KXTRUE) {
        return KXFALSE;
    }
    KXBOOL firing = KXFALSE;
    // Turrets are stepped before the trigger is looked at, so they fire by their own state even
    // with the trigger released. Only pilot-controlled ones count toward the result.
    for (long i = 0; i < (long)turretState.GetN(); ++i) {
        const WzRotatingTurretState &state = turretState[i];
        if (0 < state.numBullet && (state.flags & WzRotatingTurretState::FLAG_FIRING) != 0 &&
            turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            firing = KXTRUE;
        }
        turretState[i].FireWeapon(turretProp[i], time, dt, matrix, holder, owner);
    }
    if (!trigger) {
        return firing;
    }
    if (weapons.gunRounds <= 0) {
        weapons.gunTimer = 0.0;
        return firing;
    }
    // The timer runs only while the trigger is held, and what is left of it carries over to the
    // next burst.
    weapons.gunTimer -= dt;
    firing = KXTRUE;
    // A long step fires several volleys to keep the rate: with the timer at 0, dt 0.12 and
    // interval 0.05 it goes -0.12, -0.07, -0.02, 0.03, which is three volleys, all from the same
    // position and time.
    while (weapons.gunTimer <= 0.0) {
        // Rounds are checked before each gun, so 3 rounds on 4 guns fire the first three.
        for (int gun = 0; gun < numGun && gun < maxNumGun && 0 < weapons.gunRounds; ++gun) {
            KxVec3 dir, pos;
            attitude.Mul(dir, gunDirection[gun]);
            KxAtt3 att(0.0, 0.0, 0.0);
            att.SetForwardVector(dir);
            matrix.Mul(pos, gunPosition[gun], 1.0);
            holder.Fire(time, pos, att, bulletSpeed, bulletRange, gunPower, owner, KXTRUE, KXTRUE);
            --weapons.gunRounds;
        }
        // Written as a negation so that an interval that is not a number also ends the loop.
        if (!(0.0 < gunInterval)) {
            weapons.gunTimer = 0.0;
            break;
        }
        weapons.gunTimer += gunInterval;
    }
    return firing;
}

// Takes one store off the loading without launching anything through a holder, and does nothing
// when none is left.
void WzAirplaneProperty::FireMissileByRecord(WZWEAPONTYPE kind)
{
    const int slot = ChooseSlotToFire(kind, KXFALSE);
    if (0 <= slot) {
        --weaponSlotLoading[slot].count;
    }
}

// The key is kept even with no missile to use it; the result says whether one is loaded.
// GetAirTargetKey hides the key until then, and the ground pair works the same way with AGM65.
KXBOOL WzAirplaneProperty::SetAirTargetKey(unsigned int key)
{
    weapons.airTargetKey = key;
    return GuidedAAMIsLoaded();
}

unsigned int WzAirplaneProperty::GetAirTargetKey(void) const
{
    return GuidedAAMIsLoaded() == KXTRUE ? weapons.airTargetKey : (unsigned int)WzSimulationLookup::nullSearchKey;
}

KXBOOL WzAirplaneProperty::SetGroundTargetKey(unsigned int key)
{
    weapons.gndTargetKey = key;
    return GuidedAGMIsLoaded();
}

unsigned int WzAirplaneProperty::GetGroundTargetKey(void) const
{
    return GuidedAGMIsLoaded() == KXTRUE ? weapons.gndTargetKey : (unsigned int)WzSimulationLookup::nullSearchKey;
}

// The result says whether the hit counted, and killed whether it brought the airplane down. A
// tolerance of exactly 0 is already a kill.
KXBOOL WzAirplaneProperty::GetDamage(KXBOOL &killed, int damage, WZDIEDOF cause)
{
    killed = KXFALSE;
    if (IsActive() != KXTRUE) {
        return KXFALSE;
    }
    damageTolerance -= damage;
    if (0 < damageTolerance) {
        return KXTRUE;
    }
    // Evaluated left to right, giving 0 to 6: 250 becomes 2, a spin. About one kill in seven is
    // immediate, three end in a spin and three in a flat spin.
    const int r = WzRand() % 700 / 100;
    if (r == 0) {
        damageTolerance = 0;
        SetFlightState(WZDEAD, cause);
    } else if (r <= 3) {
        damageTolerance = 1;
        SetFlightState(WZDEADSPIN, cause);
    } else {
        damageTolerance = 1;
        SetFlightState(WZDEADFLATSPIN, cause);
    }
    killed = KXTRUE;
    return KXTRUE;
}

// One visible external store sets the value to a flat 1.0, whatever the airplane's own figure.
// Otherwise door and gear add to it: fully open and lowered, with bombBayRcs 0.1 and 0.05 of its
// own, it is 0.25.
double WzAirplaneProperty::GetRadarCrossSection(void) const
{
    for (int i = 0; i < (int)weaponSlot.GetN(); ++i) {
        if (IsWeaponSlotCurrentlyVisible(i) == KXTRUE) {
            return 1.0;
        }
    }
    return (flight.bombBayDoor + flight.landingGear) * bombBayRcs + radarCrossSection;
}

// A bomb falls from the current height with the airplane's velocity and drifts with the
// wind; the impact is the first time it reaches height 0.
KXBOOL WzAirplaneProperty::ComputeEstimatedBombLandingPosition(KxVec3 &impact, const WzWeather &weather) const
{
    // The discriminant of the fall equation for height 0. It is negative only when the airplane is
    // below 0 and its vertical speed cannot bring the bomb up to it.
    const double d = flight.velocity.y * flight.velocity.y + 2.0 * weaponGravity * position.y;
    if (d < 0.0) {
        return KXFALSE;
    }
    // In level flight at 1000 m this is the root of 19614, about 140, over 9.807, or some 14.3 s.
    double t = (flight.velocity.y + sqrt(d)) / weaponGravity;
    if (t < 0.0) {
        t = (flight.velocity.y - sqrt(d)) / weaponGravity;
        if (t < 0.0) {
            return KXFALSE;
        }
    }
    const KxVec3 &wind = weather.GetWind();
    impact = KxVec3(position.x + (flight.velocity.x + wind.x) * t, 0.0, position.z + (flight.velocity.z + wind.z) * t);
    return KXTRUE;
}

// The same angle as the AGM65 seeker in missileParameter, and GetAAMRadarAngle matches the
// air-to-air seekers there; a change to one side does not reach the other.
double WzAirplaneProperty::GetAGMRadarAngle(void)
{
    return 20.0 * weaponDegree;
}

double WzAirplaneProperty::GetAAMRadarAngle(void)
{
    return 30.0 * weaponDegree;
}

// Repeats the ranges of missileParameter, which FireWeapon uses, so both places have to change
// together.
double WzAirplaneProperty::GetAAMRange(WZWEAPONTYPE kind)
{
    switch (kind) {
    case WZWEAPON_AIM9:
    case WZWEAPON_AIM9X:
        return 5000.0;
    case WZWEAPON_AIM120:
        return 30000.0;
    default:
        return 0.0;
    }
}

void WzAirplaneProperty::GetGunPosition(KxVec3 &pos, KxVec3 &dir) const
{
    pos = gunPosition[0];
    dir = gunDirection[0];
}

// Returns a reference into the airplane's state, which shows later color changes; an index out of
// range gives white.
const KxColor &WzAirplaneProperty::GetSmokeColor(int index) const
{
    return (0 <= index && index < maxNumSmokeGenerator) ? weapons.smokeColor[index] : KxWhite();
}

const KxColor &WzAirplaneProperty::GetDefaultSmokeColor(int index) const
{
    return (0 <= index && index < maxNumSmokeGenerator) ? defaultSmokeColor[index] : KxWhite();
}
