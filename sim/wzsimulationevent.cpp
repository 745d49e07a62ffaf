/*
 * Keeps a flight's timed events in one list and converts them to and from the text block of the
 * flight file. Reading runs in two nested loops over one line source: the store takes header
 * lines, then the event takes its body lines up to ENDEVT. Writing goes back the same way, and one
 * keyword table serves both directions. After a load, file ids must be matched to search keys
 * before an event can find its object, and the list must be sorted before a seek by time. Deletion
 * only sets the kind to 0, so list positions stay valid.
 */
#include "sim/wzsimulationevent.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/wzwordnumber.h"
#include "base/kxhashtable.h"
#include "base/kxprintf.h"
#include "base/kxquicksort.h"
#include "scenery/wzunit.h"
#include "weapon/wzweapontype.h"
#include "world/wzexistence.h"

namespace {

// One row of the table that is searched both ways, by word when reading and by kind when writing.
// A new kind needs a row here, or its header is skipped on load and its events are left out on
// save.
struct EventKeyword {
    const char *word;
    int kind;
};

// Header keywords in the order of the kinds; "CLDCHD" is an old spelling, read as CLDCHG.
const EventKeyword headerKeyword[] = {
    {"TXTEVT", WZSIMEVENT_TXTEVT}, {"PLRAIR", WZSIMEVENT_PLRAIR}, {"AIRCMD", WZSIMEVENT_AIRCMD}, {"WPNCFG", WZSIMEVENT_WPNCFG}, {"ENVCHG", WZSIMEVENT_ENVCHG},
    {"VISCHG", WZSIMEVENT_VISCHG}, {"WNDCHG", WZSIMEVENT_WNDCHG}, {"CLDCHG", WZSIMEVENT_CLDCHG}, {"GNDCMD", WZSIMEVENT_GNDCMD}, {"CLDCHD", WZSIMEVENT_CLDCHG},
};

const char *const blanks = " \t";
const char *const commas = ",";

typedef KxArray<KxString, 16> Words;

// Changes value only on success, so a caller can pass a field directly and keep its old content
// when the word is bad. A number that reads as infinite or not-a-number counts as a failure too.
bool ReadFiniteLength(double &value, const char *word)
{
    double v = 0.0;
    if (WzGetLength(v, word) != KXOK || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool ReadFiniteSpeed(double &value, const char *word)
{
    double v = 0.0;
    if (WzGetSpeed(v, word) != KXOK || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool Is(const KxString &word, const char *keyword)
{
    // The comparison is exact and case-sensitive; body keywords match in any case only because
    // UpperFirstWord has capitalised them first.
    return strcmp(word.Txt(), keyword) == 0;
}

// The first word of a line in upper case, or empty.
KxString UpperFirstWord(const Words &words)
{
    KxString first;
    if (words.GetN() > 0) {
        first.Set(words[0].Txt());
        first.Capitalize();
    }
    return first;
}

// The text of a "TXT" line: what follows the keyword and one separator, blanks included.
// The keyword is found after any blanks that indent the line.
const char *TextOfTxtLine(const char *line)
{
    const char *keyword = line + strspn(line, blanks);
    // The 4 covers the three letters and one separator: "TXT  go" yields " go", with the second
    // blank kept. A line of 4 characters or fewer has no text, and null tells the caller to leave
    // str alone.
    return strlen(keyword) > 4 ? keyword + 4 : nullptr;
}

// The text as it goes into one line of the file: carriage returns and line feeds become
// blanks, so that no text can end its event or the block early.
KxString OneLine(const KxString &text)
{
    KxString line(text.Txt());
    char *p = line.GetArray();
    // Each line-end character is replaced by one blank, so the length does not change: a carriage
    // return and line feed pair becomes two blanks.
    for (long i = 0; p != nullptr && i < line.Strlen(); ++i) {
        if (p[i] == '\n' || p[i] == '\r') {
            p[i] = ' ';
        }
    }
    return line;
}

void ReportLine(WzFlightFileLineSource &in, const char *what)
{
    KxErrOut("%s line %lld: %s\n", in.GetFileName(), in.GetLineNumber(), what);
}

}  // namespace

WzSimulationEvent::WzSimulationEvent()
{
    Initialize();
}

// Must reset every field, because the store's Load fills one event object again and again; a field
// left out here would carry over from one event of the file to the next.
void WzSimulationEvent::Initialize(void)
{
    eventTime = 0.0;
    eventType = WZSIMEVENT_NONE;
    eventFlag = 0;
    objKey = 0;
    str.Set(nullptr);
    weaponCfg.CleanUp();
    cldLyr.CleanUp();
    env = WZDAY;
    visibility = 20000.0;
    wind = KxVec3(0.0, 0.0, 0.0);
}

const char *WzSimulationEvent::TypeToKeyword(int kind)
{
    // The first row with the kind wins, so WZSIMEVENT_CLDCHG is written as "CLDCHG"; the row with
    // the old spelling has to stay behind it.
    for (const EventKeyword &keyword : headerKeyword) {
        if (keyword.kind == kind) {
            return keyword.word;
        }
    }
    return nullptr;
}

int WzSimulationEvent::KeywordToType(const char *word)
{
    for (const EventKeyword &keyword : headerKeyword) {
        if (word != nullptr && strcmp(keyword.word, word) == 0) {
            return keyword.kind;
        }
    }
    return WZSIMEVENT_NONE;
}

// The object of an event that names one: PLRAIR any object, AIRCMD and WPNCFG an airplane,
// GNDCMD a ground object. Null when the lookup has none with the key.
static const WzExistence *ObjectOfEvent(const WzSimulationEvent &e, const WzSimulationLookup &sim)
{
    // Decides which list is searched for the key. PLRAIR tries the airplanes first and turns to
    // the ground objects only when none has it.
    switch (e.eventType) {
    case WZSIMEVENT_PLRAIR: {
        const WzExistence *air = sim.FindAirplane(e.objKey);
        return air != nullptr ? air : sim.FindGround(e.objKey);
    }
    case WZSIMEVENT_AIRCMD:
    case WZSIMEVENT_WPNCFG:
        return sim.FindAirplane(e.objKey);
    case WZSIMEVENT_GNDCMD:
        return sim.FindGround(e.objKey);
    default:
        return nullptr;
    }
}

static bool NamesObject(int kind)
{
    return kind == WZSIMEVENT_PLRAIR || kind == WZSIMEVENT_AIRCMD || kind == WZSIMEVENT_WPNCFG || kind == WZSIMEVENT_GNDCMD;
}

KXBOOL WzSimulationEvent::IsWritten(const WzSimulationLookup &sim) const
{
    // Kind 0 has no keyword, which is how deleted events drop out of the file. The store asks this
    // same question before it opens a block, so the two decisions cannot drift apart.
    if (TypeToKeyword(eventType) == nullptr || (NamesObject(eventType) && ObjectOfEvent(*this, sim) == nullptr)) {
        return KXFALSE;
    }
    return KXTRUE;
}

KXRESULT WzSimulationEvent::Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const
{
    if (IsWritten(sim) != KXTRUE) {
        return KXOK;
    }
    // The pointer can be followed without a test because IsWritten has just found the object. The
    // file gets kvnId, not the search key held in objKey; loading and MatchAirGndKrvId reverse
    // that exchange.
    const int objectId = NamesObject(eventType) ? ObjectOfEvent(*this, sim)->kvnId : 0;
    KXRESULT result = out.Printf("%s %lf %d\n", TypeToKeyword(eventType), eventTime, eventFlag);
    // A failed write is noted but does not stop the rest, so ENDEVT is still attempted and a
    // reader can find the end of the event.
    if (SaveBody(out, objectId) != KXOK) {
        result = KXERR;
    }
    if (out.Puts("ENDEVT\n") != KXOK) {
        result = KXERR;
    }
    return result;
}

// Writes only the fields that count for the kind. objectId is 0 for kinds that name no object, and
// those cases do not use it.
KXRESULT WzSimulationEvent::SaveBody(KxTextOutputStream &out, int objectId) const
{
    KXRESULT result = KXOK;
    // Latches the first failure: a later successful write does not turn the result back to KXOK.
    auto check = [&result](KXRESULT r) {
        if (r != KXOK) {
            result = KXERR;
        }
    };
    switch (eventType) {
    case WZSIMEVENT_TXTEVT:
        check(out.Printf("TXT %s\n", OneLine(str).Txt()));
        break;
    case WZSIMEVENT_PLRAIR:
        check(out.Printf("OBJID %d\n", objectId));
        break;
    case WZSIMEVENT_AIRCMD:
        check(out.Printf("AIRID %d\n", objectId));
        check(out.Printf("TXT %s\n", OneLine(str).Txt()));
        break;
    case WZSIMEVENT_WPNCFG:
        check(out.Printf("AIRID %d\n", objectId));
        // Steps by pairs, so four entries give two CFG lines. The test on i + 1 leaves out a last
        // entry that has no partner.
        for (long i = 0; i + 1 < weaponCfg.GetN(); i += 2) {
            check(out.Printf("CFG %s %d\n", WzGetWeaponString(weaponCfg[i]), weaponCfg[i + 1]));
        }
        break;
    case WZSIMEVENT_ENVCHG:
        if (env == WZDAY) {
            check(out.Puts("ENV DAY\n"));
        } else if (env == WZNIGHT) {
            check(out.Puts("ENV NIGHT\n"));
        }
        break;
    case WZSIMEVENT_VISCHG:
        // The unit is written right against the number so that both stay one word when the line is
        // split at blanks; ReadBodyLine expects number and unit in words[1].
        check(out.Printf("VISI %lfm\n", visibility));
        break;
    case WZSIMEVENT_WNDCHG:
        check(out.Printf("WIND %lfm/s %lfm/s %lfm/s\n", wind.x, wind.y, wind.z));
        break;
    case WZSIMEVENT_CLDCHG:
        for (long i = 0; i < cldLyr.GetN(); ++i) {
            const WzWeatherCloudLayer &layer = cldLyr[i];
            check(out.Printf("CLDLYR %s %lfm %lfm\n", WzWeatherCloudLayer::CloudLayerTypeString(layer.kind), layer.base, layer.top));
        }
        break;
    case WZSIMEVENT_GNDCMD:
        check(out.Printf("OBJID %d\n", objectId));
        check(out.Printf("TXT %s\n", OneLine(str).Txt()));
        break;
    default:
        break;
    }
    return result;
}

// Adds to the fields as they stand and does not reset them, so the caller runs Initialize and sets
// the header fields first.
KXRESULT WzSimulationEvent::Load(WzFlightFileLineSource &in)
{
    KXRESULT result = KXOK;
    KxString line;
    while (in.Gets(line) != nullptr) {
        // This test comes before the line is split, since a line of the enclosing file must not be
        // taken for an unknown body keyword and skipped. The result returned still reports lines
        // damaged earlier.
        if (in.EndsUnfinishedBlock(line, "ENDEVT") == KXTRUE) {
            return result;
        }
        Words words;
        line.Arguments(words, blanks, commas);
        if (words.GetN() == 0) {
            continue;
        }
        if (Is(UpperFirstWord(words), "ENDEVT")) {
            return result;
        }
        if (ReadBodyLine(line, in) != KXTRUE) {
            result = KXERR;
        }
    }
    KxErrOut("%s line %lld: the file ends before ENDEVT\n", in.GetFileName(), in.GetLineNumber());
    return KXERR;
}

// Every body keyword is taken in every kind; the kind decides which fields count. Unknown
// keywords are passed over in silence (a later version may add some); a known keyword
// without the words it needs, or whose values do not read, changes nothing and is named.
KXBOOL WzSimulationEvent::ReadBodyLine(const KxString &line, WzFlightFileLineSource &in)
{
    Words words;
    line.Arguments(words, blanks, commas);
    const KxString keyword = UpperFirstWord(words);
    const long n = words.GetN();

    if (Is(keyword, "TXT")) {
        const char *text = TextOfTxtLine(line.Txt());
        if (text != nullptr) {
            str.Set(text);
        }
        return KXTRUE;
    }
    if (Is(keyword, "AIRID") || Is(keyword, "OBJID")) {
        int id = 0;
        if (n < 2 || !WzWordToInt(id, words[1].Txt())) {
            ReportLine(in, "the object id is missing or not a whole number");
            return KXFALSE;
        }
        // A negative id turns into a large unsigned number, for example -1 into 4294967295.
        // MatchAirGndKrvId enters only positive ids, so such an event finds no object and is
        // deleted there.
        objKey = (unsigned int)id;
        return KXTRUE;
    }
    if (Is(keyword, "CFG")) {
        if (n < 3) {
            ReportLine(in, "a weapon and its count are needed after CFG");
            return KXFALSE;
        }
        KXBOOL good = KXTRUE;
        // Words are taken in pairs after the keyword: with n = 5 the pairs start at words 1 and 3.
        // With n = 4 the last word has no partner and is ignored.
        for (long i = 1; i + 1 < n; i += 2) {
            int value = 0;
            if (!WzWordToInt(value, words[i + 1].Txt())) {
                ReportLine(in, "a weapon count is not a whole number");
                good = KXFALSE;
                continue;
            }
            const WZWEAPONTYPE kind = WzGetWeaponTypeByString(words[i].Txt());
            // An unknown weapon name is dropped without making the line damaged, but its count has
            // already been checked and must be a whole number.
            if (kind == WZWEAPON_NULL) {
                continue;
            }
            // Kind and count are added in one call to keep the list in whole pairs, which SaveBody
            // depends on when it steps by two.
            const int pair[2] = {(int)kind, value};
            if (weaponCfg.Add(2, pair) != KXOK) {
                good = KXFALSE;
            }
        }
        return good;
    }
    if (Is(keyword, "ENV")) {
        KxString word(n >= 2 ? words[1].Txt() : "");
        word.Capitalize();
        if (Is(word, "DAY")) {
            env = WZDAY;
        } else if (Is(word, "NIGHT")) {
            env = WZNIGHT;
        } else {
            ReportLine(in, "ENV takes DAY or NIGHT");
            return KXFALSE;
        }
        return KXTRUE;
    }
    if (Is(keyword, "WIND")) {
        // The three speeds go into a local vector first, so a bad third word cannot leave wind
        // half changed.
        KxVec3 v;
        if (n < 4 || !ReadFiniteSpeed(v.x, words[1].Txt()) || !ReadFiniteSpeed(v.y, words[2].Txt()) || !ReadFiniteSpeed(v.z, words[3].Txt())) {
            ReportLine(in, "WIND takes three speeds with units");
            return KXFALSE;
        }
        wind = v;
        return KXTRUE;
    }
    if (Is(keyword, "VISI")) {
        double v = 0.0;
        if (n < 2 || !ReadFiniteLength(v, words[1].Txt())) {
            ReportLine(in, "VISI takes a length with a unit");
            return KXFALSE;
        }
        visibility = v;
        return KXTRUE;
    }
    if (Is(keyword, "CLDLYR")) {
        WzWeatherCloudLayer layer;
        if (n < 4 || !ReadFiniteLength(layer.base, words[2].Txt()) || !ReadFiniteLength(layer.top, words[3].Txt())) {
            ReportLine(in, "CLDLYR takes a kind and two lengths with units");
            return KXFALSE;
        }
        // The kind is looked up only after both heights have read well; the layers keep the order
        // of their lines.
        layer.kind = WzWeatherCloudLayer::CloudLayerTypeFromString(words[1].Txt());
        return cldLyr.AppendItem(layer) == KXOK ? KXTRUE : KXFALSE;
    }
    return KXTRUE;
}

WzSimulationEventStore::WzSimulationEventStore() : nextEventPtr(0) {}

KXRESULT WzSimulationEventStore::AddEvent(const double &t, const WzSimulationEvent &e)
{
    const double time = t;  // t may be the time of an event of the list, which may move
    // Copied before the append because e may be an element of eventList, whose storage can move
    // when the list grows.
    WzSimulationEvent copy = e;
    copy.eventTime = time;
    // Sets one bit and keeps the others: a flag word of 3 becomes 0x8003, and SortEventByTime
    // brings it back to 3.
    copy.eventFlag |= WzSimulationEvent::FLAG_ADDED_IN_THIS_RUN;
    return eventList.Append(std::move(copy));
}

void WzSimulationEventStore::DeleteFutureEventForResume(const double &t)
{
    for (WzSimulationEvent &e : eventList) {
        // The limit itself is included: with t = 10, a PLRAIR event at 10.0 is deleted and one at
        // 9.9 stays. Changing the kind in place leaves nextEventPtr and the other indices correct.
        if (e.eventType == WZSIMEVENT_PLRAIR && e.eventTime >= t) {
            e.eventType = WZSIMEVENT_NONE;
        }
    }
}

void WzSimulationEventStore::DeleteEventByTypeAll(int kind)
{
    for (WzSimulationEvent &e : eventList) {
        if (e.eventType == kind) {
            e.eventType = WZSIMEVENT_NONE;
        }
    }
}

void WzSimulationEventStore::CleanUp(void)
{
    eventList.CleanUp();
    nextEventPtr = 0;
}

void WzSimulationEventStore::Rewind(void)
{
    nextEventPtr = 0;
}

void WzSimulationEventStore::SeekNextEventPointereToCurrentTime(const double &t)
{
    long i = 0;
    // Stops at the first event that is not earlier than t, so the list has to be in time order.
    // Times 1, 3 and 5 give index 1 for t = 3, and index 3, the count, for t = 6.
    while (i < eventList.GetN() && eventList[i].eventTime < t) {
        ++i;
    }
    nextEventPtr = (int)i;
}

// The events move with their times: the sort swaps whole events, so nothing is copied
// apart from what a swap moves.
void WzSimulationEventStore::SortEventByTime(void)
{
    const long n = eventList.GetN();
    if (n > 0) {
        KxArray<double> key;
        if (key.Alloc(n, KXFALSE) == KXOK) {
            double smallest = eventList[0].eventTime, largest = eventList[0].eventTime;
            for (long i = 0; i < n; ++i) {
                WzSimulationEvent &e = eventList[i];
                e.eventFlag &= ~WzSimulationEvent::FLAG_ADDED_IN_THIS_RUN;
                key[i] = e.eventTime;
                smallest = (key[i] < smallest ? key[i] : smallest);
                largest = (key[i] > largest ? key[i] : largest);
            }
            // The keys are sorted together with the events and must match them index by index on
            // entry. The smallest and largest key are passed along as the range of the keys.
            KxQuickSort(n, key.GetArray(), eventList.GetArray(), smallest, largest);
        }
    }
    // An index from before the sort may now point to another event, so playing starts again at the
    // front or after a new seek.
    nextEventPtr = 0;
}

// Run this once after a load: afterwards objKey holds a search key, and a second call would look
// that key up as if it were a file id.
void WzSimulationEventStore::MatchAirGndKrvId(const WzSimulationLookup &sim)
{
    long long nAir = 0;
    for (const WzExistence *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        ++nAir;
    }
    KxHashTable<const WzExistence *> idToObject(nAir / 4 + 1);
    auto enter = [&idToObject](const WzExistence *obj) {
        // Ids of 0 or less count as no id. For a duplicate id the first object entered wins, and
        // since airplanes are entered before ground objects, an airplane takes precedence.
        if (obj->kvnId > 0 && idToObject.FindElement((unsigned int)obj->kvnId) == nullptr) {
            idToObject.Add((unsigned int)obj->kvnId, obj);
        }
    };
    for (const WzExistence *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        enter(air);
    }
    for (const WzExistence *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        enter(gnd);
    }
    for (WzSimulationEvent &e : eventList) {
        if (NamesObject(e.eventType)) {
            const WzExistence *const *obj = idToObject.FindElement(e.objKey);
            if (obj != nullptr) {
                e.objKey = (*obj)->SearchKey();
            } else {
                e.eventType = WZSIMEVENT_NONE;
            }
        }
    }
}

KXRESULT WzSimulationEventStore::Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const
{
    // Looks through the list before anything is written, because the block's opening line cannot
    // be taken back once it is out.
    const auto written = [&sim](const WzSimulationEvent &e) { return e.IsWritten(sim) == KXTRUE; };
    if (std::none_of(eventList.begin(), eventList.end(), written)) {
        return KXOK;
    }
    KXRESULT result = out.Puts("EVTBLOCK\n");
    for (const WzSimulationEvent &e : eventList) {
        if (e.Save(out, sim) != KXOK) {
            result = KXERR;
        }
    }
    if (out.Puts("EDEVTBLK\n") != KXOK) {
        result = KXERR;
    }
    return result;
}

KXRESULT WzSimulationEventStore::Load(WzFlightFileLineSource &in)
{
    KXRESULT result = KXOK;
    KxString line;
    WzSimulationEvent e;
    while (in.Gets(line) != nullptr) {
        if (in.EndsUnfinishedBlock(line, "EDEVTBLK") == KXTRUE) {
            return result;
        }
        Words words;
        line.Arguments(words, blanks, commas);
        if (words.GetN() == 0) {
            continue;
        }
        // Block and header keywords are compared as they stand in the file, so unlike the body
        // keywords they must be in upper case.
        if (Is(words[0], "EDEVTBLK")) {
            return result;
        }
        const int kind = WzSimulationEvent::KeywordToType(words[0].Txt());
        // Skipping just this line is enough to pass over a whole event of an unknown kind: its
        // body lines and its ENDEVT are no header keywords either, so the loop drops them one by
        // one. The same happens after a damaged header.
        if (kind == WZSIMEVENT_NONE) {
            continue;
        }
        double t = 0.0;
        int flag = 0;
        if (words.GetN() < 3 || !WzWordToDouble(t, words[1].Txt()) || !WzWordToInt(flag, words[2].Txt())) {
            ReportLine(in, "an event header takes a time in seconds and a whole-number flag word");
            result = KXERR;
            continue;
        }
        e.Initialize();
        e.eventType = kind;
        e.eventTime = t;
        e.eventFlag = flag;
        const KXRESULT body = e.Load(in);
        // The event is appended even when its body had damaged lines; the error only goes into the
        // result. By then its Load has consumed the body, so the next line read is the next
        // header.
        if (eventList.AppendItem(e) != KXOK || body != KXOK) {
            result = KXERR;
        }
    }
    KxErrOut("%s line %lld: the file ends before EDEVTBLK\n", in.GetFileName(), in.GetLineNumber());
    return KXERR;
}
