// The panel file: one instrument or setting a line, read over the current layout.

#include <math.h>
#include <stdlib.h>

#include <algorithm>

#include "app/wzkeywordtable.h"
#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "base/kxtextinputstream.h"
#include "cockpit/wzinstrumentpanel.h"
#include "vehicle/wzdefinitionfile.h"

namespace {

using Panel = WzInstrumentPanel;
using Layout = WzInstrumentPanel::Layout;

// ResizeTachometers compares the requested count with this before it allocates, so a mistyped
// large number is refused and the existing records stay as they were.
const int maxNumTachometer = 16;

// The instruments whose line gives a centre and a radius (four words) or two corners (five).
const struct {
    // Compared whole by strcmp, so the padding underscores belong to the keyword: "ILS_____"
    // matches and "ILS" does not.
    const char *keyword;
    // A pointer to member rather than an address, so one constant table serves whichever Layout
    // the reader was given.
    Panel::CircularInstrument Layout::*member;
} circularRows[] = {
    {"AIRSPEED", &Layout::airspeed},
    {"ALTITUDE", &Layout::altitude},
    {"ATTITUDE", &Layout::attitude},
    {"HEADING_", &Layout::heading},
    {"VERTICAL", &Layout::vsi},
    {"THROTTLE", &Layout::throttle},
    {"ILS_____", &Layout::nav1},
    {"VOR_____", &Layout::nav2},
    {"AMMO____", &Layout::ammo},
    {"CROSHAIR", &Layout::crossHair},
    {"TRNCOORD", &Layout::turnCoordinator},
    {"ADF_____", &Layout::adf},
    {"HSI_____", &Layout::hsi},
};
const struct {
    const char *keyword;
    Panel::RectangularInstrument Layout::*member;
} rectangularRows[] = {
    {"GLOADING", &Layout::gLoading}, {"FUEL____", &Layout::fuel},  {"GEAR____", &Layout::gear},     {"FLAP____", &Layout::flap},
    {"SPOILER_", &Layout::spoiler},  {"BRAKE___", &Layout::brake}, {"ELEVTRIM", &Layout::elevTrim},
};

// Numbering starts at 1 because ReadLine takes behaviour 0 to mean a row that reads straight into
// a Layout member.
enum Behaviour { REM = 1, PNLRANGE, NUMTACHO, TACHOPOS, TACHORPM, TACHOGRN, TACHORED, TACHOTCK, TACHOANG };

// The speeds and the scale's sweep carry their units as the aircraft definition does.
constexpr WzKeywordRow<Layout, KxString> keywordRows[] = {
    {"REM", REM},
    {"PNLRANGE", PNLRANGE},
    {"SPEEDVFE", &Layout::speedVfe, WzReadFiniteSpeed},
    {"SPEEDVNO", &Layout::speedVno, WzReadFiniteSpeed},
    {"SPEEDVNE", &Layout::speedVne, WzReadFiniteSpeed},
    {"SPEEDRNG", &Layout::speedRange, WzReadFiniteSpeed},
    {"SPEEDMCH", &Layout::speedMach, WzReadBoolean},
    {"SPEEDARC", &Layout::speedArc, WzReadFiniteAngle},
    {"NUMTACHO", NUMTACHO},
    {"TACHOPOS", TACHOPOS},
    {"TACHORPM", TACHORPM},
    {"TACHOGRN", TACHOGRN},
    {"TACHORED", TACHORED},
    {"TACHOTCK", TACHOTCK},
    {"TACHOANG", TACHOANG},
};

// n plain decimal numbers from word[0]; KXERR, values untouched, when one is not finite.
KXRESULT ReadNumbers(double value[], int n, const KxString word[])
{
    // Room for five values, so n must not exceed 5; the callers here ask for 3 or 4. strtod gets
    // no end pointer: a word that does not begin with a number reads as 0 and trailing letters are
    // ignored, while "nan", "inf" or an overflowing "1e999" refuses the whole group.
    double read[5];
    for (int i = 0; i < n; ++i) {
        read[i] = strtod(word[i].Txt(), nullptr);
        if (!isfinite(read[i])) {
            return KXERR;
        }
    }
    // Copied only once every word has passed, which is what keeps the caller's values intact on
    // failure.
    for (int i = 0; i < n; ++i) {
        value[i] = read[i];
    }
    return KXOK;
}

// "AIRSPEED 1 2 0.5" gives ac 4, centre (1, 2) and radius 0.5; words after the fourth are ignored.
// A refused line leaves the instrument as it was, and a later valid line for the same instrument
// replaces the earlier one.
KXRESULT ReadCircle(Panel::CircularInstrument &instrument, int ac, const KxString av[])
{
    double v[3];
    if (ac < 4 || ReadNumbers(v, 3, av + 1) != KXOK) {
        return KXERR;
    }
    instrument.present = KXTRUE;
    instrument.pos.Set(v[0], v[1]);
    instrument.radius = v[2];
    return KXOK;
}

// Takes two bare vectors so that "PNLRANGE", which has no present flag, can share it; setting the
// flag is left to the caller. The corners are stored in the order written, without sorting.
KXRESULT ReadCorners(KxVec2 &min, KxVec2 &max, int ac, const KxString av[])
{
    double v[4];
    if (ac < 5 || ReadNumbers(v, 4, av + 1) != KXOK) {
        return KXERR;
    }
    min.Set(v[0], v[1]);
    max.Set(v[2], v[3]);
    return KXOK;
}

// Reads lines of one panel file into a layout and counts the rejected ones.
class PanelFileReader {
public:
    // The reader keeps a reference and a pointer, so the layout and the name must outlive it.
    PanelFileReader(Layout &layout, const char *fileName) : layout(layout), fileName(fileName) {}
    void Read(KxTextInputStream &in);
    long GetNumRejected(void) const { return numRejected; }
    long GetFirstRejectedLine(void) const { return firstRejectedLine; }
    const KxString &GetFirstRejectedText(void) const { return firstRejectedText; }

private:
    KXRESULT ReadLine(int ac, const KxString av[]);
    KXRESULT ReadBehaviour(int behaviour, int ac, const KxString av[]);
    KXRESULT ReadTachometer(int behaviour, Panel::Tachometer &tacho, int ac, const KxString av[]);
    KXRESULT ResizeTachometers(int ac, const KxString av[]);
    void Reject(long lineNumber, const KxString &line);

    Layout &layout;
    const char *fileName;
    long numRejected = 0;
    // Counted from 1; stays 0 while nothing has been rejected.
    long firstRejectedLine = 0;
    KxString firstRejectedText;
};

void PanelFileReader::Read(KxTextInputStream &in)
{
    KxString line;
    KxArray<KxString, 8> words;
    long lineNumber = 0;
    while (in.Gets(line) != nullptr) {
        // Counted before blank lines are skipped, so the number in a message is the line's place
        // in the file.
        ++lineNumber;
        line.Arguments(words, " \t", ",");
        if (words.GetN() == 0) {
            continue;
        }
        if (ReadLine((int)words.GetN(), words.GetArray()) != KXOK) {
            Reject(lineNumber, line);
        }
    }
}

// Needs at least one word, which Read ensures by skipping empty lines. The two instrument tables
// are searched first, then the keyword table; a keyword found in none of them rejects the line.
KXRESULT PanelFileReader::ReadLine(int ac, const KxString av[])
{
    const char *keyword = av[0].Txt();
    for (const auto &row : circularRows) {
        if (strcmp(row.keyword, keyword) == 0) {
            return ReadCircle(layout.*row.member, ac, av);
        }
    }
    for (const auto &row : rectangularRows) {
        if (strcmp(row.keyword, keyword) == 0) {
            Panel::RectangularInstrument &instrument = layout.*row.member;
            if (ReadCorners(instrument.min, instrument.max, ac, av) != KXOK) {
                return KXERR;
            }
            // Set only after both corners were read, so a bad line cannot make an absent gauge
            // appear.
            instrument.present = KXTRUE;
            return KXOK;
        }
    }
    const WzKeywordRow<Layout, KxString> *row = WzFindKeyword(keywordRows, keyword);
    if (row == nullptr) {
        return KXERR;
    }
    if (row->GetBehaviour() == 0) {
        // The keyword itself is dropped: the value readers get only the words after it and their
        // count.
        return row->Read(layout, ac - 1, av + 1);
    }
    return ReadBehaviour(row->GetBehaviour(), ac, av);
}

// The keywords with behaviour of their own; a tachometer line names a record that
// "NUMTACHO" made (index 0 or more, below the number of records).
KXRESULT PanelFileReader::ReadBehaviour(int behaviour, int ac, const KxString av[])
{
    switch (behaviour) {
    case REM:
        return KXOK;
    case PNLRANGE:
        return ReadCorners(layout.panelRange[0], layout.panelRange[1], ac, av);
    case NUMTACHO:
        return ResizeTachometers(ac, av);
    default:
        break;
    }
    if (ac < 2) {
        return KXERR;
    }
    // The remaining keywords all carry the record index as their first value, as in "TACHORPM 0
    // 500 2700". "NUMTACHO" must therefore come earlier in the file, unless the layout already has
    // that record.
    const long index = strtol(av[1].Txt(), nullptr, 10);
    if (index < 0 || layout.tachometer.GetN() <= index) {
        return KXERR;
    }
    return ReadTachometer(behaviour, layout.tachometer[index], ac, av);
}

// "NUMTACHO" n: at most 16 records, a count below 0 taken as 0; records kept, new ones at zero.
KXRESULT PanelFileReader::ResizeTachometers(int ac, const KxString av[])
{
    if (ac < 2) {
        return KXERR;
    }
    const int n = std::max(0, KxStrToIntClamped(av[1].Txt()));
    if (maxNumTachometer < n) {
        return KXERR;
    }
    // Taken before Alloc changes the count, to know where the new records begin: going from 1
    // record to 3 resets indices 1 and 2 and keeps 0. When the count shrinks, the loop does
    // nothing.
    const long numBefore = layout.tachometer.GetN();
    if (layout.tachometer.Alloc(n, KXTRUE) != KXOK) {
        return KXERR;
    }
    for (long i = numBefore; i < n; ++i) {
        layout.tachometer[i] = Panel::Tachometer();
    }
    if (n >= 1) {
        layout.hasTachometer = KXTRUE;
    }
    return KXOK;
}

KXRESULT PanelFileReader::ReadTachometer(int behaviour, Panel::Tachometer &tacho, int ac, const KxString av[])
{
    // i counts from the keyword, so the first value after the record index is word 2. Each case
    // checks ac before calling this.
    auto rpm = [&](int i) { return KxStrToIntClamped(av[i].Txt()); };
    switch (behaviour) {
    case TACHOPOS: {
        double v[3];
        // One word more than a circular instrument's line, because of the index: "TACHOPOS 0 1.5
        // -2 0.6" has ac 5 and gives centre (1.5, -2) and radius 0.6.
        if (ac < 5 || ReadNumbers(v, 3, av + 2) != KXOK) {
            return KXERR;
        }
        tacho.pos.Set(v[0], v[1]);
        tacho.radius = v[2];
        return KXOK;
    }
    case TACHORPM:
        if (ac < 4) {
            return KXERR;
        }
        tacho.minRpm = rpm(2);
        tacho.maxRpm = rpm(3);
        return KXOK;
    case TACHOGRN:
        if (ac < 4) {
            return KXERR;
        }
        tacho.greenMinRpm = rpm(2);
        tacho.greenMaxRpm = rpm(3);
        return KXOK;
    case TACHORED:
        if (ac < 3) {
            return KXERR;
        }
        tacho.redRpm = rpm(2);
        return KXOK;
    case TACHOTCK: {
        // Gathered in a local list first, so a failed append leaves the record's old labels in
        // place. A line with only the index gives an empty list.
        KxArray<int, 1> labels;
        for (int i = 2; i < ac; ++i) {
            if (labels.AppendItem(rpm(i)) != KXOK) {
                return KXERR;
            }
        }
        tacho.labelRpm.MoveFrom(labels);
        return KXOK;
    }
    // Both angle words must be there before either is read, so a line with a single angle changes
    // nothing.
    case TACHOANG:
        // The first angle stays when only the second is refused.
        if (ac < 4 || WzReadFiniteAngle(tacho.minRpmAngle, 1, av + 2) != KXOK) {
            return KXERR;
        }
        return WzReadFiniteAngle(tacho.maxRpmAngle, 1, av + 3);
    // Not reached from ReadBehaviour, which deals with the keywords that are not about one
    // tachometer itself.
    default:
        return KXERR;
    }
}

void PanelFileReader::Reject(long lineNumber, const KxString &line)
{
    KxStreamOut(KXSTDERR, "%s line %ld: Error: %s\n", fileName, lineNumber, line.Txt());
    if (numRejected == 0) {
        firstRejectedLine = lineNumber;
        // A copy, since Read reuses its line for the next one.
        firstRejectedText = line;
    }
    // Raised after the test above, which relies on 0 to recognise the first rejection.
    ++numRejected;
}

}  // namespace

KXRESULT WzInstrumentPanel::LoadIsp(const wchar_t *fileName)
{
    // The present flags are cleared in the stream overload, not here, so nothing in the layout
    // changes unless the file is actually read.
    return WzReadDefinitionFile(fileName, [this](KxTextInputStream &in, const char *name) { return LoadIsp(in, name); });
}

// Only what the file names is drawn: every instrument but the cross hair and the
// tachometers starts absent, positions and settings keep their values. Each refused line
// goes to the standard error; the file's first one, with the count, to wzStderr once.
KXRESULT WzInstrumentPanel::LoadIsp(KxTextInputStream &in, const char *fileName)
{
    // Must precede the reading, which sets the flags again one line at a time. The cross hair is
    // left out of the list, yet a "CROSHAIR" line can still switch it on and move it.
    for (CircularInstrument *c : {&layout.airspeed, &layout.altitude, &layout.attitude, &layout.heading, &layout.hsi, &layout.vsi, &layout.throttle,
                                  &layout.nav1, &layout.nav2, &layout.adf, &layout.turnCoordinator, &layout.ammo}) {
        c->present = KXFALSE;
    }
    for (RectangularInstrument *r : {&layout.gLoading, &layout.elevTrim, &layout.fuel, &layout.gear, &layout.flap, &layout.spoiler, &layout.brake}) {
        r->present = KXFALSE;
    }
    PanelFileReader reader(layout, fileName);
    reader.Read(in);
    if (reader.GetNumRejected() > 0) {
        wzStderr.Printf("Error: %s line %ld: %s\n(%ld line(s) of the panel file were skipped.)\n", fileName, reader.GetFirstRejectedLine(),
                        reader.GetFirstRejectedText().Txt(), reader.GetNumRejected());
    }
    // Rejected lines do not alter the result; they show only in the messages.
    return KXOK;
}
