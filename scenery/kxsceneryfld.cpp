/*
 * Reads a scenery from text one line at a time, with loadingState deciding which small parser gets
 * the line. The LoadFld entries set the folder, the data directory and the chain of open fields,
 * feed LoadFldOneLine, and end with EndLoadFld even after a failed line. A top-level word creates
 * an item and makes it currentItem, and the section lines then fill it up to END. Content named by
 * FIL or COLL is looked up first among the packed files read so far and then on disk, so a packed
 * file must come before the section that names it. Child sceneries go through the same entries,
 * passing on loadDepth and loadChain to stop cycles and deep nesting.
 */
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "os/kxpathrule.h"
#include "scenery/kxscenery.h"
#include "scenery/wzunit.h"

// The field file: the scenery's own settings at the top level, one section per item (PC2,
// PLT, SRF, TER, RGN, FLD, GOB, PST, AOB up to END), blocks that are skipped up to their end
// word, air routes, texture lines, and packed content files (PCK name count, then exactly
// count lines kept as they are). Lines of any length; names are UTF-8.

KxListAllocator<KxTextFile> KxScenery::pckFileAllocator(16);
// The four keyword lists are shared by all sceneries and stay empty until the first BeginLoadFld
// fills them.
KxKeyWordList KxScenery::state0KeyWordList;
KxKeyWordList KxScenery::state2KeyWordList;
KxKeyWordList KxScenery::airRouteKeyWordList;
KxKeyWordList KxScenery::airActionKeyWordList;

namespace {

// A word's position here is its id and is compared with the T_ values below, so both lists must
// keep the same order: FIELD is entry 0 and T_FIELD is 0, PCK is entry 3 and T_PCK is 3. A word
// added to one list alone would shift the meaning of those after it.
const char *const state0KeyWordSource[] = {"FIELD",      "GND",      "SKY",     "PCK",      "PC2",      "PLT",       "SRF",         "TER",     "RGN",
                                           "FLD",        "ENDF",     "GOB",     "PST",      "AOB",      "EXTRA",     "DEFAREA",     "BASEELV", "MAGVAR",
                                           "ATC",        "AIRSPACE", "FLDNAME", "STP",      "AIRROUTE", "CANRESUME", "CANCONTINUE", "TEXMAN",  "GNDSPECULAR",
                                           "FLDVERSION", "APPROACH", "AIRPORT", "WAYPOINT", "WEATHER",  "SPECOBJ",   "REM",         nullptr};
enum {
    T_FIELD,
    T_GND,
    T_SKY,
    T_PCK,
    T_PC2,
    T_PLT,
    T_SRF,
    T_TER,
    T_RGN,
    T_FLD,
    T_ENDF,
    T_GOB,
    T_PST,
    T_AOB,
    T_EXTRA,
    T_DEFAREA,
    T_BASEELV,
    T_MAGVAR,
    T_ATC,
    T_AIRSPACE,
    T_FLDNAME,
    T_STP,
    T_AIRROUTE,
    T_CANRESUME,
    T_CANCONTINUE,
    T_TEXMAN,
    T_GNDSPECULAR,
    T_FLDVERSION,
    T_APPROACH,
    T_AIRPORT,
    T_WAYPOINT,
    T_WEATHER,
    T_SPECOBJ,
    T_REM,
};

// Words inside item sections, in the same order as the S_ values below. One list serves all kinds
// of item; whether a word applies is decided in LoadFldSectionLine.
const char *const state2KeyWordSource[] = {"FIL", "POS", "ID",    "TAG", "LOD",  "ARE",   "NAM",     "IFF",    "PMT",  "FLG", "MPN",  "MPS",  "ISLOOP",
                                           "PNT", "END", "EXTRA", "CMD", "FUEL", "SPEED", "LOWFUEL", "ACTION", "AREA", "SUB", "COLL", nullptr};
enum {
    S_FIL,
    S_POS,
    S_ID,
    S_TAG,
    S_LOD,
    S_ARE,
    S_NAM,
    S_IFF,
    S_PMT,
    S_FLG,
    S_MPN,
    S_MPS,
    S_ISLOOP,
    S_PNT,
    S_END,
    S_EXTRA,
    S_CMD,
    S_FUEL,
    S_SPEED,
    S_LOWFUEL,
    S_ACTION,
    S_AREA,
    S_SUB,
    S_COLL,
};

// The position of a word here also indexes segmentOf in LoadAirRouteLine, which tests LABEL as 0
// and ENDAIRROUTE as 3 by number.
const char *const airRouteKeyWordSource[] = {"LABEL", "FIX", "AIRPORT", "ENDAIRROUTE", "VOR", "NDB", "CARRIER", nullptr};
// Positions are cast straight to ACTIONTYPE on reading and turned back into words by
// GetActionTypeString, so this order must follow that enum.
const char *const airActionKeyWordSource[] = {"NULL", "LAND", "CIRCLE", "STRAIGHT", "FLYAIRROUTE", nullptr};

// Reader states.
enum {
    // States between ST_MAP and ST_AIR, except ST_ENDED, mean that an item section is open. From
    // 100 upwards a block is being skipped, with the one exception of ST_AIRROUTE, whose 103 lies
    // inside that range.
    ST_TOP = 0,
    ST_PACKED = 1,
    ST_MAP = 2,
    ST_SIGNBOARD = 3,
    ST_SHELL = 4,
    ST_TERRAIN = 5,
    ST_REGION = 6,
    ST_CHILD = 7,
    ST_ENDED = 8,
    ST_GNDOBJ = 9,
    ST_POINTSET = 10,
    ST_AIR = 11,
    ST_SKIP_FIRST = 100,
    ST_AIRROUTE = 103,
};

// Skipped blocks: the keyword that opens each, the state and the word that ends it.
struct SkipBlock {
    // The state must be 100 or more, differ from the other entries and not be 103, or
    // LoadFldOneLine would send the block's lines elsewhere.
    int keyword;
    int state;
    const char *endWord;
};
const SkipBlock skipBlock[] = {
    {T_ATC, 100, "ENDATC"},         {T_AIRSPACE, 101, "ENDAIRSPACE"}, {T_STP, 102, "ENDSTP"},         {T_APPROACH, 104, "ENDAPPROACH"},
    {T_AIRPORT, 105, "ENDAIRPORT"}, {T_WEATHER, 106, "ENDWEATHER"},   {T_SPECOBJ, 107, "ENDSPECOBJ"},
};

const int maxChildDepth = 32;  // child sceneries inside child sceneries: far above any field

// a-z to A-Z; every byte above 127 is an ordinary character of a UTF-8 text.
void FieldUpperAscii(KxString &w)
{
    for (long i = 0; i < w.Strlen(); ++i) {
        const char c = w[i];
        if ('a' <= c && c <= 'z') {
            w.Set(i, (char)(c - 'a' + 'A'));
        }
    }
}

// Trailing blanks, tabs and control bytes go; bytes above 127 belong to UTF-8 characters
// and stay, so that no character is cut.
void TrimTail(KxString &s)
{
    // Reads backwards to the last character worth keeping. For "END" followed by a blank and a
    // carriage return, n goes 5, 4, 3 and stops at the D. The cast to unsigned matters: as signed
    // values, bytes above 127 would be negative and would be cut as control bytes.
    long n = s.Strlen();
    while (n > 0) {
        const unsigned char c = (unsigned char)s[n - 1];
        if (c > ' ' && c != 0x7F) {
            break;
        }
        --n;
    }
    s.Set(n, s.Txt());
}

// Looks at the raw line, so the mark must stand in the first column. REM needs a blank, a tab or
// the end of the line after it, so REMOTE is no comment. line[3] is read only after three
// characters matched, which keeps the test inside the string.
bool IsComment(const char *line)
{
    return '#' == line[0] || (0 == strncmp(line, "REM", 3) && (line[3] == ' ' || line[3] == '\t' || line[3] == 0));
}

// Takes the three arguments after the keyword. The padding in LoadFldOneLine guarantees that they
// exist, and a missing one is empty text, which atoi reads as 0.
void SetFieldColor(KxColor &c, const KxArray<KxString, 16> &av)
{
    c.SetIntRGB(atoi(av[1]), atoi(av[2]), atoi(av[3]));
}

// The name by which a file is known in the chain of fields being read: its real path when
// it exists, else its absolute lexical form.
KxString FileIdentity(const char *path)
{
    // With a null buffer realpath allocates the result, which is why it is freed here; free
    // accepts the null of a failed call. Links are resolved, so two names of one file give the
    // same identity.
    char *real = realpath(path, nullptr);
    KxString id = (real != nullptr) ? KxString(real) : KxAbsolutePath(path);
    free(real);
    return id;
}

}  // namespace

// Returns null for a number outside the table, such as the negative id stored for an unknown
// action word.
const char *KxSceneryAirAction::GetActionTypeString(int t)
{
    return (t >= ACTION_NULL && t <= ACTION_FLYAIRROUTE) ? airActionKeyWordSource[t] : nullptr;
}

// Resets the reader's state and leaves the item lists alone. Packed files of an earlier read are
// dropped, so their names cannot be found by this one. A null or empty dir becomes "./", and
// baseDir ends in a slash in every case.
KXRESULT KxScenery::BeginLoadFld(const char *dir)
{
    if (state0KeyWordList.GetN() == 0) {
        state0KeyWordList.MakeList(state0KeyWordSource);
        state2KeyWordList.MakeList(state2KeyWordSource);
        airRouteKeyWordList.MakeList(airRouteKeyWordSource);
        airActionKeyWordList.MakeList(airActionKeyWordSource);
    }
    loadingState = ST_TOP;
    pckFileList.CleanUp();
    pckLinesLeft = 0;
    currentPckFile = nullptr;
    currentItem = nullptr;
    currentAirRoute = nullptr;
    texMan.BeginLoadTexMan();
    baseDir.Set((dir == nullptr || dir[0] == 0) ? "." : dir);
    if (baseDir.LastChar() != '/') {
        baseDir.Append("/");
    }
    return KXOK;
}

// Runs once the last line is in, or after a failure, because the bounding box depends on the items
// read. Packed text lives only until here, so each item must have loaded its content from it
// before. It returns KXOK in every case; a caller with a failed read keeps its own result.
KXRESULT KxScenery::EndLoadFld()
{
    RecomputeBoundingBox();
    PreparePointSetCache();
    for (KxListItem<KxTextFile> *f = pckFileList.GetFirst(); f != nullptr; f = f->GetNext()) {
        f->value.Initialize();  // the lines go back before the slot waits for reuse
    }
    pckFileList.CleanUp();
    pckFileAllocator.CollectGarbage();
    texMan.EndLoadTexMan();
    return KXOK;
}

// The order of the tests is the grammar. Packed text comes first, because nothing in it may be
// interpreted, then comments and empty lines, and only then the states that look at the first
// word. KXERR makes the callers stop reading.
KXRESULT KxScenery::LoadFldOneLine(const char *line)
{
    if (ST_PACKED == loadingState) {
        // Packed lines are kept exactly, comments and blank lines included.
        KxListItem<KxString> *l = currentPckFile->CreateNewLine();
        if (l == nullptr || l->value.Set(line) != KXOK) {
            KxPrintf("Out of memory for the packed file %s.\n", currentPckFile->fileName.Txt());
            return KXERR;
        }
        // With a count of 3 the counter goes 2, 1, 0, and the third line itself returns the reader
        // to the top level. No end word is needed.
        if (--pckLinesLeft <= 0) {
            loadingState = ST_TOP;
            currentPckFile = nullptr;
        }
        return KXOK;
    }
    if (IsComment(line)) {
        return KXOK;
    }
    KxString trimmed(line);
    TrimTail(trimmed);
    KxArray<KxString, 16> av;
    trimmed.Arguments(av, " \t", ",");
    if (av.GetN() == 0) {
        return KXOK;
    }
    // Counted before the padding below, so nArg can still tell that an argument is missing:
    // FLDNAME alone gives 0.
    const long nArg = (long)av.GetN() - 1;
    // Only the keyword is made upper case. Arguments keep their case, since they include file
    // names and tags.
    FieldUpperAscii(av[0]);
    const KxString cmd = av[0];
    // Handlers index av without a check of its size. POS reaches furthest, up to av[6], so eight
    // entries cover them all.
    while (av.GetN() < 8) {
        av.AppendItem(KxString(""));  // missing arguments read as empty text
    }

    // After ENDF the remaining lines are accepted and ignored, whatever they hold.
    if (ST_ENDED == loadingState) {
        return KXOK;
    }
    if (ST_TOP == loadingState) {
        // An unknown word at the top level or in an item section fails the read, whereas air
        // routes and skipped blocks pass over it.
        const int id = state0KeyWordList.GetId(cmd);
        if (id < 0 || T_REM == id) {
            KxPrintf("Unrecognized line\n%s\n", line);
            return KXERR;
        }
        return LoadFldTopLine(id, av, nArg, trimmed, line);
    }
    // Must be tested before the skipped blocks: 103 is above ST_SKIP_FIRST, and the route would
    // otherwise be skipped with no end word to close it.
    if (ST_AIRROUTE == loadingState) {
        return LoadAirRouteLine(av, nArg);
    }
    if (ST_SKIP_FIRST <= loadingState) {
        // Only the block's own end word counts. In state 101 the reader waits for ENDAIRSPACE, and
        // an END or FLD on the way has no effect.
        for (const SkipBlock &b : skipBlock) {
            if (b.state == loadingState && 0 == strcmp(cmd, b.endWord)) {
                loadingState = ST_TOP;
            }
        }
        return KXOK;
    }
    const int id = state2KeyWordList.GetId(cmd);
    if (id < 0) {
        KxPrintf("Unrecognized line\n%s\n", line);
        return KXERR;
    }
    return LoadFldSectionLine(id, av, nArg);
}

// Handles a line outside any section. Settings are stored at once; a word that opens a section or
// block changes loadingState, so that the next line goes to another parser.
KXRESULT KxScenery::LoadFldTopLine(int id, const KxArray<KxString, 16> &av, long nArg, const KxString &trimmed, const char *line)
{
    // Makes a new item the target of the following section lines. The callers test the list node
    // before taking the address of its value, so a failed creation arrives here as null and ends
    // the read.
    auto open = [this](KxSceneryItem *item, int state) {
        currentItem = item;
        loadingState = state;
        if (item == nullptr) {
            KxPrintf("Out of memory for a scenery item.\n");
            return KXERR;
        }
        return KXOK;
    };
    switch (id) {
    case T_FIELD:
    case T_EXTRA:
    case T_WAYPOINT:
        return KXOK;
    case T_GND:
        SetFieldColor(groundColor, av);
        return KXOK;
    case T_SKY:
        SetFieldColor(skyColor, av);
        return KXOK;
    case T_PCK: {
        // Missing or unreadable text gives 0 and is refused like a written 0, because the packed
        // state takes at least one line and would swallow the line after the header. The upper
        // limit is there because pckLinesLeft is an int.
        const long n = strtol(av[2], nullptr, 10);
        if (n <= 0 || n > INT_MAX) {
            KxPrintf("Packed file %s: a line count of \"%s\" is refused.\n", av[1].Txt(), av[2].Txt());
            return KXERR;
        }
        KxListItem<KxTextFile> *f = pckFileList.Create();
        if (f == nullptr) {
            KxPrintf("Out of memory for the packed file %s.\n", av[1].Txt());
            return KXERR;
        }
        // The slot comes from a shared allocator and may have served before, so it is emptied
        // before the first line is added.
        f->value.Initialize();
        f->value.fileName = av[1];
        currentPckFile = &f->value;
        pckLinesLeft = (int)n;
        loadingState = ST_PACKED;
        return KXOK;
    }
    case T_PC2: {
        DrwItem *i = CreateMap();
        return open(i != nullptr ? &i->value : nullptr, ST_MAP);
    }
    case T_PLT: {
        DrwItem *i = CreateSignBoard();
        return open(i != nullptr ? &i->value : nullptr, ST_SIGNBOARD);
    }
    case T_SRF: {
        ShlItem *i = CreateShell();
        return open(i != nullptr ? &i->value : nullptr, ST_SHELL);
    }
    case T_TER: {
        EvgItem *i = CreateElevationGrid();
        return open(i != nullptr ? &i->value : nullptr, ST_TERRAIN);
    }
    case T_RGN: {
        RgnItem *i = CreateRectRegion();
        return open(i != nullptr ? &i->value : nullptr, ST_REGION);
    }
    case T_FLD: {
        ScnItem *i = CreateChildScenery();
        return open(i != nullptr ? &i->value : nullptr, ST_CHILD);
    }
    case T_GOB: {
        GndItem *i = CreateGndObj();
        return open(i != nullptr ? &i->value : nullptr, ST_GNDOBJ);
    }
    case T_PST: {
        PstItem *i = CreatePointSet();
        return open(i != nullptr ? &i->value : nullptr, ST_POINTSET);
    }
    case T_AOB: {
        AirItem *i = CreateAir();
        return open(i != nullptr ? &i->value : nullptr, ST_AIR);
    }
    case T_ENDF:
        loadingState = ST_ENDED;
        return KXOK;
    case T_DEFAREA:
        defAreaType = GetAreaTypeFromString(av[1]);
        return KXOK;
    case T_BASEELV:
        WzGetLength(baseElevation, av[1]);
        return KXOK;
    case T_MAGVAR:
        WzGetAngle(magneticVariation, av[1]);
        return KXOK;
    case T_FLDNAME:
        // Without an argument the name stays as it was, instead of being replaced by the empty
        // padding.
        if (nArg >= 1) {
            idName = av[1];
        }
        return KXOK;
    case T_AIRROUTE:
        currentAirRoute = GetAirRoute(CreateAirRoute());  // null when the store cannot grow: the block is then skipped
        loadingState = ST_AIRROUTE;
        return KXOK;
    case T_CANRESUME:
        if (nArg >= 1) {
            WzGetBool(canResume, av[1]);
        }
        return KXOK;
    case T_CANCONTINUE:
        if (nArg >= 1) {
            WzGetBool(canContinue, av[1]);
        }
        return KXOK;
    case T_TEXMAN:
        // nArg + 1 is the number of words really on the line, keyword included, so the padding is
        // not passed off as arguments.
        texMan.LoadTexManOneLine(trimmed, nArg + 1, av.GetArray());
        return KXOK;
    case T_GNDSPECULAR:
        if (nArg >= 1) {
            const char *w = av[1];
            // A word that is neither true nor false passes 2, a third value which the writer's
            // BoolWord turns into UNKNOWNBOOL.
            SetSpecular((0 == strcmp(w, "TRUE") || 0 == strcmp(w, "true") || 0 == strcmp(w, "True"))      ? KXTRUE
                        : (0 == strcmp(w, "FALSE") || 0 == strcmp(w, "false") || 0 == strcmp(w, "False")) ? KXFALSE
                                                                                                          : (KXBOOL)2);
        }
        return KXOK;
    case T_FLDVERSION:
        // The comparison is strict: 20150228 is accepted and 20150229 is refused. Text that is no
        // number reads as 0 and passes.
        if (nArg >= 1 && atof(av[1]) > 20150228.0) {
            lastError = ERROR_IO_NEED_NEW_VERSION;
            KxPrintf("Unrecognized line\n%s\n", line);
            KxPrintf("The field file is of version %s; this program reads versions up to 20150228.\n", av[1].Txt());
            return KXERR;
        }
        return KXOK;
    default:
        // The words left over open blocks to be skipped, and the table gives the state that waits
        // for the matching end word.
        for (const SkipBlock &b : skipBlock) {
            if (b.keyword == id) {
                loadingState = b.state;
            }
        }
        return KXOK;
    }
}

// One switch serves all kinds of item. The getters below give null when the item is of another
// kind, so a word that does not fit, such as PNT in a ground object, is ignored without an error.
KXRESULT KxScenery::LoadFldSectionLine(int id, const KxArray<KxString, 16> &av, long nArg)
{
    KxSceneryItem *item = currentItem;
    if (item == nullptr) {
        return KXOK;
    }
    KxSceneryGndObj *gnd = item->GetGndObj();
    KxSceneryAir *air = item->GetAirObj();
    KxSceneryPointSet *pst = item->GetPointSet();
    KxSceneryRectRegion *rgn = item->GetRectRegion();
    switch (id) {
    case S_FIL:
        // These five kinds load their content at once, and a failure ends the whole read before
        // the name is stored. For the others FIL is only a name to remember.
        if (ST_MAP == loadingState || ST_SIGNBOARD == loadingState || ST_SHELL == loadingState || ST_TERRAIN == loadingState || ST_CHILD == loadingState) {
            if (LoadSubFile(av[1], false) != KXOK) {
                return KXERR;
            }
        }
        item->fileName = av[1];
        return KXOK;
    case S_POS: {
        // In the file 32768 stands for half a turn, so 16384 becomes pi / 2, a right angle. The
        // writer multiplies by the inverse factor, and both must change together.
        const double f = M_PI / 32768.0;
        item->pos.Set(atof(av[1]), atof(av[2]), atof(av[3]));
        item->att.Set(atof(av[4]) * f, atof(av[5]) * f, atof(av[6]) * f);
        return KXOK;
    }
    case S_ID:
        item->id = atoi(av[1]);
        return KXOK;
    case S_TAG:
        item->tag = av[1];
        return KXOK;
    case S_LOD:
        item->visibleDist = atof(av[1]);
        return KXOK;
    case S_ARE:
        if (rgn != nullptr) {
            rgn->min.Set(atof(av[1]), atof(av[2]));
            rgn->max.Set(atof(av[3]), atof(av[4]));
        }
        return KXOK;
    case S_NAM:
        if (gnd != nullptr) {
            gnd->objName = av[1];
        } else if (air != nullptr) {
            air->objName = av[1];
        }
        return KXOK;
    case S_IFF:
        if (gnd != nullptr) {
            gnd->iff = atoi(av[1]);
        } else if (air != nullptr) {
            air->iff = atoi(av[1]);
        }
        return KXOK;
    case S_PMT:
        if (gnd != nullptr) {
            gnd->primaryTarget = KXTRUE;
        }
        return KXOK;
    case S_FLG:
        if (gnd != nullptr) {
            gnd->flag = (unsigned int)atoi(av[1]);
        } else if (air != nullptr) {
            air->flag = (unsigned int)atoi(av[1]);
        }
        return KXOK;
    case S_MPN:
        if (gnd != nullptr) {
            gnd->motionPathName = av[1];
        }
        return KXOK;
    case S_MPS:
        if (gnd != nullptr) {
            gnd->motionPathOffset = KXTRUE;
        }
        return KXOK;
    case S_ISLOOP:
        if (pst != nullptr) {
            pst->isLoop = (0 == KxString::STRCMP(av[1], "TRUE")) ? KXTRUE : KXFALSE;
        }
        return KXOK;
    case S_PNT:
        if (pst != nullptr) {
            pst->pointList.AppendItem(KxVec3(atof(av[1]), atof(av[2]), atof(av[3])));
            // A new point makes everything derived from the list out of date, so both flags are
            // cleared with each point.
            pst->shell2dReady = KXFALSE;
            pst->bbxCached = KXFALSE;
        }
        return KXOK;
    case S_END:
        // The lattice waits for END because FIL and COLL may come in either order; by now both
        // have been loaded if the section has them.
        if (KxSceneryShell *shl = item->GetShell()) {
            shl->CacheCollLattice();
        }
        loadingState = ST_TOP;
        currentItem = nullptr;
        return KXOK;
    case S_CMD:
        // CTLLDGEA is the only command evaluated; others are accepted and have no effect.
        if (air != nullptr && 0 == strcmp(av[1], "CTLLDGEA")) {
            air->landingGear = (0 == strcmp(av[2], "TRUE")) ? KXTRUE : KXFALSE;
        }
        return KXOK;
    case S_FUEL:
        if (air != nullptr) {
            // atoi stops at the percent sign, so the "75%" form that the writer produces gives 75.
            air->fuel = atoi(av[1]);
        }
        return KXOK;
    case S_SPEED:
        if (air != nullptr) {
            WzGetSpeed(air->speed, av[1]);
        }
        return KXOK;
    case S_LOWFUEL:
        if (air != nullptr) {
            air->landWhenLowFuel = atof(av[1]);
        }
        return KXOK;
    case S_ACTION:
        if (air != nullptr) {
            // An unknown word gives a negative id, for which the writer later puts out no ACTION
            // line. The tag is cleared first, so an action without a second argument does not keep
            // an earlier route.
            air->action.actionType = (KxSceneryAirAction::ACTIONTYPE)airActionKeyWordList.GetId(av[1]);
            if (KxSceneryAirAction::ACTION_FLYAIRROUTE == air->action.actionType) {
                air->action.airRouteTag.Set("");
                if (nArg >= 2) {
                    air->action.airRouteTag = av[2];
                }
            }
        }
        return KXOK;
    case S_AREA:
        if (pst != nullptr) {
            pst->areaType = GetAreaTypeFromString(av[1]);
        }
        return KXOK;
    case S_SUB:
        if (rgn != nullptr && nArg >= 1) {
            rgn->SetSubClassType(KxSceneryRectRegion::GetSubClassTypeFromString(av[1]));
        }
        return KXOK;
    case S_COLL:
        if (item->GetShell() != nullptr && nArg >= 1) {
            return LoadSubFile(av[1], true);
        }
        return KXOK;
    default:  // EXTRA
        return KXOK;
    }
}

// Turns a name from a field into a full path, or refuses it with a message. path may already be
// set when the name is refused, so callers use it only after KXOK.
KXRESULT KxScenery::ResolveSubFile(KxString &path, const char *name) const
{
    if (name == nullptr || name[0] == 0) {
        KxPrintf("A file name is missing.\n");
        return KXERR;
    }
    if ('/' == name[0]) {
        KxPrintf("%s: an absolute file name is refused; name it relative to the field's folder.\n", name);
        return KXERR;
    }
    KxString joined;
    joined.MakeFullPathName(KxRealDir(baseDir), name);
    // Parent steps must be resolved before the directory test. From /data/scn the name
    // ../ter/a.ter becomes /data/ter/a.ter, which lies in /data, while ../../a.ter becomes /a.ter
    // and is refused.
    path = KxNormalizePath(joined);
    const KxString root = (dataDir.Strlen() > 0) ? dataDir : KxRealDir(baseDir);
    if (!KxInsideDir(path, root)) {
        KxPrintf("%s: the name leaves the data directory %s and is refused.\n", name, root.Txt());
        return KXERR;
    }
    struct stat st;
    // A file that does not exist passes here; the failure shows when the loader tries to open it.
    if (0 == stat(path, &st) && S_ISDIR(st.st_mode)) {
        KxPrintf("%s names a folder, not a file.\n", name);  // a folder would read as an empty file
        return KXERR;
    }
    return KXOK;
}

// Adds one segment per FIX, VOR, NDB, AIRPORT or CARRIER line to the current route. The end word
// is tested before the null check, so the block closes even when no route could be created.
KXRESULT KxScenery::LoadAirRouteLine(const KxArray<KxString, 16> &av, long nArg)
{
    const int id = airRouteKeyWordList.GetId(av[0]);
    if (3 == id) {  // ENDAIRROUTE
        loadingState = ST_TOP;
        currentAirRoute = nullptr;
        return KXOK;
    }
    KxSceneryAirRoute *route = currentAirRoute;
    if (route == nullptr) {
        return KXOK;
    }
    // Indexed by keyword position: NDB is word 5 and entry 5. The NONE entries at 0 and 3 belong
    // to LABEL and ENDAIRROUTE, which return before the table is used.
    static const KxSceneryAirRoute::ROUTE_SEGMENT_TYPE segmentOf[] = {
        KxSceneryAirRoute::ROUTE_SEGMENT_NONE,    KxSceneryAirRoute::ROUTE_SEGMENT_FIX, KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT,
        KxSceneryAirRoute::ROUTE_SEGMENT_NONE,    KxSceneryAirRoute::ROUTE_SEGMENT_VOR, KxSceneryAirRoute::ROUTE_SEGMENT_NDB,
        KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER,
    };
    if (0 == id) {  // LABEL
        route->routeTag = av[1];
        return KXOK;
    }
    if (id < 0 || id >= 7) {
        return KXOK;  // other words in a route are ignored
    }
    const long seg = route->AddSequence(segmentOf[id]);
    if (seg < 0) {
        return KXOK;
    }
    // The attributes may come in any order, and nArg keeps the loop off the padding. In "FIX
    // LABEL:ABC ALT:5000ft" the prefixes are 6 and 4 characters long, leaving "ABC" and "5000ft".
    // A length that cannot be read is passed over; ILS may be repeated.
    for (long i = 1; i <= nArg; ++i) {
        const char *a = av[i];
        double v;
        if (0 == strncmp(a, "LABEL:", 6)) {
            route->SetSequenceLabel(seg, a + 6);
        } else if (0 == strncmp(a, "ALT:", 4)) {
            if (WzGetLength(v, a + 4) == KXOK) {
                route->SetSequenceAltitude(seg, v);
            }
        } else if (0 == strncmp(a, "DEPTALT:", 8)) {
            if (WzGetLength(v, a + 8) == KXOK) {
                route->SetTakeOffClimbAltitude(seg, v);
            }
        } else if (0 == strncmp(a, "APPROACH:", 9)) {
            if (WzGetLength(v, a + 9) == KXOK) {
                route->SetSequenceBeginApproachDist(seg, v);
            }
        } else if (0 == strncmp(a, "ILS:", 4)) {
            route->AddSequenceILS(seg, a + 4);
        }
    }
    return KXOK;
}

// Finds the content called name and gives it to the loader that fits currentItem, which must not
// be null. coll chooses the collision shell and matters for shells only.
KXRESULT KxScenery::LoadSubFile(const char *name, bool coll)
{
    const KxTextFile *packed = nullptr;
    for (const KxListItem<KxTextFile> *f = pckFileList.GetFirst(); f != nullptr && packed == nullptr; f = f->GetNext()) {
        // The comparison is exact, and when two packed files share a name the first one is used.
        if (0 == strcmp(f->value.fileName, name)) {
            packed = &f->value;
        }
    }
    KxString path;
    if (packed == nullptr && ResolveSubFile(path, name) != KXOK) {
        return KXERR;
    }
    // Starts as a failure, so a file that cannot be opened, or an item with no loader, is reported
    // below.
    KXRESULT res = KXERR;
    if (KxSceneryShell *shl = currentItem->GetShell()) {
        if (packed != nullptr) {
            res = coll ? shl->LoadCollSrf(*packed) : shl->LoadSrf(*packed);
        } else if (FILE *fp = fopen(path, "r")) {
            {
                // The inner block ends the stream before fclose takes its file away.
                KxTextFileInputStream in(fp);
                res = coll ? shl->collShell.LoadSrf(in) : shl->shell.Load(in);
            }
            fclose(fp);
        }
    } else if (KxScenery2DDrawing *drw = currentItem->Get2DDrawing()) {
        res = (packed != nullptr) ? drw->drw.LoadPc2(*packed) : drw->drw.LoadPc2(path);
    } else if (KxSceneryElevationGrid *evg = currentItem->GetElevationGrid()) {
        res = (packed != nullptr) ? evg->evg.LoadTer(*packed) : evg->evg.LoadTer(path);
    } else if (SUBSCENARY == currentItem->objType) {
        KxScenery &child = *static_cast<KxScenery *>(currentItem);
        // The outermost field has depth 0, so a child at depth 32 is still read and one at 33 is
        // refused.
        if (loadDepth + 1 > maxChildDepth) {
            KxPrintf("%s: child sceneries nested deeper than %d levels are refused.\n", name, maxChildDepth);
            return KXERR;
        }
        // The child inherits the outermost data directory, so a nested field cannot widen it. Its
        // chain holds only the fields above it, which lets two sibling sections name the same
        // file.
        child.dataDir = (dataDir.Strlen() > 0) ? dataDir : KxRealDir(baseDir);
        child.loadChain = loadChain;
        child.loadDepth = loadDepth + 1;
        if (packed != nullptr) {
            child.baseDir = baseDir;
            res = child.LoadFld(*packed);
        } else {
            const KxString identity = FileIdentity(path);
            // If a.fld includes b.fld and that names a.fld again, the chain holds both and the
            // second a.fld is refused before it is opened.
            for (const KxString &open : loadChain) {
                if (0 == strcmp(open, identity)) {
                    KxPrintf("%s: the field includes itself and is refused.\n", name);
                    return KXERR;
                }
            }
            res = child.LoadFld(path, child.dataDir);
        }
    }
    if (res != KXOK) {
        KxPrintf("Cannot read %s.\n", name);
    }
    return res;
}

// Shared by the two entries that read from a file. EndLoadFld runs on success and failure alike,
// and its result does not replace res.
KXRESULT KxScenery::LoadFldLines(KxTextInputStream &in, const char *name)
{
    KxString line;
    long lineNo = 0;
    KXRESULT res = KXOK;
    while (in.Gets(line) != nullptr) {
        ++lineNo;
        if (LoadFldOneLine(line) != KXOK) {
            KxPrintf("Field file %s, line %ld: the field is not read further.\n", name, lineNo);
            res = KXERR;
            break;
        }
    }
    // A packed file announced with 5 lines but cut off after 3 is reported as 3 lines in and 2
    // more needed.
    if (KXOK == res && ST_PACKED == loadingState) {
        KxPrintf("Field file %s ends %d lines into the packed file %s, which needs %d more.\n", name, (int)currentPckFile->GetText().GetN(),
                 currentPckFile->fileName.Txt(), pckLinesLeft);
        res = KXERR;
    }
    EndLoadFld();
    return res;
}

// Reads the field at path; dir is the directory its content must stay in, or the field's own
// folder when none is given. BeginLoadFld must come before dataDir is set, because that fallback
// reads baseDir.
KXRESULT KxScenery::LoadFld(const char *path, const char *dir)
{
    FILE *fp = (path != nullptr) ? fopen(path, "r") : nullptr;
    if (fp == nullptr) {
        return KXERR;
    }
    struct stat st;
    if (0 == fstat(fileno(fp), &st) && S_ISDIR(st.st_mode)) {
        KxPrintf("%s names a folder, not a field file.\n", path);  // a folder would read as an empty field
        fclose(fp);
        return KXERR;
    }
    // The folder is everything up to the last "/": bytes above 127 are parts of UTF-8
    // characters and never hide a separator.
    const char *slash = strrchr(path, '/');
    KxString folder;
    if (slash != nullptr) {
        // Keeps the slash: in "scn/a.fld" it is at position 3, so four characters are copied.
        // Without a slash the folder is empty and BeginLoadFld uses the current one.
        folder.Set((long)(slash - path) + 1, path);
    }
    BeginLoadFld(folder);
    dataDir = KxRealDir((dir != nullptr && dir[0] != 0) ? dir : baseDir.Txt());
    // A child arrives with the chain of its ancestors, which must survive; only an outermost read
    // starts afresh.
    if (loadDepth == 0) {
        loadChain.CleanUp();
    }
    loadChain.AppendItem(FileIdentity(path));
    KXRESULT res;
    {
        KxTextFileInputStream in(fp);
        res = LoadFldLines(in, path);
    }
    fclose(fp);
    return res;
}

// Reads an already open file, which stays open for the caller to close. Content names are relative
// to the current directory, and the read counts as outermost.
KXRESULT KxScenery::LoadFld(FILE *fp, const char *dir)
{
    if (fp == nullptr) {
        return KXERR;
    }
    BeginLoadFld(".");
    dataDir = KxRealDir((dir != nullptr && dir[0] != 0) ? dir : ".");
    loadChain.CleanUp();
    loadDepth = 0;
    // The open file's own path, where the system tells it, so that a field including itself
    // is found from this entry too.
    char link[64], target[4096];
    // readlink adds no terminator, hence the byte kept free and the zero written below. Where the
    // link cannot be read, the chain just starts empty.
    snprintf(link, sizeof(link), "/proc/self/fd/%d", fileno(fp));
    const ssize_t n = readlink(link, target, sizeof(target) - 1);
    if (n > 0) {
        target[n] = 0;
        loadChain.AppendItem(FileIdentity(target));
    }
    KxTextFileInputStream in(fp);
    return LoadFldLines(in, "(open file)");
}

KXRESULT KxScenery::LoadFld(const KxTextFile &file)
{
    // A packed child reads in its parent's folder (the caller sets baseDir, dataDir and the
    // chain); it sees only the packed files inside its own text.
    const KxString dir = (baseDir.Strlen() > 0) ? baseDir : KxString(".");
    // dir is a string of its own, since BeginLoadFld overwrites baseDir while it uses the
    // argument.
    BeginLoadFld(dir);
    long lineNo = 0;
    for (const KxListItem<KxString> *l = file.GetText().GetFirst(); l != nullptr; l = l->GetNext()) {
        ++lineNo;
        if (LoadFldOneLine(l->value) != KXOK) {
            KxPrintf("Packed field %s, line %ld: the field is not read further.\n", file.fileName.Txt(), lineNo);
            EndLoadFld();  // the box and the packed files, as after any other failed read
            return KXERR;
        }
    }
    if (ST_PACKED == loadingState) {
        KxPrintf("Packed field %s ends %d lines into the packed file %s, which needs %d more.\n", file.fileName.Txt(), (int)currentPckFile->GetText().GetN(),
                 currentPckFile->fileName.Txt(), pckLinesLeft);
        EndLoadFld();
        return KXERR;
    }
    return EndLoadFld();
}
