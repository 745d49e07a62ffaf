#include "ai/wzreadintention.h"

#include <cstdlib>
#include <cstring>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzdefenderautopilot.h"
#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzgroundattack.h"
#include "ai/wzhoveringautopilot.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "ai/wzverticallandingautopilot.h"
#include "app/wzstdio.h"
#include "base/kxstringutil.h"
#include "base/kxtextinputstream.h"
#include "world/wzautopilot.h"

namespace {

// A new pilot of that class reading its own lines from the line that named the class; null
// (the pilot deleted) when its reader fails.
template <class Pilot>
WzAutopilot *ReadClass(KxTextInputStream &in, const KxString &line)
{
    Pilot *pilot = Pilot::Create();
    if (pilot->ReadIntention(in, line) != KXOK) {
        WzAutopilot::Delete(pilot);
        return nullptr;
    }
    return pilot;
}

// The classes this version makes, by their code in WzAutopilot::intentionList: a new class
// is one row here.
struct IntentionClass {
    int code;
    WzAutopilot *(*read)(KxTextInputStream &in, const KxString &line);
};

const IntentionClass intentionClass[] = {
    {3, ReadClass<WzGotoPosition>},       {4, ReadClass<WzDogfight>},
    {5, ReadClass<WzFormation>},          {6, ReadClass<WzGroundAttack>},
    {7, ReadClass<WzLandingAutopilot>},   {9, ReadClass<WzTakeOffAutopilot>},
    {10, ReadClass<WzHoveringAutopilot>}, {11, ReadClass<WzVerticalLandingAutopilot>},
    {12, ReadClass<WzTaxiingAutopilot>},  {13, ReadClass<WzAirRouteAutopilot>},
    {14, ReadClass<WzDefenderAutopilot>}, {15, ReadClass<WzRefuelAndTakeOffAutopilot>},
};

const int codeAirShow = 8;  // in the table, but no pilot is made from it

// The lines of a block whose class this version cannot make, to its end line (or to a
// flight-file keyword, given back).
void SkipToEnd(KxTextInputStream &in)
{
    KxString line;
    KxArray<KxString> words;
    while (in.Gets(line) != nullptr) {
        line.Arguments(words, " \t", ",");
        if (words.GetN() > 0 && strcmp(words[0].Txt(), "ENDINTEN") == 0) {
            return;
        }
        if (WzIntentionBlockEndsAt(in, line) == KXTRUE) {
            return;
        }
    }
}

// The pilot of a class line, reading its own lines; null when its reader fails or when
// this version has no such pilot.
WzAutopilot *MakeAndRead(int code, KxTextInputStream &in, const KxString &line, const char *word)
{
    for (const IntentionClass &c : intentionClass) {
        if (c.code == code) {
            return c.read(in, line);
        }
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
        if (words.GetN() == 0) {
            continue;
        }
        if (KxCommandNumber(&code, words[0].Txt(), WzAutopilot::intentionList) != KXOK) {
            if (WzIntentionBlockEndsAt(in, line) == KXTRUE) {
                return nullptr;
            }
            continue;
        }
        if (code == WzAutopilot::INTENTION_NOTHING || code == codeAirShow) {
            continue;
        }
        if (code == WzAutopilot::INTENTION_MINIALTI) {
            if (words.GetN() >= 2 && WzReadIntentionNumber(minimumAltitude, 1, &words[1]) == KXOK) {
                hasMinimumAltitude = KXTRUE;
            }
            continue;
        }
        if (code == WzAutopilot::INTENTION_ENDINTEN) {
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
