// Writing a flight file: the version line and the flight's lines (WzFlightFile::Save) into
// a file that replaces the old one only once it is whole.

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "app/wzstdio.h"
#include "base/kxtextoutputstream.h"
#include "os/kxfileio.h"
#include "sim/wzflightfile.h"
#include "sim/wzflightfilerecord.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

KXRESULT WzWorld::Save(const wchar_t *fn, int airPosPrec, int airAttPrec, int gndPosPrec, int gndAttPrec, int wpnPosPrec, int wpnAttPrec, const double &t)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr) {
        return KXERR;
    }
    KxString name;
    KxUnicodeToSystemEncoding(name, fn);
    // Written beside the old file and put in its place only once whole: a full disk or a
    // failed close leaves the old flight file as it was.
    KxFileIO::ReplacingFile file;
    FILE *fp = file.Open(fn);
    if (fp == nullptr) {
        wzStderr.Printf("Cannot write the flight file %s (%s)\n", name.Txt(), strerror(errno));
        return KXERR;
    }
    KxTextFileOutputStream out(fp);
    const KXRESULT version = out.Printf("KRVVERSI %d\n", WZFLIGHTFILE_VERSION);
    const KXRESULT flight = sim->GetFlightFile().Save(out, airPosPrec, airAttPrec, gndPosPrec, gndAttPrec, wpnPosPrec, wpnAttPrec, t);
    if (version != KXOK || flight != KXOK || out.WriteFailed() == KXTRUE) {
        const int err = errno;
        file.Discard();
        wzStderr.Printf("Cannot write the flight file %s (%s)\n", name.Txt(), strerror(err));
        return KXERR;
    }
    if (file.Commit() != KXOK) {
        wzStderr.Printf("Cannot write the flight file %s (%s)\n", name.Txt(), strerror(errno));
        return KXERR;
    }
    return KXOK;
}

KXRESULT WzWorld::Save(const wchar_t *fn, const WzSavePrecision &prec, const double &t)
{
    return Save(fn, prec.airPos, prec.airAtt, prec.gndPos, prec.gndAtt, prec.wpnPos, prec.wpnAtt, t);
}
