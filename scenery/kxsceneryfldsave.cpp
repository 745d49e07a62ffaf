/*
 * Writes a scenery as field text that carries its content files with it. Names are checked first,
 * then the content files get generated names, and then come settings, air routes, packed contents
 * and item sections. A child scenery is written to memory by the same SaveSubScenery and embedded
 * as one more packed file, so a single output holds the whole tree. Packed blocks precede the
 * sections because the reader resolves a FIL name the moment it meets it. Output passes through
 * CheckedOutput, which remembers a failed write until the end of a stage, and saveErrorText
 * carries the reason of a failure to the caller.
 */
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/kxtextoutputstream.h"
#include "scenery/kxscenery.h"

// Field file writer: the reader's format (kxsceneryfld.cpp) with every content file packed.

namespace {

// Equals the highest version that LoadFldTopLine accepts. Raising it here alone would make the
// reader refuse what this code writes.
const int fieldFileVersion = 20150228;
const double angleToFile = 32768.0 / M_PI;
// Altitudes are held in metres and written in feet: 1000 m becomes 3280.84ft.
const double metreToFeet = 3.2808399;

// Values other than 0 and 1 are possible: the reader passes 2 for a GNDSPECULAR word it does not
// know.
const char *BoolWord(int b)
{
    return (1 == b) ? "TRUE" : (0 == b) ? "FALSE" : "UNKNOWNBOOL";
}

// Forwards to another stream and remembers whether any write failed, so that a writer can
// check once at the end of a section.
class CheckedOutput : public KxTextOutputStream {
public:
    // Keeps a reference, so the target stream must outlive this object. Wrappers may be stacked,
    // and a failure in the innermost target is then remembered by each of them.
    explicit CheckedOutput(KxTextOutputStream &to) : to(to) {}
    KXRESULT Puts(const char *text) override
    {
        if (to.Puts(text) != KXOK) {
            failed = true;
            return KXERR;
        }
        return KXOK;
    }
    using KxTextOutputStream::Puts;
    // Both forms of output end in Puts, so failures are recorded in one place. The format
    // attribute counts the hidden object as argument 1, which makes fmt number 2.
    KXRESULT Printf(const char *fmt, ...) override __attribute__((format(printf, 2, 3)))
    {
        va_list ap;
        va_start(ap, fmt);
        va_list ap2;
        // The text is formatted twice, first only to learn its length, and the first pass uses up
        // ap. The second therefore needs its own copy, taken beforehand. "ID 7" with its line
        // break measures 5, so the buffer gets 6 bytes with the terminator and no text is cut
        // short.
        va_copy(ap2, ap);
        const int n = vsnprintf(nullptr, 0, fmt, ap);
        va_end(ap);
        if (n < 0) {
            va_end(ap2);
            failed = true;
            return KXERR;
        }
        std::vector<char> buf((size_t)n + 1);
        vsnprintf(buf.data(), buf.size(), fmt, ap2);
        va_end(ap2);
        return Puts(buf.data());
    }
    bool Failed() const { return failed; }

private:
    KxTextOutputStream &to;
    bool failed = false;
};

// A name written without quotes reads back whole only without blanks, tabs, commas, line
// breaks and a leading double quote; a quoted one only without double quotes and line breaks.
bool ReadsBackUnquoted(const char *name)
{
    if ('"' == name[0]) {
        return false;
    }
    for (const char *c = name; *c != 0; ++c) {
        // The cast keeps UTF-8 bytes above 127 from counting as negative and so as control
        // characters. A double quote further inside is accepted: A"B passes, while a name starting
        // with the quote does not.
        if (' ' == *c || '\t' == *c || ',' == *c || (unsigned char)*c < 32) {
            return false;
        }
    }
    return true;
}

bool ReadsBackQuoted(const char *name)
{
    return KxScenery::NameReadsBackQuoted(name) == KXTRUE;
}

// The reason for refusing name (kind names the line), or KXOK.
KXRESULT CheckName(KxString &why, const char *name, bool quoted, const char *kind)
{
    // quoted must match how the name will be written: true for lines such as TAG "%s", false for
    // NAM %s. An empty name passes both tests.
    if ((quoted ? ReadsBackQuoted(name) : ReadsBackUnquoted(name)) == true) {
        return KXOK;
    }
    std::string text = std::string("The ") + kind + " \"" + name + "\" cannot be saved: ";
    text += quoted ? "it holds a double quote or a line break." : "it holds a blank, tab, comma, double quote or line break.";
    why.Set(text.c_str());
    return KXERR;
}

// The tag is the only name common to all items that the user's data decides.
KXRESULT CheckItemNames(KxString &why, const KxSceneryItem &item)
{
    if (CheckName(why, item.tag, true, "tag") != KXOK) {
        return KXERR;
    }
    return KXOK;
}

}  // namespace

// name must not be null. Blanks, tabs apart, and commas are allowed, because the quotes keep them
// in one argument.
KXBOOL KxScenery::NameReadsBackQuoted(const char *name)
{
    for (const char *c = name; *c != 0; ++c) {
        if ('"' == *c || (unsigned char)*c < 32) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// Writes the lines shared by all kinds of section, between the opening word and END that the
// caller writes. Point sets also get a FIL line, with an empty name; the reader stores it there
// without loading anything.
KXRESULT KxSceneryItem::WriteCommonData(KxTextOutputStream &out) const
{
    CheckedOutput o(out);
    if (objType != RECTREGION && objType != GNDOBJ && objType != AIROBJ) {
        o.Printf("FIL \"%s\"\n", fileName.Txt());
    }
    o.Printf("POS %.2lf %.2lf %.2lf %.2lf %.2lf %.2lf\n", pos.x, pos.y, pos.z, att.h() * angleToFile, att.p() * angleToFile, att.b() * angleToFile);
    o.Printf("ID %d\n", id);
    // An empty tag or a visible distance of zero is left out, so the item read back keeps its
    // initial value.
    if (tag.Strlen() > 0) {
        o.Printf("TAG \"%s\"\n", tag.Txt());
    }
    if (visibleDist > KxTolerance) {
        o.Printf("LOD %.2lf\n", visibleDist);
    }
    return o.Failed() ? KXERR : KXOK;
}

// Goes through the whole tree before anything is written or renamed, and stops at the first bad
// name, with the reason in why. Each name must be checked in the same form, quoted or not, in
// which SaveSubScenery writes it.
KXRESULT KxScenery::CheckNamesForSave(KxString &why) const
{
    // Generated file names need no check: they are renumbered before writing.
    if (CheckName(why, tag, true, "tag") != KXOK) {
        return KXERR;
    }
    for (const ShlItem *i = shlList.GetFirst(); i != nullptr; i = i->GetNext()) {
        if (CheckItemNames(why, i->value) != KXOK) {
            return KXERR;
        }
    }
    for (const EvgItem *i = evgList.GetFirst(); i != nullptr; i = i->GetNext()) {
        if (CheckItemNames(why, i->value) != KXOK) {
            return KXERR;
        }
    }
    for (const KxListContainer<KxScenery2DDrawing> *list : {&mapList, &sbdList}) {
        for (const DrwItem *i = list->GetFirst(); i != nullptr; i = i->GetNext()) {
            if (CheckItemNames(why, i->value) != KXOK) {
                return KXERR;
            }
        }
    }
    for (const RgnItem *i = rgnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        if (CheckItemNames(why, i->value) != KXOK) {
            return KXERR;
        }
    }
    for (const PstItem *i = pstList.GetFirst(); i != nullptr; i = i->GetNext()) {
        if (CheckItemNames(why, i->value) != KXOK) {
            return KXERR;
        }
    }
    for (const GndItem *i = gndList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryGndObj &g = i->value;
        if (CheckItemNames(why, g) != KXOK || CheckName(why, g.objName, false, "ground object name") != KXOK ||
            CheckName(why, g.motionPathName, true, "motion path name") != KXOK) {
            return KXERR;
        }
    }
    for (const AirItem *i = airList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryAir &a = i->value;
        if (CheckItemNames(why, a) != KXOK || CheckName(why, a.objName, false, "aircraft name") != KXOK) {
            return KXERR;
        }
        // The route tag is checked only for the one action that writes it; a leftover tag of
        // another action does not block saving.
        if (KxSceneryAirAction::ACTION_FLYAIRROUTE == a.action.actionType && CheckName(why, a.action.airRouteTag, true, "air route of an aircraft") != KXOK) {
            return KXERR;
        }
    }
    for (AirRouteHandle h; airRouteList.MoveToNext(h) == KXOK;) {
        const KxSceneryAirRoute &r = *airRouteList[h];
        if (CheckName(why, r.routeTag, true, "air route label") != KXOK) {
            return KXERR;
        }
        for (long s = 0; s < r.GetNumSequence(); ++s) {
            const KxSceneryAirRoute::RouteSegment &seg = r.GetSequence(s);
            // Written without quotes as LABEL:name, so a blank or comma would split the label into
            // two arguments on reading.
            if (CheckName(why, seg.label, false, "route segment label") != KXOK) {
                return KXERR;
            }
            for (long k = 0; k < seg.ilsList.GetN(); ++k) {
                if (CheckName(why, seg.ilsList[k], false, "ILS name") != KXOK) {
                    return KXERR;
                }
            }
        }
    }
    for (const ScnItem *i = scnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        if (i->value.CheckNamesForSave(why) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT KxScenery::SaveFld(const char *path)
{
    GetLastError();
    saveErrorText.Set("");
    // Checked before the file is opened, because mode "w" empties an existing file at once. A
    // refused name thus leaves the earlier file as it was.
    if (CheckNamesForSave(saveErrorText) != KXOK) {
        KxPrintf("%s\n", saveErrorText.Txt());
        return KXERR;
    }
    FILE *fp = fopen(path, "w");
    if (fp == nullptr) {
        // errno is copied first, since later calls may change it.
        const int err = errno;
        saveErrorText.Set((std::string(strerror(err)) + "(J)").c_str());
        SetLastError(ERROR_IO_WRITE_ERROR);
        return KXERR;
    }
    KxTextFileOutputStream out(fp);
    KXRESULT res = SaveFld(out);
    const int writeErr = errno;  // the reason of a failed write, when one failed
    const bool writeFailed = (out.WriteFailed() == KXTRUE || ferror(fp) != 0);
    // Cleared so that closeErr tells the reason of this fclose and not of something earlier. The
    // file is closed whatever the result of the save.
    errno = 0;
    const bool closeFailed = (0 != fclose(fp));  // the buffered rest may fail here
    const int closeErr = errno;
    if (writeFailed || closeFailed) {
        int err = writeFailed ? writeErr : closeErr;
        // A failed write may leave no reason behind; the general input/output error then keeps the
        // message from describing success.
        if (0 == err) {
            err = EIO;
        }
        saveErrorText.Set((std::string(strerror(err)) + "(J)").c_str());
        SetLastError(ERROR_IO_WRITE_ERROR);
        res = KXERR;
    }
    return res;
}

// The entry for the outermost scenery. Children go directly to SaveSubScenery, because checking
// and numbering are done here once for the whole tree.
KXRESULT KxScenery::SaveFld(KxTextOutputStream &out)
{
    saveErrorText.Set("");
    if (CheckNamesForSave(saveErrorText) != KXOK) {
        KxPrintf("%s\n", saveErrorText.Txt());
        return KXERR;
    }
    int counter = 0;
    if (AssignUniqueFilename(counter) != KXOK) {
        return KXERR;
    }
    return SaveSubScenery(out);
}

// One counter runs through all levels by reference, so no two generated names in the tree are
// equal. A shell and an elevation grid give 00000000.srf, 00000001.srf for the collision shell and
// 00000002.ter; a child is then 00000003.fld and its own content starts at 4.
KXRESULT KxScenery::AssignUniqueFilename(int &counter)
{
    char name[32];
    auto next = [&name, &counter](const char *ext) {
        // The result points into the shared buffer and holds only until the next call, so it goes
        // straight to Set.
        snprintf(name, sizeof(name), "%08d.%s", counter++, ext);
        return name;
    };
    for (ShlItem *i = shlList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.fileName.Set(next("srf"));
        // The number is used up even when the shell has no collision polygons, so gaps in the
        // written names are normal.
        i->value.collFileName.Set(next("srf"));
    }
    for (EvgItem *i = evgList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.fileName.Set(next("ter"));
    }
    for (DrwItem *i = mapList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.fileName.Set(next("pc2"));
    }
    for (DrwItem *i = sbdList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.fileName.Set(next("pc2"));
    }
    for (RgnItem *i = rgnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        // Regions, like the ground objects and point sets below, have no content file to name.
        i->value.fileName.Set("");
    }
    for (GndItem *i = gndList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.fileName.Set("");
    }
    for (PstItem *i = pstList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.fileName.Set("");
    }
    for (ScnItem *i = scnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.fileName.Set(next("fld"));
        i->value.AssignUniqueFilename(counter);
    }
    return KXOK;
}

// The count in the header must match the lines that follow, because the reader takes exactly that
// many without looking at them. The two blank lines at the end lie outside the count and are
// skipped at the top level.
KXRESULT KxScenery::MergePackedFile(KxTextOutputStream &out, const char *name, const KxTextMemoryOutputStream &content)
{
    CheckedOutput o(out);
    o.Printf("PCK \"%s\" %lld\n", name, content.GetNumLine());
    for (long long i = 0; i < content.GetNumLine(); ++i) {
        o.Printf("%s\n", content[i].Txt());
    }
    o.Puts("\n\n");
    return o.Failed() ? KXERR : KXOK;
}

// Writes this scenery completely, for the outermost field as well as for a child in memory. The
// generated file names must be in place already.
KXRESULT KxScenery::SaveSubScenery(KxTextOutputStream &out)
{
    CheckedOutput o(out);
    o.Printf("FIELD\n");
    o.Printf("FLDVERSION %d\n", fieldFileVersion);
    if (texMan.Save(o) != KXOK) {
        return KXERR;
    }
    if (idName.Strlen() > 0) {
        std::string name = idName.Txt();
        // FLDNAME is written without quotes, so a blank would end the name: My Field goes out as
        // My_Field. Only the written copy changes; idName stays.
        for (char &c : name) {
            if (' ' == c || '\t' == c) {
                c = '_';
            }
        }
        o.Printf("FLDNAME %s\n", name.c_str());
    }
    o.Printf("GND %d %d %d\n", groundColor.Ri(), groundColor.Gi(), groundColor.Bi());
    o.Printf("SKY %d %d %d\n", skyColor.Ri(), skyColor.Gi(), skyColor.Bi());
    o.Printf("GNDSPECULAR %s\n", BoolWord(groundSpecular));
    o.Printf("DEFAREA %s\n", GetAreaTypeString(defAreaType));
    // The letter after the conversion is the unit and part of the text, so 12.5 becomes "12.50m".
    // The next line turns radians into degrees: 0.1 is written as 5.73deg.
    o.Printf("BASEELV %.2lfm\n", baseElevation);
    o.Printf("MAGVAR %.2lfdeg\n", magneticVariation * 180.0 / M_PI);
    o.Printf("CANRESUME %s\n", BoolWord(canResume));

    for (AirRouteHandle h; airRouteList.MoveToNext(h) == KXOK;) {
        const KxSceneryAirRoute &r = *airRouteList[h];
        o.Printf("AIRROUTE\n");
        o.Printf("LABEL \"%s\"\n", r.routeTag.Txt());
        for (long s = 0; s < r.GetNumSequence(); ++s) {
            const KxSceneryAirRoute::RouteSegment &seg = r.GetSequence(s);
            // Each case starts the line with the segment's word, and the shared label and altitude
            // finish it after the switch. Only airports and carriers carry approach and departure
            // values, and only airports have ILS names.
            switch (seg.segmentType) {
            case KxSceneryAirRoute::ROUTE_SEGMENT_FIX:
                o.Puts("FIX");
                break;
            case KxSceneryAirRoute::ROUTE_SEGMENT_VOR:
                o.Puts("VOR");
                break;
            case KxSceneryAirRoute::ROUTE_SEGMENT_NDB:
                o.Puts("NDB");
                break;
            case KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT:
                o.Puts("AIRPORT");
                for (long k = 0; k < seg.ilsList.GetN(); ++k) {
                    o.Printf(" ILS:%s", seg.ilsList[k].Txt());
                }
                o.Printf(" APPROACH:%.2lfm DEPTALT:%.2lfft", seg.beginApproachDist, seg.takeOffClimbAltitude * metreToFeet);
                break;
            case KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER:
                o.Puts("CARRIER");
                o.Printf(" APPROACH:%.2lfm DEPTALT:%.2lfft", seg.beginApproachDist, seg.takeOffClimbAltitude * metreToFeet);
                break;
            default:
                break;
            }
            o.Printf(" LABEL:%s ALT:%.2lfft\n", seg.label.Txt(), seg.altitude * metreToFeet);
        }
        o.Printf("ENDAIRROUTE\n");
    }
    // Settings and routes are checked before the packed contents, so a broken output is noticed
    // before these are generated.
    if (o.Failed()) {
        return KXERR;
    }

    // Packed blocks.
    for (const ShlItem *i = shlList.GetFirst(); i != nullptr; i = i->GetNext()) {
        // The content goes to memory first, because the PCK header needs the number of lines
        // before the lines themselves.
        KxTextMemoryOutputStream mem;
        if (i->value.Save(mem) != KXOK || MergePackedFile(o, i->value.fileName, mem) != KXOK) {
            return KXERR;
        }
        // The COLL line in the shell's section below has the same condition; if the two differed,
        // the section would name a packed file that is not there.
        if (i->value.collShell.GetNumPolygon() > 0) {
            KxTextMemoryOutputStream coll;
            if (i->value.SaveCollSrf(coll) != KXOK || MergePackedFile(o, i->value.collFileName, coll) != KXOK) {
                return KXERR;
            }
        }
    }
    for (const EvgItem *i = evgList.GetFirst(); i != nullptr; i = i->GetNext()) {
        KxTextMemoryOutputStream mem;
        if (i->value.evg.SaveTer(mem) != KXOK || MergePackedFile(o, i->value.fileName, mem) != KXOK) {
            return KXERR;
        }
    }
    for (const KxListContainer<KxScenery2DDrawing> *list : {&mapList, &sbdList}) {
        for (const DrwItem *i = list->GetFirst(); i != nullptr; i = i->GetNext()) {
            KxTextMemoryOutputStream mem;
            if (i->value.Save(mem) != KXOK || MergePackedFile(o, i->value.fileName, mem) != KXOK) {
                return KXERR;
            }
        }
    }
    int nPacked = 0;
    for (ScnItem *i = scnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        KxTextMemoryOutputStream mem;
        // The child writes into a stream of its own, packed files included. Its reason for a
        // failure is copied up, since a caller asks only the scenery it saved.
        if (i->value.SaveSubScenery(mem) != KXOK) {
            if (i->value.saveErrorText.Strlen() > 0) {
                saveErrorText = i->value.saveErrorText;
            }
            return KXERR;
        }
        if (MergePackedFile(o, i->value.fileName, mem) != KXOK) {
            return KXERR;
        }
        ++nPacked;
    }

    // Item sections.
    for (const ShlItem *i = shlList.GetFirst(); i != nullptr; i = i->GetNext()) {
        o.Printf("SRF\n");
        // The result can be ignored: WriteCommonData writes through o, which remembers a failure
        // for the test at the end.
        i->value.WriteCommonData(o);
        if (i->value.collShell.GetNumPolygon() > 0) {
            o.Printf("COLL %s\n", i->value.collFileName.Txt());
        }
        o.Printf("END\n");
    }
    for (const EvgItem *i = evgList.GetFirst(); i != nullptr; i = i->GetNext()) {
        o.Printf("TER\n");
        i->value.WriteCommonData(o);
        o.Printf("END\n");
    }
    for (const DrwItem *i = mapList.GetFirst(); i != nullptr; i = i->GetNext()) {
        o.Printf("PC2\n");
        i->value.WriteCommonData(o);
        o.Printf("END\n");
    }
    for (const DrwItem *i = sbdList.GetFirst(); i != nullptr; i = i->GetNext()) {
        o.Printf("PLT\n");
        i->value.WriteCommonData(o);
        o.Printf("END\n");
    }
    for (const RgnItem *i = rgnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryRectRegion &r = i->value;
        o.Printf("RGN\n");
        o.Printf("ARE %10.6lf %10.6lf %10.6lf %10.6lf\n", r.min.x, r.min.y, r.max.x, r.max.y);
        // NONE is not written, and neither is NOAREA for a point set; the reader then leaves the
        // initial value.
        if (r.subClassType != KxSceneryRectRegion::NONE) {
            o.Printf("SUB %s\n", KxSceneryRectRegion::GetSubClassTypeString(r.subClassType));
        }
        r.WriteCommonData(o);
        o.Printf("END\n");
    }
    for (const PstItem *i = pstList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryPointSet &p = i->value;
        o.Printf("PST\n");
        o.Printf("ISLOOP %s\n", (1 == p.isLoop) ? "TRUE" : "FALSE");
        if (p.areaType != KXSCNAREA_NOAREA) {
            o.Printf("AREA %s\n", GetAreaTypeString(p.areaType));
        }
        for (long k = 0; k < p.pointList.GetN(); ++k) {
            o.Printf("PNT %.2lf %.2lf %.2lf\n", p.pointList[k].x, p.pointList[k].y, p.pointList[k].z);
        }
        p.WriteCommonData(o);
        o.Printf("END\n");
    }
    for (const GndItem *i = gndList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryGndObj &g = i->value;
        o.Printf("GOB\n");
        g.WriteCommonData(o);
        o.Printf("NAM %s\n", g.objName.Txt());
        o.Printf("IFF %d\n", g.iff);
        o.Printf("FLG %u\n", g.flag);
        if (g.motionPathName.Strlen() > 0) {
            o.Printf("MPN \"%s\"\n", g.motionPathName.Txt());
        }
        // MPS and PMT have no argument and mean true by being present, so they are written only
        // when set.
        if (1 == g.motionPathOffset) {
            o.Printf("MPS\n");
        }
        if (1 == g.primaryTarget) {
            o.Printf("PMT\n");
        }
        o.Printf("END\n");
    }
    for (const AirItem *i = airList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryAir &a = i->value;
        o.Printf("AOB\n");
        a.WriteCommonData(o);
        o.Printf("NAM %s\n", a.objName.Txt());
        o.Printf("IFF %d\n", a.iff);
        o.Printf("FLG %u\n", a.flag);
        o.Printf("FUEL %d%%\n", a.fuel);
        o.Printf("SPEED %.2lfm/s\n", a.speed);
        o.Printf("LOWFUEL %.2lf\n", a.landWhenLowFuel);
        const int act = a.action.actionType;
        // A NULL action and the negative id of an unknown word both fall outside this range and
        // leave no ACTION line.
        if (act >= KxSceneryAirAction::ACTION_LAND && act <= KxSceneryAirAction::ACTION_FLYAIRROUTE) {
            o.Printf("ACTION %s", KxSceneryAirAction::GetActionTypeString(act));
            if (KxSceneryAirAction::ACTION_FLYAIRROUTE == act) {
                o.Printf(" \"%s\"", a.action.airRouteTag.Txt());
            }
            o.Printf("\n");
        }
        o.Printf("CMD CTLLDGEA %s\n", (1 == a.landingGear) ? "TRUE" : "FALSE");
        o.Printf("END\n");
    }
    int nSection = 0;
    for (const ScnItem *i = scnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        o.Printf("FLD\n");
        i->value.WriteCommonData(o);
        o.Printf("END\n");
        ++nSection;
    }
    // Each child needs both a packed text and a section that refers to it, so the two counts must
    // agree.
    if (nPacked != nSection) {
        char text[96];
        snprintf(text, sizeof(text), "nScn(%d) and nFld(%d) doesn't match", nPacked, nSection);
        saveErrorText.Set(text);
        return KXERR;
    }
    return o.Failed() ? KXERR : KXOK;
}
