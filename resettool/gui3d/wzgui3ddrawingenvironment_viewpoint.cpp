/*
 * Writes the camera as lines of text and reads it back. The stream and file forms of SaveViewpoint
 * print the lines that the array form builds; the public LoadViewpoint forms wrap their source in
 * a stream and end in the private one. That one asks a ViewpointReader for the fields, which has
 * to happen in the order they are written, because the reader only moves forward. The reader
 * remembers failures, so one bad line costs its own setting while the final result still reports
 * it.
 */
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/kxprintf.h"
#include "os/kxfileio.h"
#include "resettool/gui3d/wzgui3ddrawingenvironment.h"

namespace {

const long viewpointVersion = 20120831;
const double halfPi = 1.57079632679489661923;

// True for an empty string as well. A line feed counts as white space, so the empty lines between
// saved values are skipped. The cast matters because isspace is undefined for negative char
// values.
bool Blank(const char *text)
{
    for (; *text != 0; ++text) {
        if (!isspace((unsigned char)*text)) {
            return false;
        }
    }
    return true;
}

// Takes the fields of a viewpoint text from its non-empty lines, one line a field. A line
// that ends the text early, does not hold the field's numbers, or holds a number the field
// cannot take is reported with its line number; the caller then keeps that setting.
class ViewpointReader {
public:
    // Only a reference and a pointer are kept, so stream and source name must outlive the reader.
    ViewpointReader(KxTextInputStream &in, const char *source) : in(in), source(source) {}

    bool FirstLine(KxString &line)  // the first non-empty line; false when the text has none
    {
        return NextLine(line);
    }
    bool Doubles(int n, double value[], const char *field)  // n finite numbers
    {
        KxString line;
        if (!FieldLine(line, field)) {
            return false;
        }
        const char *at = line.Txt();
        for (int i = 0; i < n; ++i) {
            char *end;
            // strtod sets errno on a range error but does not clear it on success, so an old value
            // would look like a failure. The isfinite test refuses "inf" and "nan", which strtod
            // accepts.
            errno = 0;
            value[i] = strtod(at, &end);
            if (end == at || errno == ERANGE || !std::isfinite(value[i])) {
                return Malformed(line, field);
            }
            at = end;
        }
        // Anything but white space after the last number spoils the line: "1 2 3 x" fails for
        // three numbers. By then value[] has been written, so callers may use it only when the
        // answer is true.
        return Blank(at) || Malformed(line, field);
    }
    bool Positive(double &value, const char *field, double below = HUGE_VAL)  // one number in (0, below)
    {
        double v;
        if (!Doubles(1, &v, field)) {
            return false;
        }
        return Accept(v, value, field, below);
    }
    bool Accept(double v, double &value, const char *field, double below = HUGE_VAL)  // v of the line just read in (0, below)
    {
        // Both bounds are excluded. With the default limit every positive finite number passes.
        if (!(0.0 < v && v < below)) {
            KxErrOut("%s, line %ld: the %s %g is out of range\n", source, lineNumber, field, v);
            failed = true;
            return false;
        }
        value = v;
        return true;
    }
    bool Ints(int n, int value[], const char *field)  // n integers of int range
    {
        KxString line;
        if (!FieldLine(line, field)) {
            return false;
        }
        const char *at = line.Txt();
        // Room for two numbers, so n must not exceed 2. They are collected here and copied out
        // only once the whole line has proved good, so a bad line leaves value[] untouched.
        int read[2];
        for (int i = 0; i < n; ++i) {
            char *end;
            errno = 0;
            const long v = strtol(at, &end, 10);
            // Where long is wider than int, a number can fit strtol and still not an int, hence
            // the limits beside ERANGE.
            if (end == at || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
                return Malformed(line, field);
            }
            read[i] = (int)v;
            at = end;
        }
        if (!Blank(at)) {
            return Malformed(line, field);
        }
        for (int i = 0; i < n; ++i) {
            value[i] = read[i];
        }
        return true;
    }
    long LineNumber(void) const { return lineNumber; }
    bool Failed(void) const { return failed; }

private:
    bool NextLine(KxString &line)
    {
        while (in.Gets(line) != nullptr) {
            // Empty lines are counted too, so that the messages give the line's real position in
            // the text.
            ++lineNumber;
            if (!Blank(line.Txt())) {
                return true;
            }
        }
        return false;
    }
    bool FieldLine(KxString &line, const char *field)
    {
        // Once the text has ended, that is reported for the first field lacking a line; later
        // fields fail without a further message.
        if (ended || !NextLine(line)) {
            if (!ended) {
                KxErrOut("%s ends before the line of the %s (after line %ld)\n", source, field, lineNumber);
            }
            ended = true;
            failed = true;
            return false;
        }
        return true;
    }
    // Returns false every time, so a caller can report and fail in one return statement.
    bool Malformed(const KxString &line, const char *field)
    {
        KxErrOut("%s, line %ld: cannot read the %s from \"%s\"\n", source, lineNumber, field, line.Txt());
        failed = true;
        return false;
    }

    KxTextInputStream &in;
    const char *source;   // named in the messages
    long lineNumber = 0;  // lines read so far, empty ones included
    bool ended = false;   // the text ended before a field
    bool failed = false;  // some field was not taken
};

}  // namespace

KxArray<KxString> WzGui3DDrawingEnvironment::SaveViewpoint(int a, int b) const
{
    const KxVec3 &target = GetViewTarget();
    const KxAtt3 &att = GetViewAttitude();
    // The order here is the order in which LoadViewpoint asks for the fields, so a change in one
    // needs the same change in the other. "%lf" writes six decimals: 1.23456789 is restored as
    // 1.234568.
    KxString line[11];
    line[0].Printf("V%ld\n", viewpointVersion);
    line[1].Printf("%d\n", GetPerspective() == KXTRUE ? 1 : 0);
    line[2].Printf("%lf %lf %lf\n", target.x, target.y, target.z);
    line[3].Printf("%lf %lf %lf\n", att.h(), att.p(), att.b());
    line[4].Printf("%lf\n", GetViewDistance());
    line[5].Printf("%lf %lf %lf\n", 0.0, 0.0, 0.0);
    line[6].Printf("%lf %lf %lf\n", 0.0, 0.0, 0.0);
    line[7].Printf("%lf\n", GetFOVY());
    line[8].Printf("%lf\n", GetOrthogonalProjectionHeight());
    line[9].Printf("%lf\n", GetZoom());
    line[10].Printf("%d %d\n", a, b);
    KxArray<KxString> lines;
    lines.Set(11, line);
    return lines;
}

KXRESULT WzGui3DDrawingEnvironment::SaveViewpoint(int a, int b, KxTextOutputStream &out) const
{
    KXRESULT result = KXOK;
    for (const KxString &line : SaveViewpoint(a, b)) {
        // A failed write does not stop the loop, but the result keeps the error even if later
        // lines succeed.
        if (out.Printf("%s\n", line.Txt()) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

KXRESULT WzGui3DDrawingEnvironment::SaveViewpoint(int a, int b, const char fileName[]) const
{
    // Mode "w" empties an existing file on opening, so its former contents are gone even if the
    // writing then fails.
    KxFileIO::File file(fileName, "w");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    KxTextFileOutputStream out(file.Fp());
    const KXRESULT written = SaveViewpoint(a, b, out);
    // Fclose stands first so that it runs whether or not the writing succeeded; an error that
    // shows only on closing also makes the save fail.
    return (file.Fclose() == KXOK && written == KXOK) ? KXOK : KXERR;
}

KXRESULT WzGui3DDrawingEnvironment::LoadViewpoint(int &a, int &b, KxTextInputStream &in)
{
    return LoadViewpoint(a, b, in, "viewpoint text");
}

KXRESULT WzGui3DDrawingEnvironment::LoadViewpoint(int &a, int &b, const char fileName[])
{
    KxFileIO::File file(fileName, "r");
    if (file.Fp() == nullptr) {
        KxErrOut("Cannot open the viewpoint file %s\n", fileName);
        return KXERR;
    }
    KxTextFileInputStream in(file.Fp());
    return LoadViewpoint(a, b, in, fileName);
}

KXRESULT WzGui3DDrawingEnvironment::LoadViewpoint(int &a, int &b, KxConstArrayMask<KxString> lines)
{
    KxTextMemoryInputStream in(lines);
    return LoadViewpoint(a, b, in, "viewpoint text");
}

// Each field is applied as soon as its line is read; a field whose line is missing or bad
// keeps its setting, and the reading goes on with the next line.
KXRESULT WzGui3DDrawingEnvironment::LoadViewpoint(int &a, int &b, KxTextInputStream &in, const char source[])
{
    ViewpointReader reader(in, source);
    KxString first;
    bool current = false;
    if (reader.FirstLine(first) && first.Txt()[0] == 'V') {
        const long version = strtol(first.Txt() + 1, nullptr, 10);
        // This comes before the first setter, so a refused text changes nothing in the camera.
        if (version > viewpointVersion) {
            KxErrOut("%s, line %ld: viewpoint version %ld is newer than this program reads\n", source, reader.LineNumber(), version);
            return KXERR;
        }
        // Only the exact number selects the current layout; a lower one, or a V without digits,
        // which strtol reads as 0, selects the earlier one.
        current = version == viewpointVersion;
    }

    int perspective;
    if (reader.Ints(1, &perspective, "projection mode")) {
        // Only 1 means perspective; any other integer gives the orthographic projection.
        SetPerspective(perspective == 1 ? KXTRUE : KXFALSE);
    }
    double v[4];
    if (reader.Doubles(3, v, "view target")) {
        SetViewTarget(KxVec3(v[0], v[1], v[2]));
    }
    if (reader.Doubles(3, v, "view attitude")) {
        SetViewAttitude(KxAtt3(v[0], v[1], v[2]));
    }
    double value;
    if (reader.Positive(value, "view distance")) {
        SetViewDistance(value);
    }
    // These two lines are read to step past them and their numbers are dropped, yet a malformed
    // one still makes the load answer KXERR.
    reader.Doubles(3, v, "reserved point");
    reader.Doubles(3, v, "reserved attitude");
    if (reader.Positive(value, "field of view", halfPi)) {
        SetFOVY(value);
    }
    // In the earlier layout "-2 -1.5 2 1.5" gives a height of 1.5 - (-1.5) = 3. Accept then
    // applies the same range rule to the difference as Positive does to a single number.
    if (current ? reader.Positive(value, "orthographic height")
                : (reader.Doubles(4, v, "orthographic range") && reader.Accept(v[3] - v[1], value, "orthographic height"))) {
        SetOrthogonalProjectionHeight(value);
    }
    if (reader.Positive(value, "zoom")) {
        SetZoom(value);
    }
    int caller[2];
    // Both integers change together or not at all.
    if (reader.Ints(2, caller, "caller's two integers")) {
        a = caller[0];
        b = caller[1];
    }
    return reader.Failed() ? KXERR : KXOK;
}
