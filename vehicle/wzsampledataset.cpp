#include "vehicle/wzsampledataset.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/wzatmosphere.h"
#include "app/wzkeywordtable.h"
#include "app/wzstdio.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "os/kxfileio.h"
#include "vehicle/wzairplaneproperty.h"

namespace WzMachineLearning {

namespace {

// A value word's number: the text after its name's colon as strtod reads it (a unit after
// the number is ignored, no number reads 0); KXERR when it is not finite.
KXRESULT ReadFinite(double &value, int numWord, const char *const word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    const double v = strtod(word[0], nullptr);
    if (!std::isfinite(v)) {
        return KXERR;
    }
    value = v;
    return KXOK;
}

const double radiansPerDegree = M_PI / 180.0;
const double degreesPerRadian = 180.0 / M_PI;

// An angle given in degrees, kept in radians; KXERR also for one so near the largest number
// that it would be written back as an infinite number of degrees.
KXRESULT ReadDegrees(double &value, int numWord, const char *const word[])
{
    double degrees = 0.0;
    if (ReadFinite(degrees, numWord, word) != KXOK || !std::isfinite(degrees * radiansPerDegree * degreesPerRadian)) {
        return KXERR;
    }
    value = degrees * radiansPerDegree;
    return KXOK;
}

// An integer flag: any value but 0 is on.
KXRESULT ReadIntegerFlag(KXBOOL &value, int numWord, const char *const word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    value = strtol(word[0], nullptr, 10) != 0 ? KXTRUE : KXFALSE;
    return KXOK;
}

// The value words of a SPDCTRL line. The three words that also tell what the samples carry
// have behaviours: their flag is set once their value has been read.
enum SampleWord { WORD_RPM = 1, WORD_GEAR, WORD_AFTERBURNER };

const WzKeywordRow<SpeedControllerSample> sampleWords[] = {
    {"mass:", &SpeedControllerSample::mass, ReadFinite},
    {"thrtl:", &SpeedControllerSample::throttle, ReadFinite},
    {"thrst:", &SpeedControllerSample::thrust, ReadFinite},
    {"rho:", &SpeedControllerSample::rho, ReadFinite},
    {"spd:", &SpeedControllerSample::speed, ReadFinite},
    {"vspd:", &SpeedControllerSample::vSpeed, ReadFinite},
    {"aoa:", &SpeedControllerSample::aoa, ReadDegrees},
    {"flp:", &SpeedControllerSample::flap, ReadFinite},
    {"rpm:", WORD_RPM},
    {"gea:", WORD_GEAR},
    {"ab:", WORD_AFTERBURNER},
};

// The whole seconds of an ELAPSED line (no number reads 0); KXERR beyond an int, so that
// the line is skipped rather than read as a wrapped value.
KXRESULT ReadSeconds(int &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    errno = 0;
    const long v = strtol(word[0].Txt(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        return KXERR;
    }
    value = (int)v;
    return KXOK;
}

// True when the identifier is written bare and reads back as itself: not empty, and no
// character that splits a word (blank, tab, comma), quotes it or ends a line.
bool IsPlainIdentifier(const char *identifier)
{
    if (*identifier == 0) {
        return false;
    }
    for (const char *c = identifier; *c != 0; ++c) {
        if ((unsigned char)*c < 0x20 || *c == 0x7f || *c == ' ' || *c == ',' || *c == '"') {
            return false;
        }
    }
    return true;
}

enum SampleLine { LINE_VERSION = 1, LINE_IDENTIFIER, LINE_SAMPLE };

const WzKeywordRow<SampleDataSet, KxString> sampleLines[] = {
    {"KARVELON-AutoLearningSampleVersion", LINE_VERSION},
    {"IDENTIFY", LINE_IDENTIFIER},
    {"ELAPSED", &SampleDataSet::elapsed, ReadSeconds},
    {"SPDCTRL", LINE_SAMPLE},
};

const char *const sampleFileVersion = "KARVELON-AutoLearningSampleVersion 0\n";

}  // namespace

void SpeedControllerSample::Capture(const WzAirplaneProperty &prop)
{
    mass = prop.GetTotalWeight();
    aoa = prop.GetAOA();
    vSpeed = prop.GetClimbRatio();
    rho = WzGetAirDensity(prop.GetPosition().y);
    flap = prop.GetFlap();
    rpm = prop.GetRealPropRPM(0);
    gear = prop.GetLandingGear();
    speed = prop.GetVelocity();
    throttle = prop.GetThrottle();
    thrust = prop.GetCurrentThrust();
    afterburner = prop.GetAfterBurner();
}

KXRESULT SpeedControllerSample::Decode(KXBOOL &hasGear, KXBOOL &hasAfterburner, KXBOOL &hasRpm, int numWord, const KxString word[])
{
    SpeedControllerSample decoded;
    KXBOOL gearSeen = KXFALSE, afterburnerSeen = KXFALSE, rpmSeen = KXFALSE;
    KxString name;
    for (int i = 0; i < numWord; ++i) {
        const char *text = word[i].Txt();
        const char *colon = strchr(text, ':');
        if (colon == nullptr) {
            continue;
        }
        name.Set((long)(colon - text) + 1, text);
        const WzKeywordRow<SpeedControllerSample> *row = WzFindKeyword(sampleWords, name.Txt());
        if (row == nullptr) {
            continue;
        }
        const char *const value[] = {colon + 1};
        KXRESULT read = KXOK;
        switch (row->GetBehaviour()) {
        case WORD_RPM:
            read = ReadFinite(decoded.rpm, 1, value);
            rpmSeen = KXTRUE;
            break;
        case WORD_GEAR:
            read = ReadFinite(decoded.gear, 1, value);
            gearSeen = KXTRUE;
            break;
        case WORD_AFTERBURNER:
            read = ReadIntegerFlag(decoded.afterburner, 1, value);
            afterburnerSeen = KXTRUE;
            break;
        default:
            read = row->Read(decoded, 1, value);
            break;
        }
        if (read != KXOK) {
            return KXERR;
        }
    }
    *this = decoded;
    hasGear = gearSeen == KXTRUE ? KXTRUE : hasGear;
    hasAfterburner = afterburnerSeen == KXTRUE ? KXTRUE : hasAfterburner;
    hasRpm = rpmSeen == KXTRUE ? KXTRUE : hasRpm;
    return KXOK;
}

SampleDataSet *SampleDataSet::Create(void)
{
    return new SampleDataSet;
}

void SampleDataSet::Delete(SampleDataSet *set)
{
    delete set;
}

SampleDataSet::SampleDataSet()
{
    Initialize();
}

void SampleDataSet::Initialize(void)
{
    identifier.Set("");
    hasAfterburner = hasGear = hasRpm = KXFALSE;
    elapsed = 0;
    samples.CleanUp();
}

void SampleDataSet::CleanUp(void)
{
    samples.CleanUp();
}

KXRESULT SampleDataSet::Save(KxTextOutputStream &out) const
{
    KXBOOL failed = KXFALSE;
    auto check = [&failed](KXRESULT res) { failed = res != KXOK ? KXTRUE : failed; };
    if (identifier.Strlen() > 0 && !IsPlainIdentifier(identifier.Txt())) {
        wzStderr.Printf("Cannot save the samples of %s: an identifier with a blank, a comma, a double quote or a control character would not read back\n",
                        identifier.Txt());
        return KXERR;
    }
    check(out.Puts(sampleFileVersion));
    check(out.Printf("IDENTIFY %s\n", identifier.Txt()));
    check(out.Printf("ELAPSED %d\n", elapsed));
    for (const SpeedControllerSample &s : samples) {
        check(out.Printf("SPDCTRL mass:%lfkg thrtl:%.3lf thrst:%lfN rho:%.4lf spd:%lfm/s vspd:%lfm/s aoa:%.4lfdeg flp:%.3lf", s.mass, s.throttle, s.thrust,
                         s.rho, s.speed, s.vSpeed, s.aoa * degreesPerRadian, s.flap));
        if (hasRpm == KXTRUE) {
            check(out.Printf(" rpm:%lf", s.rpm));
        }
        if (hasGear == KXTRUE) {
            check(out.Printf(" gea:%.2lf", s.gear));
        }
        if (hasAfterburner == KXTRUE) {
            check(out.Printf(" ab:%d", s.afterburner == KXTRUE ? 1 : 0));
        }
        check(out.Puts("\n"));
    }
    return failed == KXTRUE ? KXERR : KXOK;
}

KXRESULT SampleDataSet::Load(KxTextInputStream &in, const char *sourceName)
{
    Initialize();
    const char *source = sourceName != nullptr ? sourceName : "the sample lines";
    KxString line;
    KxArray<KxString> words;
    for (long long lineNumber = 1; in.Gets(line) != nullptr; ++lineNumber) {
        words.CleanUp();
        line.Arguments(words, " \t", ",");
        if (words.GetN() < 2) {
            continue;  // an empty line, or a keyword without its value
        }
        const WzKeywordRow<SampleDataSet, KxString> *row = WzFindKeyword(sampleLines, words[0].Txt());
        if (row == nullptr) {
            continue;
        }
        KXRESULT read = KXOK;
        SpeedControllerSample sample;
        switch (row->GetBehaviour()) {
        case LINE_VERSION:
            break;  // any version reads the same way
        case LINE_IDENTIFIER:
            if (!IsPlainIdentifier(words[1].Txt())) {
                wzStderr.Printf("%s line %lld: the identifier %s holds a blank, a comma, a double quote or a control character; the line is skipped.\n", source,
                                lineNumber, words[1].Txt());
                continue;
            }
            identifier = words[1];
            break;
        case LINE_SAMPLE:
            read = sample.Decode(hasGear, hasAfterburner, hasRpm, (int)words.GetN(), words.GetArray());
            if (read == KXOK) {
                samples.AppendItem(sample);  // a sample that cannot be kept is reported by the array
            }
            break;
        default:
            read = row->Read(*this, (int)words.GetN() - 1, words.GetArray() + 1);
            break;
        }
        if (read != KXOK) {
            wzStderr.Printf("%s line %lld: a value of %s is not a finite number; the line is skipped.\n", source, lineNumber, words[0].Txt());
        }
    }
    return KXOK;
}

KXRESULT SampleDataSet::SaveFile(const wchar_t *fn) const
{
    KxFileIO::ReplacingFile file;
    FILE *fp = file.Open(fn);
    if (fp == nullptr) {
        return KXERR;
    }
    KxTextFileOutputStream out(fp);
    if (Save(out) != KXOK) {
        return KXERR;  // the file goes as it was
    }
    return file.Commit();
}

KXRESULT SampleDataSet::LoadFile(const wchar_t *fn)
{
    KxFileIO::File file(fn, "r");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    KxString name;
    name.EncodeUTF8(fn);
    KxTextFileInputStream in(file.Fp());
    Load(in, name.Txt());
    return in.ReadFailed() == KXTRUE ? KXERR : KXOK;
}

}  // namespace WzMachineLearning
