/*
 * Writes the aircraft and ground objects of a scenery as a text flight file, one block of keyword
 * lines each. ExportKrv collects both lists and checks their names before it opens the file, so a
 * refused name leaves an existing file untouched. WriteFlight then takes each position and
 * attitude from FieldPlacement, while the global KxCoordSysModel is held at 0. Write and close
 * errors end in one message and KXERR.
 */
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/kxprintf.h"
#include "base/kxtextoutputstream.h"
#include "scenery/kxscenery.h"

// Flight-file export: the placements of a scenery tree as the airplanes and ground objects
// of a flight, in field coordinates.

namespace {

const double radianToDegree = 180.0 / M_PI;

const char *KrvBoolWord(int b)
{
    // Only 1 counts as true: a value such as 2 gives UNKNOWNBOOL.
    return (1 == b) ? "TRUE" : (0 == b) ? "FALSE" : "UNKNOWNBOOL";
}

// A value as written with two decimals: one that would print as "-0.00" is written as 0.
double Written(double v)
{
    // -0.003 becomes 0 and prints as 0.00, while -0.006 passes unchanged and prints as -0.01.
    return (fabs(v) < 0.005) ? 0.0 : v;
}

// Puts KxCoordSysModel back to what it was, on every way out.
class CoordSysModelKeeper {
public:
    CoordSysModelKeeper() : kept(KxCoordSysModel) {}
    ~CoordSysModelKeeper() { KxCoordSysModel = kept; }
    CoordSysModelKeeper(const CoordSysModelKeeper &) = delete;
    CoordSysModelKeeper &operator=(const CoordSysModelKeeper &) = delete;

private:
    int kept;
};

// The field position and attitude of a placement: its transformation applied to the origin,
// to the forward direction and to the up direction; the attitude in degrees. Attitudes
// follow KxCoordSysModel 0.
void FieldPlacement(const KxScenery &scn, const KxSceneryItem &item, KxVec3 &pos, double degrees[3])
{
    KxMatrix4x4 t;
    scn.GetTransformation(t, &item);
    KxVec3 forward, up;
    // The last argument is the homogeneous w: 1 lets the translation act on the origin, 0 below
    // keeps it out of the two directions.
    t.Mul(pos, KxVec3(0.0, 0.0, 0.0), 1.0);
    t.Mul(forward, KxVec3(0.0, 0.0, 1.0), 0.0);
    t.Mul(up, KxVec3(0.0, 1.0, 0.0), 0.0);
    KxAtt3 att;
    att.SetTwoVector(forward, up);
    pos.Set(Written(pos.x), Written(pos.y), Written(pos.z));
    // Heading, pitch and bank in this order, which is the order the ATTITUDE and GNDATTIT lines
    // print them.
    degrees[0] = Written(att.h() * radianToDegree);
    degrees[1] = Written(att.p() * radianToDegree);
    degrees[2] = Written(att.b() * radianToDegree);
}

// The reason for refusing a name the flight file carries between quotes, or false.
bool Unquotable(std::string &why, const char *name, const char *kind)
{
    if (KxScenery::NameReadsBackQuoted(name) == KXTRUE) {
        return false;
    }
    why = std::string("Cannot export the ") + kind + " \"" + name + "\" to a flight file: it holds a double quote or a line break.";
    return true;
}

bool RefusedName(std::string &why, const KxArray<const KxSceneryAir *> &air, const KxArray<const KxSceneryGndObj *> &gnd)
{
    // Stops at the first name refused, aircraft before ground objects, so why describes that one
    // alone.
    for (long i = 0; i < air.GetN(); ++i) {
        if (Unquotable(why, air[i]->objName, "aircraft name") || Unquotable(why, air[i]->tag, "tag")) {
            return true;
        }
    }
    for (long i = 0; i < gnd.GetN(); ++i) {
        if (Unquotable(why, gnd[i]->objName, "ground object name") || Unquotable(why, gnd[i]->tag, "tag") ||
            Unquotable(why, gnd[i]->motionPathName, "motion path name")) {
            return true;
        }
    }
    return false;
}

void WriteIdAndTag(KxTextOutputStream &out, const KxSceneryItem &item)
{
    // Left out only when both are unset; a tag with id 0 still writes the line, with 0.
    if (item.id != 0 || item.tag.Strlen() > 0) {
        out.Printf("IDANDTAG %d \"%s\"\n", item.id, item.tag.Txt());
    }
}

void WriteLines(KxTextOutputStream &out, const KxArray<KxString> &lines)
{
    for (long i = 0; i < lines.GetN(); ++i) {
        // The text is an argument, not the format, so percent signs in a line come out as they
        // are.
        out.Printf("%s\n", lines[i].Txt());
    }
}

void WriteFlight(const KxScenery &scn, KxTextOutputStream &out, const KxArray<const KxSceneryAir *> &air, const KxArray<const KxSceneryGndObj *> &gnd)
{
    out.Printf("KRVVERSI 20141101\n");
    out.Printf("\n");
    out.Printf("REM FIELDNAM \"\" 0 0 0 0 0 0 FALSE LOADAIR:FALSE\n");
    out.Printf("\n");
    WriteLines(out, scn.extraKrvLines);

    for (long i = 0; i < air.GetN(); ++i) {
        const KxSceneryAir &a = *air[i];
        KxVec3 pos;
        double att[3];
        FieldPlacement(scn, a, pos, att);
        out.Printf("AIRPLANE \"%s\" %s\n", a.objName.Txt(), KrvBoolWord(a.playerPlane));
        out.Printf("IDENTIFY %d\n", a.iff);
        // Written only when nonzero, unlike GNDFLAGS below, which is written for 0 too.
        if (a.flag != 0) {
            out.Printf("AIRFLAGS %u\n", a.flag);
        }
        out.Printf("AIRPCMND POSITION %.2lfm %.2lfm %.2lfm\n", pos.x, pos.y, pos.z);
        out.Printf("AIRPCMND ATTITUDE %.2lfdeg %.2lfdeg %.2lfdeg\n", att[0], att[1], att[2]);
        // Any value but 1 gives FALSE here, where KrvBoolWord would give UNKNOWNBOOL for values
        // other than 0 and 1.
        out.Printf("AIRPCMND CTLLDGEA %s\n", (1 == a.landingGear) ? "TRUE" : "FALSE");
        out.Printf("AIRPCMND INITSPED %.2lfm/s\n", a.speed);
        // The doubled sign prints one percent sign: a fuel of 80 gives 80%.
        out.Printf("AIRPCMND INITFUEL %d%%\n", a.fuel);
        WriteIdAndTag(out, a);
        out.Printf("LANDLWFL %.2lf\n", a.landWhenLowFuel);
        // Other action types add no lines to the block.
        if (KxSceneryAirAction::ACTION_COMMANDLINES == a.action.actionType) {
            WriteLines(out, a.action.commandLines);
        }
        WriteLines(out, a.extraKrvLines);
        out.Printf("\n");
    }

    for (long i = 0; i < gnd.GetN(); ++i) {
        const KxSceneryGndObj &g = *gnd[i];
        KxVec3 pos;
        double att[3];
        FieldPlacement(scn, g, pos, att);
        out.Printf("GROUNDOB \"%s\"\n", g.objName.Txt());
        out.Printf("IDENTIFY %d\n", g.iff);
        out.Printf("GNDPOSIT %.2lfm %.2lfm %.2lfm\n", pos.x, pos.y, pos.z);
        out.Printf("GNDATTIT %.2lfdeg %.2lfdeg %.2lfdeg\n", att[0], att[1], att[2]);
        WriteIdAndTag(out, g);
        // A bare keyword: its presence alone marks the target, so nothing is written otherwise.
        if (1 == g.primaryTarget) {
            out.Printf("PRTARGET\n");
        }
        out.Printf("GNDFLAGS %d\n", (int)g.flag);
        if (g.motionPathName.Strlen() > 0) {
            out.Printf("MOTNPATH \"%s\" %s\n", g.motionPathName.Txt(), (1 == g.motionPathOffset) ? "TRUE" : "FALSE");
        }
        out.Printf("\n");
    }
}

}  // namespace

KXRESULT KxScenery::ExportKrv(const char *path) const
{
    KxArray<const KxSceneryAir *> air;
    KxArray<const KxSceneryGndObj *> gnd;
    MakeListOfAir(air);
    MakeListOfGndObj(gnd);
    std::string why;
    // Has to precede fopen, whose mode "w" empties an existing file at once.
    if (RefusedName(why, air, gnd)) {
        KxPrintf("%s\n", why.c_str());
        return KXERR;
    }

    FILE *fp = fopen(path, "w");
    if (fp == nullptr) {
        KxPrintf("Cannot open %s for writing: %s\n", path, strerror(errno));
        return KXERR;
    }
    bool writeFailed;
    // Cleared so that a nonzero value after writing does not stem from an earlier, unrelated call.
    errno = 0;
    {
        // Must be constructed before the assignment below, or it would keep 0 instead of the
        // former value. The inner block restores that value and ends the stream before the file is
        // closed.
        CoordSysModelKeeper keeper;
        KxCoordSysModel = 0;  // the flight file's attitudes look along +z
        KxTextFileOutputStream out(fp);
        WriteFlight(*this, out, air, gnd);
        // Asks both the stream and the C file, so a failure noticed by either counts.
        writeFailed = (out.WriteFailed() == KXTRUE || ferror(fp) != 0);
    }
    // Saved before fclose can change errno. EIO stands in when a failure left no error number, so
    // that err is never 0 after one.
    int err = writeFailed ? (errno != 0 ? errno : EIO) : 0;
    errno = 0;
    // Closing flushes what is still buffered, so a full disk may show up only here. fclose runs in
    // either case, but an error already found keeps its place in the message.
    if (0 != fclose(fp) && 0 == err) {
        err = (errno != 0) ? errno : EIO;
    }
    if (err != 0) {
        KxPrintf("Cannot write %s: %s\n", path, strerror(err));
        return KXERR;
    }
    return KXOK;
}
