// The list chooser's aircraft mode: the catalogue's types by category and filter words, the
// loading changed by single keys on a scratch copy of the highlighted type's default
// property, the typed smoke colour, and the loading and category lines beside the list.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/kxconstants.h"
#include "base/kxkeywordlist.h"
#include "dialogs/wzchoose.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"
#include "dialogs/wzweaponallowance.h"
#include "gui/wzguiobject.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"
#include "scenery/kxscenery.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"

namespace {

// Nine rows of 16 pixels: six weapon lines, SMK, FUEL and the colour line. DrawAirplaneBlock and
// CategoryBlockTop both use it, so the drawn category lines and their hit rows shift together.
const int loadingBlockHeight = 144;  // the eight loading lines and the smoke colour line
const int smokeCodeLength = 6;
const int fuelStep = 5;
const int previewRest = 300;  // ms the cursor must rest before the preview is drawn

void Apply(WzAirplaneProperty &prop, const KxArray<int, 64> &config)
{
    prop.ApplyWeaponConfig((long)config.GetN(), config.GetArray());
}

// KeyInForSmokeColorCode passes on any printable character, so "G0FF00" gives the same colour as
// "00FF00".
int HexDigit(char c)
{
    if ('0' <= c && c <= '9') {
        return c - '0';
    }
    if ('a' <= c && c <= 'f') {
        return c - 'a' + 10;
    }
    if ('A' <= c && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;  // a character outside the digits counts as 0
}

// The category switches' keys and texts, index k for category k + 1.
struct CategoryRow {
    int key;
    const char *label;  // follows the box "[X]" or "[ ]"
};
// The position in this table is the category index: KeyInForLoading passes it to ToggleCategory,
// and DrawAirplaneBlock pairs it with showCategory. Reordering rows changes which category a key
// switches.
const CategoryRow categoryRow[WzChoose::numCategory] = {
    {WZKEY_F1, "Show Normal Airplanes (F1-key)"}, {WZKEY_F2, "Show Utility Airplanes (F2-key)"}, {WZKEY_F3, "Show Aerobatic Airplanes (F3-key)"},
    {WZKEY_F4, "Show Fighters (F4-key)"},         {WZKEY_F5, "Show Attackers (F5-key)"},         {WZKEY_F6, "Show Trainers (F6-key)"},
    {WZKEY_F7, "Show Heavy Bombers (F7-key)"},    {WZKEY_F8, "Show WWII Fighters (F8-key)"},     {WZKEY_F9, "Show WWII Bombers (F9-key)"},
};

// The single-key loading changes: count > 0 adds, count < 0 removes; allOfKind stands for
// as many as the type can carry (rockets are loaded all or nothing).
struct LoadingKey {
    int key;
    WZWEAPONTYPE kind;
    int count;
};
// A marker compared by equality, not a real amount. KeyInForLoading replaces it, with its sign, by
// the type's maximum before AddRemoveLoading sees it.
const int allOfKind = 1 << 20;
const LoadingKey loadingKey[] = {
    {WZKEY_Q, WZWEAPON_AIM9, 1},  {WZKEY_A, WZWEAPON_AIM9, -1},  {WZKEY_W, WZWEAPON_AIM120, 1},      {WZKEY_S, WZWEAPON_AIM120, -1},
    {WZKEY_E, WZWEAPON_AGM65, 1}, {WZKEY_D, WZWEAPON_AGM65, -1}, {WZKEY_R, WZWEAPON_B500, 1},        {WZKEY_F, WZWEAPON_B500, -1},
    {WZKEY_T, WZWEAPON_B250, 1},  {WZKEY_G, WZWEAPON_B250, -1},  {WZKEY_Y, WZWEAPON_RKT, allOfKind}, {WZKEY_H, WZWEAPON_RKT, -allOfKind},
};

// The weapon lines of the right-hand block, top to bottom.
struct WeaponLine {
    WZWEAPONTYPE kind;
    const char *format;
};
// Each format takes exactly one int, the loaded count. Adding or removing a line moves SMK and
// FUEL, while the colour line and loadingBlockHeight are fixed offsets that must be adjusted by
// hand.
const WeaponLine weaponLine[] = {
    {WZWEAPON_AIM9, "AAM [%d] (Short Range) Q-key:Add  A-key:Remove"},
    {WZWEAPON_AIM120, "AAM [%d] (Mid Range) W-key:Add  S-key:Remove"},
    {WZWEAPON_AGM65, "AGM [%d] E-key:Add  D-key:Remove"},
    {WZWEAPON_B500, "BOM [%d] (500lb) R-key:Add  F-key:Remove"},
    {WZWEAPON_B250, "BOM [%d] (250lb) T-key:Add  G-key:Remove"},
    {WZWEAPON_RKT, "RKT [%d] Y-key:Add  H-key:Remove"},
};

}  // namespace

// nLoaded runs parallel to this table: LoadedFrom fills it and LoadedCount looks it up by the same
// index.
const WZWEAPONTYPE WzChoose::loadKind[WzChoose::numLoadKind] = {WZWEAPON_AIM9, WZWEAPON_AIM9X, WZWEAPON_AIM120, WZWEAPON_AGM65,
                                                                WZWEAPON_B500, WZWEAPON_B250,  WZWEAPON_B500HD, WZWEAPON_RKT};

// ---- Lists -------------------------------------------------------------------------------

int WzChoose::MakeAirplaneList(WzWorld *worldIn)
{
    // The entries point into choiceStore, so they are dropped before the texts they refer to. Any
    // pointer obtained earlier from GetChoice is dead after this.
    choice.clear();
    choiceStore.clear();
    world = worldIn;
    if (world != nullptr) {
        for (int i = 0; world->GetAirplaneTemplateName(i) != nullptr; ++i) {
            const char *name = world->GetAirplaneTemplateName(i);
            const int category = (int)world->GetAirplaneTemplateCategory(i);
            // filterWord is dereferenced here only while useFilterWord is 1, so it must exist by
            // then.
            if (useFilterWord == 1 && filterWord->FindIndex(name) < 0) {
                continue;
            }
            // Categories count from 1 and showCategory from 0. A type whose category lies outside
            // 1 to 9 is not listed, whatever the switches say.
            if (1 <= category && category <= numCategory && showCategory[category - 1] == 1) {
                AddChoice(name);
            }
        }
        // With every category off, or no filter word matching, the catalogue's first type is
        // listed even though it failed the tests above, so a catalogue with types never gives an
        // empty list here.
        if (choice.empty() && world->GetAirplaneTemplateName(0) != nullptr) {
            AddChoice(world->GetAirplaneTemplateName(0));
        }
    }
    airplaneMode = 1;
    ResetOrdinanceOfAirplane();
    ReduceChoiceByKeyWord();
    return 1;
}

int WzChoose::NetworkAddFilterWord(int n, const KxString words[])
{
    for (int i = 0; i < n; ++i) {
        // Testing before adding keeps repeats out, both names from earlier calls and a name given
        // twice in this one.
        if (filterWord->FindIndex(words[i].Txt()) < 0) {
            filterWordStore.push_back(words[i]);
            filterWord->AddKeyWord(1, &words[i]);
        }
    }
    return 1;
}

int WzChoose::MakeStartPositionList(WzWorld *worldIn, const char *fieldName)
{
    choice.clear();
    choiceStore.clear();
    world = worldIn;
    KxString name;
    // A null world gives an empty list. Otherwise the positions are numbered from 0 and the first
    // index without a name ends the loop; name is reused as the buffer on each pass.
    for (int i = 0; world != nullptr && world->GetFieldStartPositionName(name, fieldName, i) == KXOK; ++i) {
        AddChoice(name.Txt());
    }
    return 1;
}

void WzChoose::ToggleCategory(int k)
{
    if (k < 0 || numCategory <= k) {
        return;
    }
    // This must be a copy: MakeAirplaneList clears the store that GetChoice points into, and the
    // name is needed afterwards.
    const std::string highlighted = GetChoice();
    // The old index may lie past the end of the rebuilt list, while 0 fits any list with entries.
    // ChooseByName then moves the cursor back to the name, or to a neighbour if that type is now
    // hidden.
    cursor = 0;
    showCategory[k] = 1 - showCategory[k];
    MakeAirplaneList(world);
    ChooseByName(highlighted.c_str());
}

// ---- Loading -----------------------------------------------------------------------------

const WzAirplaneProperty *WzChoose::HighlightedProperty(void) const
{
    // Null covers several cases: no catalogue, no valid cursor, or an entry that names no
    // template. Callers treat them all as "no known type".
    if (world == nullptr || IsChoiceValid() != 1) {
        return nullptr;
    }
    const WzAirplaneTemplate *tmpl = world->GetAirplaneTemplate(GetChoice());
    return tmpl != nullptr ? tmpl->GetProperty() : nullptr;
}

void WzChoose::LoadedFrom(const WzAirplaneProperty &prop)
{
    for (int i = 0; i < numLoadKind; ++i) {
        nLoaded[i] = prop.GetNumWeapon(loadKind[i]);
    }
}

int WzChoose::LoadedCount(WZWEAPONTYPE kind) const
{
    for (int i = 0; i < numLoadKind; ++i) {
        if (loadKind[i] == kind) {
            return nLoaded[i];
        }
    }
    return 0;
}

int WzChoose::ResetOrdinanceOfAirplane(void)
{
    const WzAirplaneProperty *prop = HighlightedProperty();
    // Without a known type the loading, counts and smoke flag stay as they were.
    if (prop == nullptr) {
        return 0;
    }
    smokeLoaded = prop->GetSmokeOil() > KxTolerance ? 1 : 0;
    prop->GetWeaponConfig(weaponConfig);
    ApplyWeaponLimit(weaponConfig);
    // The limited list is loaded on a scratch copy and read back, so weaponConfig and nLoaded
    // describe what the type took, not what was asked for. The catalogue's own property is not
    // changed.
    WzAirplaneProperty scratch(*prop);
    Apply(scratch, weaponConfig);
    scratch.GetWeaponConfig(weaponConfig);
    LoadedFrom(scratch);
    return 1;
}

void WzChoose::AddRemoveLoading(WZWEAPONTYPE kind, int n)
{
    const WzAirplaneProperty *prop = HighlightedProperty();
    if (prop == nullptr || kind == WZWEAPON_GUN || n == 0) {
        return;
    }
    WzAirplaneProperty scratch(*prop);
    if (n > 0) {
        Apply(scratch, weaponConfig);
        const int before = scratch.GetNumWeapon(kind);
        scratch.AddWeapon(kind, n);
        // An unchanged count means nothing was added. If only part of n fitted, the count did
        // change, and that partial load is kept.
        if (scratch.GetNumWeapon(kind) == before) {
            // No room left: this amount goes first, ahead of what is loaded already.
            weaponConfig.Insert(0, n);
            // Both inserts go to index 0, so the count goes in first and the kind second to give
            // (kind, count) order: adding 1 AGM65 to [AIM9, 2] gives [AGM65, 1, AIM9, 2].
            weaponConfig.Insert(0, (int)kind);
            Apply(scratch, weaponConfig);
        }
    } else {
        // Pairs are walked from the last to the first, and the signed index lets an empty list
        // skip the loop. With n = -3 and two AIM9 pairs of 2, the last pair becomes 0 and leaves n
        // = -1; the first then gives n = 1, which is stored as its count. Removing more than is
        // loaded leaves every pair of the kind at 0.
        for (long i = (long)weaponConfig.GetN() - 2; i >= 0; i -= 2) {
            if (weaponConfig[i] == (int)kind) {
                n += weaponConfig[i + 1];
                weaponConfig[i + 1] = 0;
                if (n >= 0) {
                    weaponConfig[i + 1] = n;
                    break;
                }
            }
        }
        Apply(scratch, weaponConfig);
    }
    // Reading back comes before the limit, and the limited list is applied once more before
    // LoadedFrom, so that the counts shown are taken after disallowed groups were removed.
    scratch.GetWeaponConfig(weaponConfig);
    ApplyWeaponLimit(weaponConfig);
    Apply(scratch, weaponConfig);
    LoadedFrom(scratch);
}

void WzChoose::ApplyWeaponLimit(KxArray<int, 64> &config) const
{
    // The four flags are matched by position and are all ints, so a swapped pair would still
    // compile. IsWeaponAvailable builds the same value and must keep the same order.
    WzWeaponAllowance{allowAam, allowAgm, allowBomb, allowRocket}.RemoveDisallowed(config);
}

int WzChoose::IsWeaponAvailable(WZWEAPONTYPE kind) const
{
    const WzAirplaneProperty *prop = HighlightedProperty();
    if (prop == nullptr || prop->GetMaxNumWeapon(kind) <= 0) {
        return 0;
    }
    return WzWeaponAllowance{allowAam, allowAgm, allowBomb, allowRocket}.Allows(kind) == KXTRUE ? 1 : 0;
}

// ---- Keys --------------------------------------------------------------------------------

int WzChoose::KeyInForLoading(int keyCode)
{
    const WzAirplaneProperty *prop = HighlightedProperty();
    // With no known type highlighted the loading keys are not taken, but the category keys below
    // still work.
    if (prop != nullptr) {
        for (const LoadingKey &k : loadingKey) {
            if (k.key == keyCode) {
                const int all = prop->GetMaxNumWeapon(k.kind);
                // Q passes 1 and A passes -1, while Y and H pass plus or minus the type's maximum.
                // For a type that carries no rockets that is 0, which AddRemoveLoading ignores;
                // the key still counts as taken.
                AddRemoveLoading(k.kind, k.count == allOfKind ? all : k.count == -allOfKind ? -all : k.count);
                return 1;
            }
        }
        switch (keyCode) {
        case WZKEY_U:
        case WZKEY_J:
            smokeLoaded = keyCode == WZKEY_U ? 1 : 0;
            return 1;
        case WZKEY_I:
            // Fuel is clamped at both ends: 98 goes to 100 here, and 3 goes to 0 with the K key.
            fuel = std::min(fuel + fuelStep, 100);
            return 1;
        case WZKEY_K:
            fuel = std::max(fuel - fuelStep, 0);
            return 1;
        default:
            break;
        }
    }
    for (int k = 0; k < numCategory; ++k) {
        if (categoryRow[k].key == keyCode) {
            ToggleCategory(k);
            return 1;
        }
    }
    return 0;
}

int WzChoose::KeyInForSmokeColorCode(int keyCode, int typed)
{
    if (airplaneMode != 1 || smokeCodeMode != 1) {
        return 0;
    }
    // Leaving this way keeps smokeColor as it was; the characters typed so far stay in smokeCode.
    if (keyCode == WZKEY_ESC) {
        smokeCodeMode = 0;
        return 1;
    }
    // Backspace is taken even when nothing is left to delete, so the caller does not see it as an
    // unused key.
    if (keyCode == WZKEY_BS) {
        const long length = smokeCode.Strlen();
        if (length > 0) {
            smokeCode.Set(length - 1, (char)0);
        }
        return 1;
    }
    // The range test comes first because isprint is defined only for unsigned char values and EOF.
    if (0 < typed && typed < 256 && isprint(typed) != 0) {
        const char add[2] = {(char)typed, 0};
        smokeCode.Append(add);
        // The sixth character completes the entry with no confirming key. "FF8000" gives v =
        // 16744448, which splits into red 255, green 128 and blue 0.
        if (smokeCode.Strlen() >= smokeCodeLength) {
            long v = 0;
            for (long i = 0; i < smokeCodeLength; ++i) {
                v = v * 16 + HexDigit(smokeCode.Txt()[i]);
            }
            smokeColor.SetIntRGB((int)((v / 65536) % 256), (int)((v / 256) % 256), (int)(v % 256));
            smokeCodeMode = 0;
        }
        return 1;
    }
    return 0;
}

// ---- The mouse and drawing ---------------------------------------------------------------

// The category lines sit below the loading lines while a known type is highlighted; their
// rows are hit where they are drawn: the 16 pixels above each line's baseline.
int WzChoose::CategoryBlockTop(void) const
{
    return HighlightedProperty() != nullptr ? loadingBlockHeight : 0;
}

int WzChoose::CategoryRowAt(int x, int y, int mx, int my) const
{
    // With the loading lines shown, top is y + 160 and the first category baseline is drawn at y +
    // 176, so row 0 covers y + 160 to y + 175.
    const int top = y + CategoryBlockTop() + 16;
    // The bounds are tested before the division because integer division rounds toward zero: a
    // pointer up to 15 pixels above the block would otherwise count as row 0.
    if (x + 240 <= mx && mx <= x + 479 && top <= my && my < top + 16 * numCategory) {
        return (my - top) / 16;
    }
    return -1;
}

void WzChoose::DrawAirplaneBlock(int x, int y) const
{
    const int bx = x + 240;
    int by = y;
    // This is the same condition as in CategoryBlockTop. If the two differed, the category rows
    // would no longer be hit where they are drawn.
    if (HighlightedProperty() != nullptr) {
        char line[128];
        for (const WeaponLine &w : weaponLine) {
            snprintf(line, sizeof(line), w.format, LoadedCount(w.kind));
            // Red marks a kind the type cannot carry or whose group is not allowed; the line and
            // its count are drawn either way.
            WzDrawString(bx, by, line, IsWeaponAvailable(w.kind) == 1 ? DefaultGreen() : KxRed());
            by += 16;
        }
        snprintf(line, sizeof(line), "SMK [%s] U-key:Load  J-key:Unload", smokeLoaded == 1 ? "Loaded" : "Unloaded");
        WzDrawString(bx, by, line, DefaultGreen());
        snprintf(line, sizeof(line), "FUEL[%d%%] I-key:Add K-key:Reduce", fuel);
        WzDrawString(bx, by + 16, line, DefaultGreen());
        WzDrawRect(bx, y + 117, bx + 31, y + 130, smokeColor, KXTRUE);
        if (smokeCodeMode == 1) {
            // The caret alternates between "_" and "|" each second of the GUI clock.
            std::string code = std::string("SMK COL [") + smokeCode.Txt() + ((WzGuiClock() / 1000) % 2 == 1 ? "_" : "|");
            // Spaces pad the code to six places so the closing text keeps its place in the string:
            // "FF" gets four. The lower bound of 0 keeps a negative difference from becoming a
            // huge size_t.
            code.append((size_t)std::max(0L, smokeCodeLength - smokeCode.Strlen()), ' ');
            code += "] (Ctrl+S)";
            WzDrawString(x + 274, y + 128, code.c_str(), KxWhite());
        } else {
            snprintf(line, sizeof(line), "SMK COL [%02X%02X%02X] (Ctrl+S)", smokeColor.Ri(), smokeColor.Gi(), smokeColor.Bi());
            WzDrawString(x + 274, y + 128, line, DefaultGreen());
        }
        by = y + loadingBlockHeight;
    }
    for (int k = 0; k < numCategory; ++k) {
        const std::string text = std::string(showCategory[k] == 1 ? "[X] " : "[ ] ") + categoryRow[k].label;
        WzDrawString(bx, by + 32 + 16 * k, text.c_str(), mouseOverCategory == k ? KxGreen() : DefaultGreen());
    }
}

// ---- The preview -------------------------------------------------------------------------

int WzChoose::PreviewReady(void) const
{
    // At exactly 300 ms the preview still waits. A cursor that has never moved needs no rest.
    return lastMoveTime == 0 || WzGuiClock() - lastMoveTime > previewRest ? 1 : 0;
}

void WzChoose::DrawChosenAirplane(const WzWorld *catalogue) const
{
    if (PreviewReady() == 1 && IsChoiceValid() == 1) {
        WzGuiDialogWithFieldAndAircraft::DrawAirplane(catalogue, GetChoice(), viewAttitude, (long)weaponConfig.GetN(), weaponConfig.GetArray(), KXFALSE);
    }
}

void WzChoose::DrawChosenField(const WzWorld *catalogue)
{
    if (fieldPreview == nullptr) {
        return;
    }
    const char *const name = GetChoice();  // "(Not Chosen Yet)" names no field
    // fieldPreviewName works as a cache key: a field is read when the name differs and the cursor
    // has rested, not on each frame. Until then the previously read field goes on being drawn.
    if (PreviewReady() == 1 && strcmp(name, fieldPreviewName.Txt()) != 0) {
        // Emptying the scenery first means a name that cannot be read shows nothing instead of the
        // previous field. The name is recorded below even then, so the failed read is not repeated
        // every frame.
        fieldPreview->Initialize();
        if (catalogue != nullptr) {
            catalogue->GetFieldVisual(*fieldPreview, name);
        }
        WzGuiDialogWithFieldAndAircraft::MakeMapsVisibleAtAnyDistance(*fieldPreview);  // the runways seen from that height
        fieldPreviewName.Set(name);
    }
    WzGuiDialogWithFieldAndAircraft::DrawFieldFromAbove(*fieldPreview, KXFALSE, {});
    int w = 0, h = 0;
    WzGetWindowSize(w, h);
    // Drawn after the field so that it covers the field's left part; at a window width of 800 the
    // panel reaches x = 200.
    WzDrawRect(0, 0, w / 4, h - 1, KxColor(0.25, 0.25, 0.25), KXTRUE);
}
