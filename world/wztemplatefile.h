#ifndef WZ_WORLD_WZTEMPLATEFILE_H
#define WZ_WORLD_WZTEMPLATEFILE_H

#include <memory>

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "render/wzvisual.h"

// How the catalogue's entries turn the file names of their list lines into paths, and the
// collision-shell reader that airplane and ground entries share. Main thread only.

// The full path of a file that an entry names: root joined with name by one "/"
// (KxGenericString::MakeFullPathName); an empty root is the working directory ".", never the
// file system's root. An empty name gives the empty path, and so does a name
// that leaves its root (".." past it): the loaders then load nothing. Returns path's text.
const wchar_t *WzMakeTemplateFilePath(KxWString &path, const wchar_t *root, const wchar_t *name);

// KXTRUE when name, taken relative to root, stays inside root (root itself included).
KXBOOL WzTemplateFileStaysInside(const wchar_t *root, const wchar_t *name);
// The same for several names of one root: the root's real path (WzTemplateRealRoot, "" or
// null the working directory) is looked up once instead of once per name.
KxString WzTemplateRealRoot(const wchar_t *root);
KXBOOL WzTemplateFileStaysInside(const KxString &realRoot, const wchar_t *name);

// Reads a collision shell: the path, or when that does not open the stored name relative to
// the working directory (when it stays inside it). Whatever was read is cleaned of degenerate
// polygons and given normals from its vertex order (trusted when every polygon has one).
// KXERR when neither opens or the mesh text is bad; the caller then drops the shell.
KXRESULT WzLoadCollisionShell(WzVisualSrf &shl, const wchar_t *path, const wchar_t *storedName);
// The same, as the one mesh a type hands to all its objects: placed at the identity and
// encached, so that objects only read it; null (after the message) when it does not load.
std::shared_ptr<WzVisualSrf> WzLoadSharedCollisionShell(const wchar_t *path, const wchar_t *storedName);

#endif
