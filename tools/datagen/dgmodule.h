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

#include <string>
#include <vector>

#include "base/kxdefs.h"
#include "tools/datagen/dgfiles.h"

typedef KXRESULT (*KxDatagenWriter)(KxDatagenFiles &files);

struct KxDatagenModule {
    std::string name;
    KxDatagenWriter write;
};

// Registration, through KX_DATAGEN_MODULE while the program starts.
class KxDatagenRegistrar {
public:
    KxDatagenRegistrar(const char *name, KxDatagenWriter write);  // adds the module to the registry
};

#define KX_DATAGEN_MODULE(name, writer) static const KxDatagenRegistrar kxDatagenRegistrar_##name(#name, writer);

std::vector<KxDatagenModule> KxDatagenAllModules(void);  // every registered module, by name
KXRESULT KxDatagenGenerate(KxDatagenFiles &files);       // runs every module into files; KXERR when any failed or names clash

#endif
