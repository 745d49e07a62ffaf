#include "ai/wzreadintention.h"

#include <cstdlib>
#include <cstring>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzgroundattack.h"
#include "ai/wzhoveringautopilot.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "ai/wzverticallandingautopilot.h"
#include "app/wzstdio.h"
#include "base/kxstringutil.h"
#include "base/kxtextinputstream.h"
#include "world/wzautopilot.h"

namespace {

enum {
    CODE_NOTHING = 0,
    CODE_MINIALTI = 1,
    CODE_ENDINTEN = 2,
    CODE_GOTOPOSI = 3,
    CODE_DOGFIGHT = 4,
    CODE_FORMATIO = 5,
    CODE_GNDATACK = 6,
    CODE_LANDING = 7,
    CODE_AIRSHOW = 8,
    CODE_TAKEOFF = 9,
    CODE_HOVER = 10,
    CODE_VERTLAND = 11,
    CODE_TAXIING = 12,
    CODE_AIRROUTE = 13,
};

// A new pilot of that class reading its own lines; null when its reader fails.
template <class Pilot>
WzAutopilot *Read(Pilot *pilot, KxTextInputStream &in, const KxString &line)
{
    if (pilot->ReadIntention(in, line) != KXOK) {
        WzAutopilot::Delete(pilot);
        return nullptr;
    }
    return pilot;
}

// The lines of a block whose class this version cannot make, to its end line.
void SkipToEnd(KxTextInputStream &in)
{
    KxString line;
    KxArray<KxString> words;
    while (in.Gets(line) != nullptr) {
        line.Arguments(words, " \t", ",");
        if (words.GetN() > 0 && strcmp(words[0].Txt(), "ENDINTEN") == 0) {
            return;
        }
    }
}

// The pilot of a class line, reading its own lines; null when its reader fails or when
// this version has no such pilot.
WzAutopilot *MakeAndRead(int code, KxTextInputStream &in, const KxString &line, const char *word)
{
    switch (code) {
    case CODE_GOTOPOSI:
        return Read(WzGotoPosition::Create(), in, line);
    case CODE_DOGFIGHT:
        return Read(WzDogfight::Create(), in, line);
    case CODE_GNDATACK:
        return Read(WzGroundAttack::Create(), in, line);
    case CODE_FORMATIO:
        return Read(WzFormation::Create(), in, line);
    case CODE_LANDING:
        return Read(WzLandingAutopilot::Create(), in, line);
    case CODE_TAKEOFF:
        return Read(WzTakeOffAutopilot::Create(), in, line);
    case CODE_HOVER:
        return Read(WzHoveringAutopilot::Create(), in, line);
    case CODE_VERTLAND:
        return Read(WzVerticalLandingAutopilot::Create(), in, line);
    case CODE_TAXIING:
        return Read(WzTaxiingAutopilot::Create(), in, line);
    case CODE_AIRROUTE:
        return Read(WzAirRouteAutopilot::Create(), in, line);
    default:
        break;
    }
    wzStderr.Printf("The intention block of a %s pilot cannot be read by this version; the airplane gets no such pilot.\n", word);
    SkipToEnd(in);
    return nullptr;
}

}  // namespace

WzAutopilot *WzReadIntention(KxTextInputStream &in)
{
    KXBOOL hasMinimumAltitude = KXFALSE;
    double minimumAltitude = 0.0;
    KxString line;
    KxArray<KxString> words;
    while (in.Gets(line) != nullptr) {
        line.Arguments(words, " \t", ",");
        int code = -1;
        if (words.GetN() == 0 || KxCommandNumber(&code, words[0].Txt(), WzAutopilot::intentionList) != KXOK) {
            continue;
        }
        if (code == CODE_NOTHING || code == CODE_AIRSHOW) {
            continue;
        }
        if (code == CODE_MINIALTI) {
            if (words.GetN() >= 2 && WzReadIntentionNumber(minimumAltitude, 1, &words[1]) == KXOK) {
                hasMinimumAltitude = KXTRUE;
            }
            continue;
        }
        if (code == CODE_ENDINTEN) {
            return nullptr;
        }
        WzAutopilot *pilot = MakeAndRead(code, in, line, words[0].Txt());
        if (pilot != nullptr && hasMinimumAltitude == KXTRUE) {
            pilot->minimumAltitude = minimumAltitude;
        }
        return pilot;
    }
    return nullptr;
}

WzAutopilot *WzReadIntention(FILE *fp)
{
    KxTextFileInputStream in(fp);
    return WzReadIntention(in);
}

WzAutopilot *WzReadIntentionEZ(long wordCount, const KxString words[])
{
    if (wordCount < 1) {
        return nullptr;
    }
    KxString word = words[0];
    word.Capitalize();
    if (strcmp(word.Txt(), "LANDING") == 0) {
        return WzLandingAutopilot::Create();
    }
    if (strcmp(word.Txt(), "CIRCLE") != 0 && strcmp(word.Txt(), "STRAIGHT") != 0) {
        return nullptr;
    }
    WzGotoPosition *pilot = WzGotoPosition::Create();
    pilot->state = WzGotoPosition::CAPTURE;
    pilot->straight = strcmp(word.Txt(), "STRAIGHT") == 0 ? KXTRUE : KXFALSE;
    return pilot;
}
