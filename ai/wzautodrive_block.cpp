// The driver block "BGNATDRV" ... "ENDATDRV": one driver in text. The block is outside
// input: keyword indices, word counts and every value are checked before use.

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "ai/wzautodrivers.h"
#include "base/kxarray.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "scenery/wzunit.h"

namespace {

// The order must match the rows of WzAutoDrive::keyWordSource, because these values are compared
// with the list's ids and the same index picks the name in the error message.
enum { KW_BGNATDRV, KW_ENDATDRV, KW_STRTTIME, KW_DRVTOOBJ, KW_GOALOBJE, KW_DONTSTOP, KW_DRVEXACT, KW_GOALPOSI, KW_GOALHDG_ };

// The keyword index of a first word: its place in the table, or the number after "*"
// ("*" alone is index 0); -1 for none.
int KeyWordIndex(const KxString &word)
{
    const char *w = word.Txt();
    if (w[0] == '*') {
        if (w[1] == 0) {
            return 0;
        }
        char *end = nullptr;
        errno = 0;
        const long index = strtol(w + 1, &end, 10);
        // "*2" gives 2, the start time, while "*x", "*2x" and a number past the table give -1.
        // errno is cleared beforehand because strtol sets it on overflow but does not reset it.
        if (end == w + 1 || *end != 0 || errno != 0 || index < 0 || index >= WzAutoDrive::numKeyWord) {
            return -1;
        }
        return (int)index;
    }
    return WzAutoDrive::keyWordList.GetId(w);
}

KXBOOL ReadTime(double &value, const char *word)
{
    char *end = nullptr;
    const double t = strtod(word, &end);
    // strtod accepts "inf" and "nan", so finiteness is tested too. Text after the number is let
    // through, "12.5s" reading as 12.5, and on failure value keeps what it had.
    if (end == word || !std::isfinite(t)) {
        return KXFALSE;
    }
    value = t;
    return KXTRUE;
}

KXBOOL ReadInt(int &value, const char *word)
{
    char *end = nullptr;
    errno = 0;
    const long n = strtol(word, &end, 10);
    // Where long is wider than int, a number can pass strtol and still not fit, so the int limits
    // are tested besides errno.
    if (end == word || errno != 0 || n < INT_MIN || n > INT_MAX) {
        return KXFALSE;
    }
    value = (int)n;
    return KXTRUE;
}

}  // namespace

WzAutoDrive *WzReadAutoDriveBlock(const WzSimulationLookup &, KxTextInputStream &in)
{
    if (WzAutoDrive::keyWordList.GetN() == 0) {
        WzAutoDrive::keyWordList.MakeList(WzAutoDrive::keyWordSource);
    }
    WzAutoDrive *drive = nullptr;
    WzAutoDriveToObject *toObject = nullptr;
    WzAutoDriveToExactPosition *toPosition = nullptr;
    KxString line;
    KxArray<KxString> av;
    long long lineNumber = 0;
    bool ended = false;
    while (in.Gets(line) != nullptr) {
        ++lineNumber;
        av.CleanUp();
        line.Arguments(av, " \t", ",");
        const int ac = (int)av.GetN();
        if (ac <= 0) {
            continue;
        }
        const int index = KeyWordIndex(av[0]);
        // Reading stops right at this line, so whatever follows the block stays in the stream for
        // the caller.
        if (index == KW_ENDATDRV) {
            ended = true;
            break;
        }
        bool valueRead = true;
        switch (index) {
        case KW_DRVTOOBJ:
        case KW_DRVEXACT:
            delete drive;  // one driver a block: the last driver line holds
            // Either may point at the driver just deleted, so both are cleared before one is set
            // again; they also tell the value lines below which kind is being read.
            toObject = nullptr;
            toPosition = nullptr;
            if (index == KW_DRVTOOBJ) {
                drive = toObject = new WzAutoDriveToObject;
            } else {
                drive = toPosition = new WzAutoDriveToExactPosition;
            }
            break;
        case KW_STRTTIME:
            // A value line ahead of any driver line is passed over without a message, and values
            // given to a replaced driver are gone with it.
            if (drive != nullptr) {
                valueRead = (ac >= 2 && ReadTime(drive->startTime, av[1].Txt()) == KXTRUE);
            }
            break;
        case KW_GOALOBJE:
            if (toObject != nullptr) {
                valueRead = (ac >= 2 && ReadInt(toObject->goalObjKey, av[1].Txt()) == KXTRUE);
            }
            break;
        case KW_DONTSTOP:
            if (toObject != nullptr) {
                valueRead = (ac >= 2 && WzGetBool(toObject->dontStop, av[1].Txt()) == KXOK);
            }
            break;
        case KW_GOALPOSI:
            if (toPosition != nullptr) {
                KxVec3 p;
                // Read into a local first, so a short or non-finite position leaves the goal as it
                // was.
                valueRead = (WzGetVec3(p, ac - 1, av.GetArray() + 1) == KXOK && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                if (valueRead) {
                    toPosition->goalPos = p;
                }
            }
            break;
        case KW_GOALHDG_:
            if (toPosition != nullptr) {
                double h = 0.0;
                valueRead = (ac >= 2 && WzGetAngle(h, av[1].Txt()) == KXOK && std::isfinite(h));
                if (valueRead) {
                    toPosition->goalHeading = h;
                }
            }
            break;
        default:
            break;  // BGNATDRV and lines of no keyword
        }
        if (!valueRead) {
            // valueRead turns false only under a keyword case, so index is a valid row here and
            // not -1.
            KxErrOut("Driver block line %lld: the value of %s does not read; the line is ignored.\n", lineNumber, WzAutoDrive::keyWordSource[index]);
        }
    }
    if (!ended) {
        KxErrOut("Driver block: the input ends after line %lld without ENDATDRV.\n", lineNumber);
    }
    if (drive == nullptr) {
        KxErrOut("Driver block: no DRVTOOBJ or DRVEXACT line; no driver is read.\n");
    }
    // A block without ENDATDRV still yields its driver, which now belongs to the caller.
    return drive;
}
