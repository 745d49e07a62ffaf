#ifndef WZ_VEHICLE_WZSAMPLEDATASET_H
#define WZ_VEHICLE_WZSAMPLEDATASET_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

class KxTextInputStream;
class KxTextOutputStream;
class WzAirplaneProperty;

// The samples that the speed-controller training records of one airplane type, and their
// text file:
//   KARVELON-AutoLearningSampleVersion 0
//   IDENTIFY <identifier>
//   ELAPSED <seconds>
//   SPDCTRL mass:..kg thrtl:.. thrst:..N rho:.. spd:..m/s vspd:..m/s aoa:..deg flp:.. [rpm:..] [gea:..] [ab:0|1]
// one SPDCTRL line per sample. The file's lines go through keyword tables; a value that is
// not a finite number (or an ELAPSED beyond an int) skips its whole line with a message
// naming the file and the line. Main thread only.
namespace WzMachineLearning {

// One operating point of an airplane in steady flight.
class SpeedControllerSample {
public:
    void Capture(const WzAirplaneProperty &prop);  // every field from the airplane's present state
    // One SPDCTRL line's words: each "name:value" word sets its field (the unit after the
    // number ignored), other words are skipped, a field without its word reads 0; an rpm:,
    // gea: or ab: word sets its flag. KXERR, with the sample and the flags unchanged, when a
    // value is not a finite number.
    KXRESULT Decode(KXBOOL &hasGear, KXBOOL &hasAfterburner, KXBOOL &hasRpm, int numWord, const KxString word[]);

    double mass = 0.0;      // kg
    double aoa = 0.0;       // angle of attack, rad
    double vSpeed = 0.0;    // vertical speed, m/s
    double rho = 0.0;       // air density at the airplane's height, kg/m³
    double flap = 0.0;      // 0 to 1
    double rpm = 0.0;       // propeller engine 0's shaft speed, rpm
    double gear = 0.0;      // 0 up to 1 down
    double speed = 0.0;     // m/s
    double throttle = 0.0;  // 0 to 1
    double thrust = 0.0;    // N
    KXBOOL afterburner = KXFALSE;
};

// The samples of one airplane type with the training time that produced them.
class SampleDataSet {
public:
    static SampleDataSet *Create(void);      // a new empty set
    static void Delete(SampleDataSet *set);  // frees a set made by Create; null does nothing

    SampleDataSet();        // an empty set
    void Initialize(void);  // empty identifier, flags KXFALSE, elapsed 0, no samples
    void CleanUp(void);     // the samples only go

    // KXERR when a write failed (a full disk); what was written is then incomplete.
    KXRESULT Save(KxTextOutputStream &out) const;
    // Initialize, then every line of the stream; messages name sourceName (null: "the sample
    // lines") and the line. KXOK; a skipped line does not fail the rest.
    KXRESULT Load(KxTextInputStream &in, const char *sourceName = nullptr);
    // The same on a file by name. SaveFile replaces the file only once the whole set is
    // written, so a failed write keeps the old file; KXERR when the file cannot be opened,
    // written or (LoadFile) read to its end.
    KXRESULT SaveFile(const wchar_t *fn) const;
    KXRESULT LoadFile(const wchar_t *fn);

    KxString identifier;                     // the airplane type's IDENTIFY
    KXBOOL hasAfterburner = KXFALSE;         // the samples carry a meaningful afterburner state (ab:)
    KXBOOL hasGear = KXFALSE;                // ... gear position (gea:)
    KXBOOL hasRpm = KXFALSE;                 // ... propeller speed (rpm:)
    int elapsed = 0;                         // wall-clock seconds of training, summed over runs
    KxArray<SpeedControllerSample> samples;  // in recording order
};

}  // namespace WzMachineLearning

#endif
