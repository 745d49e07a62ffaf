#ifndef WZ_SIM_WZSIMEXTENSIONREGISTRY_H
#define WZ_SIM_WZSIMEXTENSIONREGISTRY_H

#include <functional>
#include <memory>

#include "base/kxarray.h"
#include "base/kxstring.h"

class WzSimExtensionBase;

// The mission-mode extensions a flight file can create, by ident: the flight-file reader
// asks Create for the ident of an EXTENSIO line whose extension the flight does not carry
// yet. Each world owns one and fills it in its constructor with the known extensions. Those
// live above this folder, so the program installs the function that registers them at
// start-up (InstallKnownExtensions), as tests do; a world made while none is installed knows
// no extension. Main thread only.
class WzSimExtensionRegistry {
public:
    using Generator = std::function<std::shared_ptr<WzSimExtensionBase>(void)>;  // a new extension in its default state
    using KnownExtensions = void (*)(WzSimExtensionRegistry &registry);          // registers the known extensions in their order
    class IdentAndGenerator {
    public:
        KxString ident;
        Generator generator;
    };

    static void InstallKnownExtensions(KnownExtensions registration);  // what RegisterKnownExtension runs; null: none

    void RegisterKnownExtension(void);                          // the installed registration's entries appended
    void RegisterExtension(const char *ident, Generator make);  // appended, also for an ident already there
    // A new extension from the first entry of exactly this ident (case counts); empty when
    // no entry has it.
    std::shared_ptr<WzSimExtensionBase> Create(const char *ident) const;
    const KxArray<IdentAndGenerator> &GetEntries(void) const { return entries; }  // in registration order

private:
    KxArray<IdentAndGenerator> entries;
};

#endif
