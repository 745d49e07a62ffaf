#ifndef KX_TOOLS_DATAGEN_DGMODULE_H
#define KX_TOOLS_DATAGEN_DGMODULE_H

// The writer modules of kx_datagen. A module is a function that adds its files to the set
// and returns KXOK, or KXERR after printing what went wrong; it registers itself in its own
// source file with
//
//     KX_DATAGEN_MODULE(aircraftdefinitions, WriteAircraftDefinitions)
//
// at namespace scope. The modules run in the order of their names, so the output never
// depends on the link order; a name registered twice fails the run. A module makes the
// same bytes on every run: no clock, no unordered iteration, fixed seeds only.
//
// A module belongs to one set of files: the sample data of the program directory (runtime/),
// or the data of the end-to-end scenarios (program/tests/e2e/data/, laid out as a program
// directory, each file copied into a scenario's program directory only where the scenario
// asks for it), registered with
//
//     KX_DATAGEN_E2E_MODULE(e2enotgt, WriteNoTargetField)

#include <string>
#include <vector>

#include "base/kxdefs.h"
#include "tools/datagen/dgfiles.h"

typedef KXRESULT (*KxDatagenWriter)(KxDatagenFiles &files);

enum KxDatagenSet {
    KXDG_SET_RUNTIME,  // the program's sample data
    KXDG_SET_E2E,      // the end-to-end scenarios' own data
};

struct KxDatagenModule {
    std::string name;
    KxDatagenWriter write;
    KxDatagenSet set;
};

// Registration, through KX_DATAGEN_MODULE while the program starts.
class KxDatagenRegistrar {
public:
    KxDatagenRegistrar(const char *name, KxDatagenWriter write, KxDatagenSet set);  // adds the module to the registry
};

#define KX_DATAGEN_MODULE(name, writer) static const KxDatagenRegistrar kxDatagenRegistrar_##name(#name, writer, KXDG_SET_RUNTIME);
#define KX_DATAGEN_E2E_MODULE(name, writer) static const KxDatagenRegistrar kxDatagenRegistrar_##name(#name, writer, KXDG_SET_E2E);

std::vector<KxDatagenModule> KxDatagenAllModules(KxDatagenSet set = KXDG_SET_RUNTIME);  // every registered module of the set, by name
// Runs every module of the set into files; KXERR when any failed or names clash (in any set).
KXRESULT KxDatagenGenerate(KxDatagenFiles &files, KxDatagenSet set = KXDG_SET_RUNTIME);

#endif
