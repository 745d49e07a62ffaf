// Propeller-engine lines as a definition file or a network peer sends them: one line per
// input line, cut at a zero byte as the line readers' C strings are, words split at blanks
// and tabs. Whatever arrives, an engine keeps at most 16
// blades, the short form of every line sets a second engine exactly as the long form set
// the first, and stepping the engine and settling its thrust leave it as the step left it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "fuzz/fuzz_check.h"
#include "vehicle/wzpropellerengine.h"

namespace {

// Compares bit patterns, so 0.0 and -0.0 count as different. Two NaNs count as the same whatever
// their bits, which == would deny; without that, a value that became NaN in both engines would
// trap.
bool SamePropeller(double a, double b)
{
    return memcmp(&a, &b, sizeof(a)) == 0 || (std::isnan(a) && std::isnan(b));
}

std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word, which would otherwise never be stored. A run of blanks
    // leaves word empty and so yields no empty words.
    for (char c : line + " ") {
        if (c == ' ' || c == '\t') {
            // Words past the 32nd are dropped, so the engine gets at most 32 arguments.
            if (!word.empty() && words.size() < 32) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

KXRESULT Send(WzPropellerEngine &engine, const std::string &line)
{
    const std::vector<std::string> words = Words(line);
    // These pointers borrow the text held in words, which stays unchanged until SendCommand has
    // returned. A blank line gives a count of 0.
    std::vector<const char *> av;
    for (const std::string &w : words) {
        av.push_back(w.c_str());
    }
    return engine.SendCommand((int)av.size(), av.data());
}

void CheckSameEngine(const WzPropellerEngine &a, const WzPropellerEngine &b)
{
    // Must come before the loop below, which uses a's blade count to index both engines.
    KxFuzzCheck(a.GetNumBlade() == b.GetNumBlade());
    KxFuzzCheck(SamePropeller(a.GetMaxPower(), b.GetMaxPower()) && SamePropeller(a.GetIdlePower(), b.GetIdlePower()));
    double lowA, highA, lowB, highB;
    a.GetRpmControlRange(lowA, highA);
    b.GetRpmControlRange(lowB, highB);
    KxFuzzCheck(SamePropeller(lowA, lowB) && SamePropeller(highA, highB));
    for (int i = 0; i < a.GetNumBlade(); ++i) {
        const WzPropellerEngine::Blade &x = a.GetBlade(i), &y = b.GetBlade(i);
        KxFuzzCheck(SamePropeller(x.area, y.area) && SamePropeller(x.clSlope, y.clSlope) && SamePropeller(x.clOffset, y.clOffset) &&
                    SamePropeller(x.cdCoefficient, y.cdCoefficient));
        KxFuzzCheck(SamePropeller(x.minPitch, y.minPitch) && SamePropeller(x.maxPitch, y.maxPitch) && SamePropeller(x.pitch, y.pitch) &&
                    SamePropeller(x.liftCenter, y.liftCenter));
        KxFuzzCheck(SamePropeller(x.weight, y.weight) && SamePropeller(x.gravityCenter, y.gravityCenter) && x.clockwise == y.clockwise);
    }
}

}  // namespace

// Both engines live through all lines, so each line acts on the state the earlier ones left, and
// comparing after each line traps at the first one that makes them differ. The stepping afterwards
// uses longForm alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const KXBOOL wasOn = KxPrintf::masterSwitch;
    KxPrintf::masterSwitch = KXFALSE;
    WzPropellerEngine longForm, shortForm;
    const std::string text(reinterpret_cast<const char *>(data), size);
    size_t at = 0;
    // With <= rather than <, an empty input still sends one empty line, and so does a final
    // newline: for "A\n", at becomes 2, equal to the size, and the last pass sends "".
    while (at <= text.size()) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Without a zero byte find gives npos, the largest size_t, so min keeps the whole line.
        // For the four bytes A, B, zero, C it gives 2 and leaves "AB".
        line.resize(std::min(line.size(), line.find('\0')));
        const KXRESULT longResult = Send(longForm, line);
        const KxString shortLine = WzPropellerEngine::MakeShortFormat(KxString(line.c_str()));
        const KXRESULT shortResult = Send(shortForm, shortLine.Txt());
        // A line the long form refuses must be refused in its short form with the same result.
        KxFuzzCheck(longResult == shortResult);
        KxFuzzCheck(longForm.GetNumBlade() <= WzPropellerEngine::maxNumBlade);
        CheckSameEngine(longForm, shortForm);
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }

    longForm.SetRho(1.2);
    for (int step = 0; step < 3; ++step) {
        longForm.Move(KxVec3(0.0, 0.0, 40.0), 0.8, 0.05, KXFALSE);
        longForm.ControlPitch(0.5, 0.05);
    }
    // A full copy, because the next call runs on longForm itself and its earlier values are needed
    // for the comparison.
    const WzPropellerEngine before = longForm;
    double omega;
    longForm.GetConvergentThrust(omega, 1.0, 1.1, KxVec3(0.0, 0.0, 30.0), 20, 0.05);
    KxFuzzCheck(SamePropeller(before.GetAngularVelocity(), longForm.GetAngularVelocity()) && SamePropeller(before.GetRho(), longForm.GetRho()));
    for (int i = 0; i < longForm.GetNumBlade(); ++i) {
        // The blade angle is compared only here; CheckSameEngine leaves it out.
        KxFuzzCheck(SamePropeller(before.GetBlade(i).angle, longForm.GetBlade(i).angle) && SamePropeller(before.GetBlade(i).pitch, longForm.GetBlade(i).pitch));
    }
    // The switch is shared by the whole process, which runs many inputs, so its earlier value is
    // put back.
    KxPrintf::masterSwitch = wasOn;
    return 0;
}
