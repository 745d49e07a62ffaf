// The loading rules of the aircraft chooser: every change is worked out on a scratch copy of
// the highlighted type's default property, which applies the working configuration, is
// changed and is read back, so that the boxes show what the type really carries.

#include "dialogs/wzguichooseaircraft.h"

#include <algorithm>

#include "base/kxconstants.h"
#include "dialogs/wzweaponallowance.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"

namespace {

const int fullTank = 2147483647;  // a tank's pair asks for as much as the slot takes

// A kind code counts as smoke when it is the plain smoke weapon or one of the eight codes 32 to
// 39. CaptureSelection writes 32 + i for palette button i, so code 34 belongs to button 2.
KXBOOL IsSmokeCode(int code)
{
    return (code == WZWEAPON_SMK || (32 <= code && code <= 39)) ? KXTRUE : KXFALSE;
}

// The configuration is a flat run of kind and count pairs, and the length passed on is the number
// of ints, not of pairs: two loaded kinds make a length of 4.
void Apply(WzAirplaneProperty &prop, const KxArray<int, 64> &config)
{
    prop.ApplyWeaponConfig((long)config.GetN(), config.GetArray());
}

}  // namespace

// Null when there is no list, no world, no highlighted entry or no template of that name, and the
// loading methods then return without touching anything. The result still belongs to the template,
// so callers change a copy of it.
const WzAirplaneProperty *WzGuiChooseAircraft::HighlightedProperty(void) const
{
    if (airList == nullptr || world == nullptr || airList->GetSelection() < 0) {
        return nullptr;
    }
    const WzAirplaneTemplate *tmpl = world->GetAirplaneTemplate(airList->GetSelectedString().Txt());
    return tmpl != nullptr ? tmpl->GetProperty() : nullptr;
}

void WzGuiChooseAircraft::ApplyWeaponLimit(KxArray<int, 64> &config) const
{
    WzWeaponAllowance{allowAam, allowAgm, allowBomb, allowRocket}.RemoveDisallowed(config);
}

// Starts again from the type's own default loading and so discards what was in weaponConfig.
// SetOrdinance does the same work for a loading given by the caller.
void WzGuiChooseAircraft::ResetOrdinance(void)
{
    const WzAirplaneProperty *prop = HighlightedProperty();
    if (prop == nullptr) {
        return;
    }
    if (smokeBtn != nullptr) {
        smokeBtn->SetCheck(prop->GetSmokeOil() > KxTolerance ? KXTRUE : KXFALSE);
    }
    // Bounded by the palette size because i also indexes smokePalette, whatever number of
    // generators the type reports.
    const int nGenerator = std::min(prop->GetNumSmokeGenerator(), (int)numSmokePalette);
    for (int i = 0; i < numSmokePalette; ++i) {
        if (smokePalette[i] != nullptr) {
            // Palette buttons are enabled again here. SetOrdinanceByAirplaneProp only disables the
            // surplus ones, so a type with more generators than the last needs this pass.
            smokePalette[i]->SetEnabled(i < nGenerator ? KXTRUE : KXFALSE);
            if (i < nGenerator) {
                smokePalette[i]->SetColor(prop->GetSmokeColor(i));
            }
        }
    }
    prop->GetWeaponConfig(weaponConfig);
    ApplyWeaponLimit(weaponConfig);
    WzAirplaneProperty scratch(*prop);
    Apply(scratch, weaponConfig);
    // Reading back replaces what was asked for with what the slots took, so later changes start
    // from a loading that fits.
    scratch.GetWeaponConfig(weaponConfig);
    SetOrdinanceByAirplaneProp(scratch);
}

// The array is both input and result: on return it holds the allowed part of the request as the
// type carries it. Without a highlighted type it is left as it came.
void WzGuiChooseAircraft::SetOrdinance(KxArray<int, 64> &config)
{
    const WzAirplaneProperty *prop = HighlightedProperty();
    if (prop == nullptr) {
        return;
    }
    ApplyWeaponLimit(config);
    WzAirplaneProperty scratch(*prop);
    Apply(scratch, config);
    scratch.GetWeaponConfig(config);
    SetOrdinanceByAirplaneProp(scratch);
}

void WzGuiChooseAircraft::SetOrdinanceByAirplaneProp(const WzAirplaneProperty &prop)
{
    for (const WeaponBox &w : weaponBox) {
        WzGuiNumberBox *box = this->*w.box;
        if (box == nullptr) {
            continue;
        }
        // A slot-only kind is counted and bounded by its slot figures and moves by its loading
        // unit, the others by their total figures.
        if (w.slotOnly == KXTRUE) {
            box->SetNumberAndRange(prop.GetNumSlotWeapon(w.kind), 0, prop.GetMaxNumSlotWeapon(w.kind), WzGetDefaultWeaponLoadingUnit(w.kind));
        } else {
            const int max = prop.GetMaxNumWeapon(w.kind);
            // Rockets step by their maximum: with a maximum of 38 the step is 38, while another
            // kind in this branch steps by 1.
            box->SetNumberAndRange(prop.GetNumWeapon(w.kind), 0, max, w.kind == WZWEAPON_RKT ? max : 1);
        }
    }
    if (smokeBtn != nullptr) {
        smokeBtn->SetCheck(prop.GetSmokeOil() > KxTolerance ? KXTRUE : KXFALSE);
    }
    const int nGenerator = std::min(prop.GetNumSmokeGenerator(), (int)numSmokePalette);
    for (int i = 0; i < numSmokePalette; ++i) {
        if (smokePalette[i] != nullptr) {
            if (i < nGenerator) {
                smokePalette[i]->SetColor(prop.GetSmokeColor(i));
            } else {
                smokePalette[i]->Disable();
            }
        }
    }
    // Has to follow the loop above, which gives each box the type's full range and would open a
    // forbidden kind again.
    LimitWeaponBoxes();
    prop.GetWeaponConfig(weaponConfig);
}

void WzGuiChooseAircraft::LimitWeaponBoxes(void)
{
    const struct {
        int allow;
        std::initializer_list<WzGuiNumberBox * WzGuiChooseAircraft::*> boxes;
    } groups[] = {
        {allowAam, {&WzGuiChooseAircraft::aim9Box, &WzGuiChooseAircraft::aim9xBox, &WzGuiChooseAircraft::aim120Box}},
        {allowAgm, {&WzGuiChooseAircraft::agm65Box}},
        {allowBomb, {&WzGuiChooseAircraft::b500Box, &WzGuiChooseAircraft::b250Box, &WzGuiChooseAircraft::b500hdBox}},
        {allowRocket, {&WzGuiChooseAircraft::rocketBox}},
    };
    for (const auto &g : groups) {
        // Exactly 1 allows a group. Any other value pins its boxes to 0 with an empty range.
        if (g.allow == 1) {
            continue;
        }
        for (WzGuiNumberBox *WzGuiChooseAircraft::*member : g.boxes) {
            if (this->*member != nullptr) {
                (this->*member)->SetNumberAndRange(0, 0, 0, 0);
            }
        }
    }
}

// Changes the numbers but hands each box its own range and step back, so a box closed by
// LimitWeaponBoxes stays closed.
void WzGuiChooseAircraft::ShowWeaponCounts(const WzAirplaneProperty &prop)
{
    for (const WeaponBox &w : weaponBox) {
        WzGuiNumberBox *box = this->*w.box;
        if (box != nullptr) {
            const int n = (w.slotOnly == KXTRUE ? prop.GetNumSlotWeapon(w.kind) : prop.GetNumWeapon(w.kind));
            box->SetNumberAndRange(n, box->GetMin(), box->GetMax(), box->GetStep());
        }
    }
}

// The loading rules: d, the wanted count less what the hard points hold, is added as new
// tanks at the front, taken from the last tanks or pairs of the kind, or added to the free
// suitable slots; a kind that finds no free slot goes to the front so that it takes its slots
// first and the weapons behind it get what is left.
void WzGuiChooseAircraft::ChangeLoading(WZWEAPONTYPE kind, int count)
{
    const WzAirplaneProperty *prop = HighlightedProperty();
    if (prop == nullptr) {
        return;
    }
    WzAirplaneProperty scratch(*prop);
    Apply(scratch, weaponConfig);
    // Measured against the applied loading, not against the pairs, which may ask for more than
    // fits: 4 wanted with 2 on the slots gives d = 2.
    int d = count - scratch.GetNumSlotWeapon(kind);
    if (d == 0 || kind == WZWEAPON_GUN) {
        return;
    }
    const long nPair = (long)weaponConfig.GetN() / 2;
    if (kind == WZWEAPON_FUEL && d > 0) {
        // Tanks beyond the free tank slots would be dropped by the property anyway; a count
        // from a caller that is not bounded by the box must not insert pairs without end.
        d = std::min(d, scratch.GetMaxNumSlotWeapon(WZWEAPON_FUEL) - scratch.GetNumSlotWeapon(WZWEAPON_FUEL));
        for (; d > 0; --d) {
            // The amount goes in before the kind because both are inserted at index 0. The pair
            // then reads kind first, and each tank gets a pair of its own.
            weaponConfig.Insert(0, fullTank);
            weaponConfig.Insert(0, WZWEAPON_FUEL);
        }
        Apply(scratch, weaponConfig);
    } else if (kind == WZWEAPON_FUEL) {
        // Runs from the back, so the tanks loaded last go first. Each pair counts as one tank
        // whatever its amount, and it is zeroed rather than removed, which keeps the other indexes
        // valid.
        for (long p = nPair - 1; p >= 0 && d < 0; --p) {
            if (weaponConfig[p * 2] == WZWEAPON_FUEL) {
                weaponConfig[p * 2] = 0;
                weaponConfig[p * 2 + 1] = 0;
                ++d;
            }
        }
        Apply(scratch, weaponConfig);
    } else if (d > 0) {
        const int before = scratch.GetNumSlotWeapon(kind);
        scratch.AddWeapon(kind, d);
        // One more weapon than before is enough to accept the result, even if d asked for several.
        // The reordering below is for a kind that gained nothing.
        if (scratch.GetNumSlotWeapon(kind) == before) {
            // The new front pair asks for the whole count, not for d, so the old pairs must go or
            // the kind would be asked for twice.
            for (long p = 0; p < nPair; ++p) {
                if (weaponConfig[p * 2] == kind) {
                    weaponConfig[p * 2] = 0;
                    weaponConfig[p * 2 + 1] = 0;
                }
            }
            weaponConfig.Insert(0, count);
            weaponConfig.Insert(0, (int)kind);
            Apply(scratch, weaponConfig);
        }
    } else {
        for (long p = nPair - 1; p >= 0; --p) {
            if (weaponConfig[p * 2] == kind) {
                // With pairs of 2 and 2 and a wanted count of 1, d starts at -3. The last pair
                // brings it to -1 and is emptied, the one before brings it to 1, and that
                // remainder is written back as its count.
                d += weaponConfig[p * 2 + 1];
                weaponConfig[p * 2 + 1] = 0;
                if (d >= 0) {
                    weaponConfig[p * 2 + 1] = d;
                    break;
                }
            }
        }
        Apply(scratch, weaponConfig);
    }
    // After a plain AddWeapon the change exists in scratch alone, and this read is what records
    // it. The limit may then drop kinds, hence the second Apply before the counts are shown.
    scratch.GetWeaponConfig(weaponConfig);
    ApplyWeaponLimit(weaponConfig);
    Apply(scratch, weaponConfig);
    ShowWeaponCounts(scratch);
}

void WzGuiChooseAircraft::CaptureSelection(void)
{
    // Without a highlighted type the results of the last capture stay as they are.
    if (airList == nullptr || airList->GetSelection() < 0) {
        return;
    }
    selectedAirplane = airList->GetSelectedString();
    selectedWeaponConfig = weaponConfig;
    if (smokeBtn != nullptr && smokeBtn->GetCheck() == KXTRUE) {
        for (int i = 0; i < numSmokePalette; ++i) {
            if (smokePalette[i] != nullptr && smokePalette[i]->GetEnabled() == KXTRUE) {
                const KxColor col = smokePalette[i]->GetColor();
                // Smoke joins the results as a pair of generator code and packed colour: button 2
                // with red 255, green 128 and blue 0 gives 34 and 16744448. The pairs go on the
                // copy, so weaponConfig does not grow with repeated captures.
                selectedWeaponConfig.AppendItem(32 + i);
                selectedWeaponConfig.AppendItem(col.Ri() * 65536 + col.Gi() * 256 + col.Bi());
            }
        }
    }
    if (fuelBox != nullptr) {
        selectedFuel = fuelBox->GetNumber();
    }
}

KXBOOL WzGuiChooseAircraft::SmokeLoaded(void) const
{
    // Steps over whole pairs, so a count of 32 is not taken for a smoke code and an odd last entry
    // is not read as a pair. It looks at the captured results, not at the buttons.
    for (long i = 0; i + 1 < (long)selectedWeaponConfig.GetN(); i += 2) {
        if (IsSmokeCode(selectedWeaponConfig[i]) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KxColor WzGuiChooseAircraft::SmokeColor(int generator) const
{
    return WzAirplaneProperty::SmokeColorInWeaponConfig((long)selectedWeaponConfig.GetN(), selectedWeaponConfig.GetArray(), generator);
}
