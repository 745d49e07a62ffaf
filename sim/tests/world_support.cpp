/*
 * Builds the TEST_BASE scenery as text files in the fixture's directories, has the world load the
 * list that names them and then prepares a flight, so that a constructed fixture is ready for
 * AddField.
 */
#include "sim/tests/world_support.h"

#include "base/tests/kxrecordingoutput.h"

namespace {

// The fourth number of POS is the heading, with 65536 to the full turn, so 16384 gives TANK_A and
// PROP_B their 90 degrees.
const char *const baseFieldItems = "GOB\nPOS 100 0 200 16384 0 0\nNAM TEST_TANK\nIFF 1\nID 11\nTAG \"TANK_A\"\nFLG 16\nPMT\nEND\n"
                                   "GOB\nPOS -50 0 0 0 0 0\nNAM FUEL_TRUCK\nIFF 0\nID 12\nTAG \"TRUCK_A\"\nMPN ROAD\nMPS\nEND\n"
                                   "GOB\nPOS 0 0 300 0 0 0\nNAM NO_SUCH_GROUND\nIFF 0\nID 13\nEND\n"
                                   "GOB\nPOS 300 0 -300 0 0 0\nNAM TEST_BEACON\nIFF 2\nID 14\nTAG \"BEACON_C\"\nEND\n"
                                   "PST\nTAG \"ROAD\"\nPNT 0 0 0\nPNT 100 0 0\nPNT 100 0 100\nEND\n"
                                   "AOB\nPOS 0 0 -800 0 0 0\nNAM TEST_JET\nIFF 0\nID 21\nTAG \"JET_A\"\nFLG 4\nFUEL 50%\n"
                                   "CMD CTLLDGEA TRUE\nLOWFUEL 0.2\nEND\n"
                                   "AOB\nPOS 200 1000 0 16384 0 0\nNAM TEST_PROP\nIFF 2\nID 22\nTAG \"PROP_B\"\nSPEED 100kt\n"
                                   "CMD CTLLDGEA FALSE\nEND\n"
                                   "AOB\nPOS 0 0 900 0 0 0\nNAM NO_SUCH_AIRPLANE\nIFF 0\nID 23\nEND\n";

}  // namespace

WorldFixture::WorldFixture()
{
    Dirs().Write("prog/scenery/base.fld", FlatFieldText(baseFieldItems));
    Dirs().Write("prog/scenery/base.stp", "N BASE_RWY\nP 0 0 -900 m\nEND\n");
    Dirs().Write("prog/scenery/sceworld.lst", "TEST_BASE scenery/base.fld scenery/base.stp\n");
    KxRecordingOutput quiet;  // the catalogue's progress lines and the thread pool's readiness lines
    World().LoadFieldTemplateList(L".", L"scenery", L"sceworld", L".lst");
    World().PrepareSimulation();
    // Reads away the messages gathered while loading, so that a test calling Errors() later sees
    // just its own.
    Dirs().Errors();
}

WorldFixture::~WorldFixture() = default;
