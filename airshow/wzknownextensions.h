#ifndef WZ_AIRSHOW_WZKNOWNEXTENSIONS_H
#define WZ_AIRSHOW_WZKNOWNEXTENSIONS_H

class WzSimExtensionRegistry;

// Registers the mission-mode extensions that flight files may create, in their order. The
// program installs it at start-up (WzSimExtensionRegistry::InstallKnownExtensions), so every
// world made after that knows them; tests install it the same way.
void WzRegisterKnownExtensions(WzSimExtensionRegistry &registry);

#endif
