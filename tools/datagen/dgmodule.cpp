/*
 * Gathers the modules that registrars add during static initialisation, then lists one set of them
 * or runs its writers one after another on the same files. Both paths work on a sorted copy, so
 * registration order decides only between equal names.
 */
#include "tools/datagen/dgmodule.h"

#include <algorithm>

#include "base/kxprintf.h"

// The registry, made on first use so that registrars in any file may add to it while the
// program starts.
static std::vector<KxDatagenModule> &Registry(void)
{
    static std::vector<KxDatagenModule> registry;
    return registry;
}

KxDatagenRegistrar::KxDatagenRegistrar(const char *name, KxDatagenWriter write, KxDatagenSet set)
{
    Registry().push_back({name, write, set});
}

namespace {

// Every module of every set, by name.
std::vector<KxDatagenModule> SortedModules(void)
{
    std::vector<KxDatagenModule> all = Registry();
    // Sorting also puts equal names side by side, which the clash check in KxDatagenGenerate
    // relies on.
    std::stable_sort(all.begin(), all.end(), [](const KxDatagenModule &a, const KxDatagenModule &b) { return a.name < b.name; });
    return all;
}

}  // namespace

std::vector<KxDatagenModule> KxDatagenAllModules(KxDatagenSet set)
{
    std::vector<KxDatagenModule> all = SortedModules();
    all.erase(std::remove_if(all.begin(), all.end(), [set](const KxDatagenModule &m) { return m.set != set; }), all.end());
    return all;
}

KXRESULT KxDatagenGenerate(KxDatagenFiles &files, KxDatagenSet set)
{
    const std::vector<KxDatagenModule> all = SortedModules();
    KXRESULT result = KXOK;
    for (size_t k = 0; k < all.size(); ++k) {
        // Tested before the set filter, so a clash across sets fails too; the first holder of the
        // name still runs if its set matches.
        if (k > 0 && all[k].name == all[k - 1].name) {
            KxErrOut("kx_datagen: two modules are named %s\n", all[k].name.c_str());
            result = KXERR;
            continue;
        }
        if (all[k].set != set) {
            continue;
        }
        // A failure is remembered but does not stop the modules after it.
        if (all[k].write(files) != KXOK) {
            KxErrOut("kx_datagen: module %s failed\n", all[k].name.c_str());
            result = KXERR;
        }
    }
    if (files.Failed() == KXTRUE) {
        result = KXERR;
    }
    return result;
}
