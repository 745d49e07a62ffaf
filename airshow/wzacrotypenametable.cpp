/*
 * Ties the acro type numbers to their names and looks them up in both directions. The constructor
 * fills the table from a fixed list through Add, and both lookups scan it from the front, so the
 * earliest matching pair wins. Verify goes through GetAcroName to list the numbers and report
 * gaps.
 */
#include "airshow/wzacrotypenametable.h"

#include <cstring>

#include "app/wzstdio.h"
#include "base/kxprintf.h"

namespace {

// The position gives the number: entry 0 is type 1, entry 40 is type 41. An insertion in the
// middle renumbers what follows, and a changed spelling changes the key GetAcroType matches.
const char *const acroTypeNames[WzAcroTypeNameTable::numAcroType] = {
    "CorkScrew",
    "SlowRoll",
    "DeltaLoop",
    "DeltaRoll",
    "TightTurn",
    "360andLoop",
    "BombBurstUpward-4Ship",
    "ChangeOverTurn",
    "TrailToDiamondRoll",
    "CubanEight",
    "DeltaLoopAndBonton",
    "BontonRoll",
    "BombBurstDownward-4Ship",
    "BombBurstDownward-6Sihp",
    "RollingCombatPitch",
    "DiamondTakeoff",
    "ContinuousRoll",
    "RollOnTakeOffAndHalfCuban",
    "TackCrossAndVerticalClimbRoll",
    "BigHeart",
    "LevelBreak",
    "RollBackToArrowhead",
    "PitchUpBreak",
    "RainFall",
    "RockWingPass-Clean",
    "RockWingPass-Dirty",
    "LetterEight",
    "StarCross",
    "BombBurstUpward-6Ship",
    "LevelOpener",
    "FormationBreak",
    "LineAbreastLoop",
    "LineAbreastRoll",
    "DoubleFarvel",
    "Diamond9ToSwanBend",
    "SwanToApolloRoll",
    "LancasterTo5-4Split",
    "ChampaignSplit",
    "VixenBreak",
    "BigBattleToShortDiamondLoop",
    "StarOfDavid",
};

}  // namespace

WzAcroTypeNameTable::WzAcroTypeNameTable()
{
    for (int i = 0; i < numAcroType; ++i) {
        Add(i + 1, acroTypeNames[i]);
    }
}

// Duplicates are not refused: after Add(1, "X"), GetAcroName(1) still gives "CorkScrew" while
// GetAcroType("X") gives 1. The string must outlive the table.
KXRESULT WzAcroTypeNameTable::Add(int acroType, const char *name)
{
    WzAcroTypeName pair;
    pair.Set(acroType, name);
    return table.AppendItem(pair);
}

void WzAcroTypeNameTable::Verify(void) const
{
    KxPrintf("Verifying WzAcroTypeNameTable\n");
    for (int acroType = 1; acroType <= numAcroType; ++acroType) {
        const char *name = GetAcroName(acroType);
        if (name != nullptr) {
            KxPrintf("%03d %s\n", acroType, name);
        } else {
            wzStderr.Printf("Acro Type %d is not included in the table.\n", acroType);
        }
    }
    KxPrintf("Done.\n");
}

int WzAcroTypeNameTable::GetAcroType(const char *name) const
{
    // A null name ends the loop before its first pass and gives -1.
    for (long i = 0; name != nullptr && i < (long)table.GetN(); ++i) {
        if (table[i].name != nullptr && strcmp(table[i].name, name) == 0) {
            return table[i].acroType;
        }
    }
    return -1;
}

const char *WzAcroTypeNameTable::GetAcroName(int acroType) const
{
    for (long i = 0; i < (long)table.GetN(); ++i) {
        if (table[i].acroType == acroType) {
            return table[i].name;
        }
    }
    return nullptr;
}
