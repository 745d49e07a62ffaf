/*
 * Keeps one process-wide registration function, which each registry runs on itself to append its
 * entries; Create then searches those entries from the front.
 */
#include "sim/wzsimextensionregistry.h"

#include <cstring>

#include "sim/wzsimextensionbase.h"

namespace {
// Constant-initialized, so it is already null when another static object's constructor reads it.
WzSimExtensionRegistry::KnownExtensions knownExtensions = nullptr;  // installed by the program at start-up
}

void WzSimExtensionRegistry::InstallKnownExtensions(KnownExtensions registration)
{
    knownExtensions = registration;
}

void WzSimExtensionRegistry::RegisterKnownExtension(void)
{
    if (knownExtensions != nullptr) {
        knownExtensions(*this);
    }
}

void WzSimExtensionRegistry::RegisterExtension(const char *ident, Generator make)
{
    IdentAndGenerator &entry = entries.New();
    entry.ident.Set(ident);
    entry.generator = std::move(make);
}

std::shared_ptr<WzSimExtensionBase> WzSimExtensionRegistry::Create(const char *ident) const
{
    for (const IdentAndGenerator &entry : entries) {
        if (std::strcmp(entry.ident.Txt(), ident) == 0) {
            // An entry registered with an empty generator throws std::bad_function_call here, not
            // when it is registered.
            return entry.generator();
        }
    }
    return nullptr;
}
