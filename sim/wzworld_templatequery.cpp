/*
 * Answers questions about the world's airplane, ground and field templates by index, by name and
 * as lists of names. The airplane and field getters by index check the range themselves, while the
 * ground getter relies on the list to return null. The searches by name walk a list from its first
 * item and take the first match. The airplane getters by name share FindAirplaneTemplate, and the
 * category lists all end in GetAirplaneListByMultiCategory. Names are handed out as the pointers
 * the templates give, with no copy made here.
 */
#include <cstring>

#include "sim/wzworld.h"
#include "vehicle/wzvehicleproperty.h"

// Names and flags by index -----------------------------------------------------------------

const char *WzWorld::GetAirplaneTemplateName(int index) const
{
    // The range is tested first because the item is dereferenced below without a null test. With 3
    // templates, index 2 is the last one accepted and 3 gives null.
    if (index < 0 || index >= airplaneTemplate.GetN()) {
        return nullptr;
    }
    return airplaneTemplate.GetItemFromId(index)->value.GetIdentifier();
}

// Returns 1 with the name set, or 0 with the caller's string left as it was.
int WzWorld::GetAirplaneTemplateName(KxString &name, int index) const
{
    const char *found = GetAirplaneTemplateName(index);
    if (found == nullptr) {
        return 0;
    }
    name.Set(found);
    return 1;
}

WZAIRPLANECATEGORY WzWorld::GetAirplaneTemplateCategory(int index) const
{
    if (index < 0 || index >= airplaneTemplate.GetN()) {
        // The overload by name gives this same value for an unknown name.
        return WZAIRPLANECATEGORY_NONE;
    }
    return airplaneTemplate.GetItemFromId(index)->value.GetCategory();
}

// Out of range the list container prints its index diagnostic.
const char *WzWorld::GetGroundTemplateName(int index) const
{
    // The index goes to the list unchecked, so the null test below is what guards the dereference.
    const GroundTemplateItem *item = groundTemplate.GetItemFromId(index);
    return item != nullptr ? item->value.GetProperty().GetIdentifier() : nullptr;
}

// Goes through the pointer overload, so a bad index prints the list's diagnostic here too, and
// name stays unchanged.
int WzWorld::GetGroundTemplateName(KxString &name, int index) const
{
    const char *found = GetGroundTemplateName(index);
    if (found == nullptr) {
        return 0;
    }
    name.Set(found);
    return 1;
}

const char *WzWorld::GetFieldTemplateName(int index) const
{
    if (index < 0 || index >= fieldTemplate.GetN()) {
        return nullptr;
    }
    return fieldTemplate.GetItemFromId(index)->value.GetIdName();
}

int WzWorld::GetFieldTemplateName(KxString &name, int index) const
{
    const char *found = GetFieldTemplateName(index);
    if (found == nullptr) {
        return 0;
    }
    name.Set(found);
    return 1;
}

KXBOOL WzWorld::IsFieldTemplateRaceCourseAvailable(int index) const
{
    if (index < 0 || index >= fieldTemplate.GetN()) {
        // KXFALSE therefore means either no such field or a field without an available race
        // course.
        return KXFALSE;
    }
    return fieldTemplate.GetItemFromId(index)->value.IsRaceCourseAvailable();
}

// Types by name ----------------------------------------------------------------------------

WzWorld::AirplaneTemplateItem *WzWorld::FindAirplaneTemplate(const char *name) const
{
    KxString key;
    // The search compares with what WzMakeVehicleIdentifier makes of the name, not with the name
    // as given; the comparison itself is exact.
    WzMakeVehicleIdentifier(key, name);
    for (AirplaneTemplateItem *item = airplaneTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (strcmp(item->value.GetIdentifier(), key.Txt()) == 0) {
            return item;
        }
    }
    return nullptr;
}

WzAirplaneTemplate *WzWorld::GetAirplaneTemplate(const char *name) const
{
    AirplaneTemplateItem *item = FindAirplaneTemplate(name);
    // The pointer leads into the list's own item and is writable although the method is const. It
    // is good only while that item stays in the list.
    return item != nullptr ? &item->value : nullptr;
}

WZAIRPLANECATEGORY WzWorld::GetAirplaneTemplateCategory(const char *name) const
{
    const WzAirplaneTemplate *tmpl = GetAirplaneTemplate(name);
    return tmpl != nullptr ? tmpl->GetCategory() : WZAIRPLANECATEGORY_NONE;
}

WzWorld::GroundTemplateItem *WzWorld::FindGroundTemplate(const char *name) const
{
    KxString key;
    WzMakeVehicleIdentifier(key, name);
    for (GroundTemplateItem *item = groundTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (strcmp(item->value.GetProperty().GetIdentifier(), key.Txt()) == 0) {
            return item;
        }
    }
    return nullptr;
}

// The first field listed under the name as given, or under the name with its blanks and
// tabs as "_"; letter case counts.
WzWorld::FieldTemplateItem *WzWorld::FindFieldTemplate(const char *name) const
{
    KxString asGiven(name), underscored(name);
    for (long i = 0; i < underscored.Strlen(); ++i) {
        if (underscored[i] == ' ' || underscored[i] == '\t') {
            underscored.Set(i, '_');
        }
    }
    for (FieldTemplateItem *item = fieldTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        const char *listed = item->value.GetIdName();
        // Both spellings are tried on each item in one pass, so list order decides, not spelling.
        // Asked for "A B" with "A_B" listed before "A B", the search returns "A_B".
        if (strcmp(listed, asGiven.Txt()) == 0 || strcmp(listed, underscored.Txt()) == 0) {
            return item;
        }
    }
    return nullptr;
}

const wchar_t *WzWorld::GetAirplanePropFileName(const char *name) const
{
    const WzAirplaneTemplate *tmpl = GetAirplaneTemplate(name);
    return tmpl != nullptr ? tmpl->GetPropFileName() : nullptr;
}

WzVisualDnm WzWorld::GetAirplaneVisual(const char *name) const
{
    const WzAirplaneTemplate *tmpl = GetAirplaneTemplate(name);
    // An unknown name gives a default-constructed visual, since there is no pointer to return as
    // null.
    return tmpl != nullptr ? tmpl->GetVisual() : WzVisualDnm();
}

const KxShell *WzWorld::GetAirplaneCollision(const char *name) const
{
    const WzAirplaneTemplate *tmpl = GetAirplaneTemplate(name);
    return tmpl != nullptr ? tmpl->GetCollision() : nullptr;
}

WzVisualDnm WzWorld::GetAirplaneWeaponShapeOverride(const char *name, int weaponKind, int form) const
{
    const WzAirplaneTemplate *tmpl = GetAirplaneTemplate(name);
    return tmpl != nullptr ? tmpl->GetWeaponVisual(weaponKind, form) : WzVisualDnm();
}

// Lists -----------------------------------------------------------------------------------

int WzWorld::GetFighterList(int &n, const char *list[], int maxn) const
{
    return GetAirplaneListByCategory(n, list, maxn, WZAIRPLANECATEGORY_FIGHTER);
}

int WzWorld::GetAttackerList(int &n, const char *list[], int maxn) const
{
    return GetAirplaneListByCategory(n, list, maxn, WZAIRPLANECATEGORY_ATTACKER);
}

int WzWorld::GetBomberList(int &n, const char *list[], int maxn) const
{
    return GetAirplaneListByCategory(n, list, maxn, WZAIRPLANECATEGORY_HEAVYBOMBER);
}

int WzWorld::GetAirplaneListByCategory(int &n, const char *list[], int maxn, WZAIRPLANECATEGORY category) const
{
    // The single category is passed as an array of one, by the address of the parameter.
    return GetAirplaneListByMultiCategory(n, list, maxn, 1, &category);
}

// Takes the selected names while fewer than maxn - 1 are listed, then the terminator; a
// capacity below 1 holds nothing, not even the terminator.
int WzWorld::GetAirplaneListByMultiCategory(int &n, const char *list[], int maxn, int nCategory, const WZAIRPLANECATEGORY category[]) const
{
    // Set before the early return, so the caller can read n even when nothing could be listed.
    n = 0;
    if (maxn < 1 || list == nullptr) {
        return 1;
    }
    for (const AirplaneTemplateItem *item = airplaneTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        bool selected = false;
        // Stops at the first matching category, so a category given twice does not list an
        // airplane twice.
        for (int i = 0; i < nCategory && !selected; ++i) {
            selected = item->value.GetCategory() == category[i];
        }
        // Keeps one entry free for the terminator: with maxn 3 and five matches, two names are
        // stored and list[2] becomes null. The return value is 1 all the same, so it does not tell
        // that names were left out.
        if (selected && n < maxn - 1) {
            list[n++] = item->value.GetIdentifier();
        }
    }
    list[n] = nullptr;
    return 1;
}

// The NORMAL airplanes whose definition says jet. Each one that is not (or whose
// definition fails to load) is replaced by the current last name, so the order changes:
// A, B, C, D with only B not a jet gives A, D, C.
KXBOOL WzWorld::GetJetAirlinerList(int &n, const char *list[], int maxn) const
{
    // Leaves n at 0 for a null list or a capacity below 1, so the loop below then never touches
    // list.
    GetAirplaneListByCategory(n, list, maxn, WZAIRPLANECATEGORY_NORMAL);
    // Runs from the end so that the name moved into a gap has already been checked. With A, B, C,
    // D and neither B nor D a jet, D is dropped first (n = 3), then C takes B's place, leaving A,
    // C. Running forward would skip the moved name.
    for (int i = n - 1; i >= 0; --i) {
        const WzAirplaneTemplate *tmpl = GetAirplaneTemplate(list[i]);
        const WzAirplaneProperty *prop = tmpl != nullptr ? tmpl->GetProperty() : nullptr;
        if (prop == nullptr || prop->IsJet() != KXTRUE) {
            list[i] = list[n - 1];
            --n;
        }
    }
    if (maxn >= 1 && list != nullptr) {
        // Dropping names leaves old entries behind the new end, so the terminator is written again
        // at the shortened length.
        list[n] = nullptr;
    }
    // Unlike the other lists, the result tells whether anything was found.
    return n > 0 ? KXTRUE : KXFALSE;
}

int WzWorld::GetGroundListByType(KxArray<const char *> &list, WZGROUNDTYPE type) const
{
    // The array's earlier contents are dropped. It grows as needed, so there is no capacity and no
    // null terminator, and a type without matches gives an empty array and still 1.
    list.CleanUp();
    for (const GroundTemplateItem *item = groundTemplate.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (item->value.GetProperty().GetGroundType() == type) {
            list.AppendItem(item->value.GetProperty().GetIdentifier());
        }
    }
    return 1;
}
