// Writing a flight as a flight file: everything after the version line (the world's file
// handling around it is WzWorld::Save, wzworld_save.cpp).
//
// Numbers that place things (the field, where ground objects were settled, the times of the
// samples) are written in the shortest form that reads back to the same double, so that a
// saved flight loads with its field, objects and samples exactly where they were and two
// samples never share a time. The record lines use the caller's decimals.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app/wzstdio.h"
#include "base/kxargumentword.h"
#include "base/kxprintf.h"
#include "base/kxtextoutputstream.h"
#include "scenery/kxscenery.h"
#include "scenery/wzunit.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightfile.h"
#include "sim/wzflightfilerecord.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

namespace {
// The shortest "%.*g" text (15 to 17 digits) that strtod turns back into v.
struct ExactNumber {
    explicit ExactNumber(double v)
    {
        if (v == 0.0) {
            v = 0.0;  // a negative zero is written as 0: the same placement, and the same bytes every time
        }
        for (int digits = 15; digits <= 17; ++digits) {
            snprintf(text, sizeof(text), "%.*g", digits, v);
            if (strtod(text, nullptr) == v) {
                break;
            }
        }
    }
    char text[40];
};

const char *TrueFalse(KXBOOL flag)
{
    return flag == KXTRUE ? "TRUE" : "FALSE";
}

// Collects the results of the writes of one writer: any failure makes the whole KXERR.
class WriteResult {
public:
    void operator+=(KXRESULT res)
    {
        if (res != KXOK) {
            result = KXERR;
        }
    }
    KXRESULT Get(void) const { return result; }

private:
    KXRESULT result = KXOK;
};

KXRESULT SaveIdentify(KxTextOutputStream &out, WZIFF iff)
{
    if (0 <= (int)iff && (int)iff <= 3) {
        return out.Printf("IDENTIFY %d\n", (int)iff);
    }
    return KXOK;
}

// The words of the flight file's lines are split at blanks and tabs.
const char *const flightFileBlanks = " \t";

// A name as the one word the reader takes back whole; KXERR with a message naming the line
// when no form of it reads back.
KXRESULT NameWord(KxString &word, const char *name, const char *keyword, KXBOOL preferQuotes)
{
    if (KxMakeArgumentWord(word, name, flightFileBlanks, preferQuotes) != KXOK) {
        wzStderr.Printf("Cannot save the %s name %s: a line end or a double quote together with a blank would not read back\n", keyword, name);
        return KXERR;
    }
    return KXOK;
}

// "<keyword> <type> <player>[ SUBST:<substitute>]", each name one word that reads back.
KXRESULT SaveObjectLine(KxTextOutputStream &out, const char *keyword, const char *type, const char *player, const char *substitute)
{
    KxString typeWord, substWord;
    if (NameWord(typeWord, type, keyword, KXFALSE) != KXOK) {
        return KXERR;
    }
    if (substitute[0] == 0) {
        return out.Printf("%s %s %s\n", keyword, typeWord.Txt(), player);
    }
    KxString subst("SUBST:");
    subst.Append(substitute);
    if (NameWord(substWord, subst.Txt(), keyword, KXFALSE) != KXOK) {
        return KXERR;
    }
    return out.Printf("%s %s %s %s\n", keyword, typeWord.Txt(), player, substWord.Txt());
}

// "<keyword> <prefix><name>" with the name one word that reads back.
KXRESULT SaveNameLine(KxTextOutputStream &out, const char *keyword, const char *prefix, const char *name, KXBOOL preferQuotes)
{
    KxString word;
    if (NameWord(word, name, keyword, preferQuotes) != KXOK) {
        return KXERR;
    }
    return out.Printf("%s %s%s\n", keyword, prefix, word.Txt());
}

KXRESULT SaveIdAndTag(KxTextOutputStream &out, const WzExistence &obj)
{
    if (obj.kvnId != 0 || obj.name.Strlen() > 0) {
        KxString tag;
        if (NameWord(tag, obj.GetName(), "IDANDTAG", KXTRUE) != KXOK) {
            return KXERR;
        }
        return out.Printf("IDANDTAG %d %s\n", obj.kvnId, tag.Txt());
    }
    return KXOK;
}

KXRESULT SaveFieldLine(KxTextOutputStream &out, const KxString &name, const KxVec3 &pos, const KxAtt3 &att)
{
    KxString word;
    if (NameWord(word, name.Txt(), "FIELDNAM", KXFALSE) != KXOK) {
        return KXERR;
    }
    return out.Printf("FIELDNAM %s %s %s %s %s %s %s FALSE LOADAIR:FALSE\n", word.Txt(), ExactNumber(pos.x).text, ExactNumber(pos.y).text,
                      ExactNumber(pos.z).text, ExactNumber(att.h()).text, ExactNumber(att.p()).text, ExactNumber(att.b()).text);
}

KXRESULT SaveMotionPath(KxTextOutputStream &out, const WzExistence &obj)
{
    WriteResult res;
    if (obj.motionPath != nullptr) {
        KxString tag;
        if (NameWord(tag, obj.motionPath->GetTag(), "MOTNPATH", KXTRUE) != KXOK) {
            return KXERR;
        }
        res += out.Printf("MOTNPATH %s %s\n", tag.Txt(), WzTrueFalseString(obj.motionPathUseOffset));
    } else if (obj.motionPathPoint.GetN() > 0) {
        for (long long i = 0; i < obj.motionPathPoint.GetN(); ++i) {
            const KxVec3 &p = obj.motionPathPoint[i];
            res += out.Printf("MPATHPNT %lf %lf %lf\n", p.x, p.y, p.z);
        }
        res += out.Printf("MPATHLOP %s\n", TrueFalse(obj.motionPathIsLoop));
        res += out.Printf("MPATHOFS %s\n", TrueFalse(obj.motionPathUseOffset));
    }
    return res.Get();
}

// "n h p s h p s ...": the turret count, then each turret's heading and pitch with the
// angle decimals and its state.
KXRESULT SaveTurretLine(KxTextOutputStream &out, const KxArray<WzTurretRecord, 0> &turret, int attPrec)
{
    KxString line;
    char buf[128];
    snprintf(buf, sizeof(buf), "%d", (int)turret.GetN());
    line.Set(buf);
    for (long long i = 0; i < turret.GetN(); ++i) {
        snprintf(buf, sizeof(buf), " %.*f %.*f %d", attPrec, (double)turret[i].h, attPrec, (double)turret[i].p, turret[i].state);
        line.Append(buf);
    }
    line.Append("\n");
    return out.Puts(line);
}

// "x y z h p b" with the decimals given (and more values after them), trailing zeros removed.
KXRESULT SavePlacementLine(KxTextOutputStream &out, double x, double y, double z, int posPrec, double h, double p, double b, int attPrec, const char *more)
{
    char buf[4096];
    snprintf(buf, sizeof(buf), "%.*f %.*f %.*f %.*f %.*f %.*f%s\n", posPrec, x, posPrec, y, posPrec, z, attPrec, h, attPrec, p, attPrec, b, more);
    WzCompressNumberInString(buf);
    return out.Puts(buf);
}

// An extension's lines, each ended by a line feed when it has none of its own.
KXRESULT SaveExtensionLines(KxTextOutputStream &out, const KxArray<KxString> &lines)
{
    WriteResult res;
    for (const KxString &line : lines) {
        res += out.Puts(line.Txt());
        if (line.LastChar() != '\n') {
            res += out.Puts("\n");
        }
    }
    return res.Get();
}

// Decimals outside what printf handles sensibly are brought into 0 to 17.
int Decimals(int prec)
{
    return prec < 0 ? 0 : (prec > 17 ? 17 : prec);
}
}  // namespace

KXRESULT WzFlightFile::Save(KxTextOutputStream &out, int airPosPrec, int airAttPrec, int gndPosPrec, int gndAttPrec, int wpnPosPrec, int wpnAttPrec,
                            const double &t)
{
    (void)t;
    WriteResult res;
    sim.AssignUniqueKvnId();

    const char *title = sim.GetSimulationTitle();
    if (title[0] != 0) {
        res += SaveNameLine(out, "SIMTITLE", "", title, KXTRUE);
    }
    KxString fieldName;
    KxVec3 fieldPos;
    KxAtt3 fieldAtt;
    if (sim.GetLoadedField(fieldName, fieldPos, fieldAtt) == KXOK) {
        res += SaveFieldLine(out, fieldName, fieldPos, fieldAtt);
    }
    const WzExistence *first = sim.GetFirstPlayer().GetObject(sim.GetLookup());
    if (first != nullptr) {
        res += out.Printf("INITPLYR %s %d\n", WzExistence::TypeToStr(first->GetType()), first->kvnId);
    }
    const KXBOOL canContinue = sim.GetCanContinue();
    res += out.Printf("CANCONTI %s\n", canContinue == KXTRUE ? "TRUE" : (canContinue == KXFALSE ? "FALSE" : "UNKNOWNBOOL"));
    const WzFlightEnvironment &env = sim.GetFlightEnvironment();
    if (env.GetEnvironment() == WZDAY) {
        res += out.Puts("ENVIRONM DAY\n");
    } else if (env.GetEnvironment() == WZNIGHT) {
        res += out.Puts("ENVIRONM NIGHT\n");
    }
    res += out.Printf("ALLOWGUN %s\n", (env.GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_GUN) != 0 ? "TRUE" : "FALSE");
    res += out.Printf("ALLOWAAM %s\n", (env.GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_AAM) != 0 ? "TRUE" : "FALSE");
    res += out.Printf("ALLOWAGM %s\n", (env.GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_AGM) != 0 ? "TRUE" : "FALSE");
    res += out.Printf("ALLOWBOM %s\n", (env.GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_BOMB) != 0 ? "TRUE" : "FALSE");
    res += out.Printf("ALLOWRKT %s\n", (env.GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_ROCKET) != 0 ? "TRUE" : "FALSE");
    res += sim.GetMissionGoal().WriteFile(out);
    for (const std::shared_ptr<WzSimExtensionBase> &ext : sim.GetExtensions().GetExtensionList()) {
        res += SaveExtensionLines(out, ext->Serialize(sim));
    }
    res += sim.GetEvents().SaveSimulationEvent(out);

    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        res += SaveAirplane(out, *air, Decimals(airPosPrec), Decimals(airAttPrec));
    }
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        res += SaveGround(out, *gnd, Decimals(gndPosPrec), Decimals(gndAttPrec));
    }

    res += sim.GetWeaponHolder().Save(out, Decimals(wpnPosPrec), Decimals(wpnAttPrec));
    res += sim.GetExplosionHolder().Save(out, sim.GetLookup());
    res += env.GetWeather().Save(out);
    if (env.GetClouds().IsReady() == KXTRUE) {
        res += env.GetClouds().Save(out);
    }
    if (env.GetSolidClouds().IsReady() == KXTRUE) {
        res += env.GetSolidClouds().Save(out);
    }
    return res.Get();
}

// The airplane's intention blocks: the pilots write to a file, so they write into memory
// first and the text goes on to the stream.
KXRESULT WzFlightFile::SaveAutoPilot(KxTextOutputStream &out, const WzAirplane &air) const
{
    if (air.GetNumAutopilot() == 0) {
        return KXOK;
    }
    char *text = nullptr;
    size_t size = 0;
    FILE *fp = open_memstream(&text, &size);
    if (fp == nullptr) {
        KxErrOut("The computer pilots of airplane %s cannot be written: no memory for their lines.\n", air.GetIdentifier());
        return KXERR;
    }
    air.SaveAutoPilot(fp, sim.GetLookup());
    const bool written = fclose(fp) == 0 && text != nullptr;
    const KXRESULT res = written ? out.Puts(text) : KXERR;
    free(text);
    return res;
}

KXRESULT WzFlightFile::SaveAirplane(KxTextOutputStream &out, const WzAirplane &air, int posPrec, int attPrec) const
{
    WriteResult res;
    const WzAirplaneProperty &prop = air.Prop();
    const char *player = sim.IsPlayerAirplane(&air) == KXTRUE ? "TRUE" : "FALSE";
    if (air.isSubstitute == KXTRUE && air.substitutedIdentifier.Strlen() > 0) {
        // The type asked for first, so that a program that has it makes that one again.
        res += SaveObjectLine(out, "AIRPLANE", air.substitutedIdentifier.Txt(), player, air.GetIdentifier());
    } else {
        res += SaveObjectLine(out, "AIRPLANE", air.GetIdentifier(), player, prop.GetSubstIdName());
    }
    if (air.startPos.Strlen() > 0) {
        res += SaveNameLine(out, "STARTPOS", "NA ", air.GetStartPos(), KXFALSE);
    }
    res += SaveIdentify(out, air.GetIff());

    // Smoke colours only when one differs from its default; one line when all are alike.
    const int nSmoke = prop.GetNumSmokeGenerator();
    KXBOOL changed = KXFALSE, allAlike = KXTRUE;
    for (int k = 0; k < nSmoke; ++k) {
        const KxColor &c = prop.GetSmokeColor(k), &d = prop.GetDefaultSmokeColor(k), &c0 = prop.GetSmokeColor(0);
        if (c.Ri() != d.Ri() || c.Gi() != d.Gi() || c.Bi() != d.Bi() || c.Ai() != d.Ai()) {
            changed = KXTRUE;
        }
        if (c.Ri() != c0.Ri() || c.Gi() != c0.Gi() || c.Bi() != c0.Bi() || c.Ai() != c0.Ai()) {
            allAlike = KXFALSE;
        }
    }
    if (changed == KXTRUE) {
        if (allAlike == KXTRUE) {
            const KxColor &c = prop.GetSmokeColor(0);
            res += out.Printf("AIRPCMND SMOKECOL ALL %d %d %d\n", c.Ri(), c.Gi(), c.Bi());
        } else {
            for (int k = 0; k < nSmoke; ++k) {
                const KxColor &c = prop.GetSmokeColor(k);
                res += out.Printf("AIRPCMND SMOKECOL %d %d %d %d\n", k, c.Ri(), c.Gi(), c.Bi());
            }
        }
    }

    res += SaveIdAndTag(out, air);
    if (air.airFlag != 0) {
        res += out.Printf("AIRFLAGS %u\n", (unsigned int)air.airFlag);
    }
    if (air.name.Strlen() > 0) {
        // Read after IDANDTAG, so it must give back the same name.
        res += SaveNameLine(out, "USERNAME", "", air.GetName(), KXTRUE);
    }
    res += air.GetAirTrafficInfo().Save(out, sim.GetLookup());
    if (air.isPrimaryTarget == KXTRUE) {
        res += out.Puts("ARTARGET\n");
    }
    const KxArray<KxString, 1> &cmd = air.GetCommand();
    for (long long i = 0; i < cmd.GetN(); ++i) {
        res += out.Printf("AIRPCMND %s\n", cmd[i].Txt());
    }
    const KxArray<KxString> reload = air.GetReloadCommand();
    for (long long i = 0; i < reload.GetN(); ++i) {
        res += out.Printf("RELDCMND %s\n", reload[i].Txt());
    }
    res += SaveMotionPath(out, air);
    if (air.landWhenLowFuel > KxTolerance) {
        res += out.Printf("LANDLWFL %.2lf\n", air.landWhenLowFuel);
    }
    if (air.GetHomeBaseName().Strlen() > 0) {
        res += SaveNameLine(out, "HOMEBASE", air.GetHomeBaseType() == WzSimInfo::BASE_CARRIER ? "CARRIER " : "AIRPORT ", air.GetHomeBaseName().Txt(), KXTRUE);
    }
    res += SaveAutoPilot(out, air);

    const WzRecord<WzFlightRecord> *rec = air.GetRecord();
    if (rec != nullptr) {
        const long long n = rec->GetNumRecord();
        res += out.Printf("NUMRECOR %lld 4\n", n);
        for (long long i = 0; i < n; ++i) {
            double time;
            const WzFlightRecord *s = rec->GetElement(time, i);
            res += out.Printf("%s\n", ExactNumber(time).text);
            char g[64];
            snprintf(g, sizeof(g), " %.1f", (double)s->g);
            res += SavePlacementLine(out, s->x, s->y, s->z, posPrec, s->h, s->p, s->b, attPrec, g);
            int v[WZFLIGHTRECORD_NUM_LIST_VALUE];
            WzFlightRecordToList(v, *s);
            res += out.Printf("%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                              v[11], v[12], v[13], v[14], v[15], v[16], v[17]);
            res += SaveTurretLine(out, s->turret, attPrec);
        }
    }
    return res.Get();
}

KXRESULT WzFlightFile::SaveGround(KxTextOutputStream &out, const WzGround &gnd, int posPrec, int attPrec) const
{
    WriteResult res;
    res += SaveObjectLine(out, "GROUNDOB", gnd.GetIdentifier(), sim.GetPlayerGround() == &gnd ? "TRUE" : "FALSE", gnd.Prop().GetSubstIdName());
    res += SaveIdentify(out, gnd.GetIff());
    res += SaveIdAndTag(out, gnd);
    for (long long i = 0; i < gnd.cmd.GetN(); ++i) {
        res += out.Printf("GRNDCMND %s\n", gnd.cmd[i].Txt());
    }
    res += SaveMotionPath(out, gnd);
    // Where it was settled, not where it went since.
    res +=
        out.Printf("GNDPOSIT %sm %sm %sm\n", ExactNumber(gnd.initPosition.x).text, ExactNumber(gnd.initPosition.y).text, ExactNumber(gnd.initPosition.z).text);
    res += out.Printf("GNDATTIT %srad %srad %srad\n", ExactNumber(gnd.initAttitude.h()).text, ExactNumber(gnd.initAttitude.p()).text,
                      ExactNumber(gnd.initAttitude.b()).text);
    if (gnd.isPrimaryTarget == KXTRUE) {
        res += out.Puts("PRTARGET\n");
    }
    res += out.Printf("GNDFLAGS %u\n", gnd.gndFlag);

    const WzRecord<WzGroundRecord> *rec = gnd.GetRecord();
    if (rec != nullptr) {
        const long long n = rec->GetNumRecord();
        res += out.Printf("NUMGDREC %lld 3\n", n);
        for (long long i = 0; i < n; ++i) {
            double time;
            const WzGroundRecord *s = rec->GetElement(time, i);
            res += out.Printf("%s\n", ExactNumber(time).text);
            res += SavePlacementLine(out, s->x, s->y, s->z, posPrec, s->h, s->p, s->b, attPrec, "");
            res += out.Printf("%d %d\n", (int)s->state, (int)s->strength);
            res += out.Printf("%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f 0 0 0\n", s->aaaAim[0], s->aaaAim[1], s->aaaAim[2], s->samAim[0], s->samAim[1],
                              s->samAim[2], s->cannonAim[0], s->cannonAim[1], s->cannonAim[2]);
            res += out.Printf("%d %d %d %d %d %d\n", (int)s->steering, (int)s->leftDoor, (int)s->rightDoor, (int)s->rearDoor, (int)s->brake, (int)s->lights);
            res += SaveTurretLine(out, s->turret, attPrec);
        }
    }
    return res.Get();
}

KXRESULT WzFlightFile::Save(KxTextOutputStream &out, const WzSavePrecision &prec, const double &t)
{
    return Save(out, prec.airPos, prec.airAtt, prec.gndPos, prec.gndAtt, prec.wpnPos, prec.wpnAtt, t);
}
