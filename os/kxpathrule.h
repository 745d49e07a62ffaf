#ifndef KX_OS_KXPATHRULE_H
#define KX_OS_KXPATHRULE_H

#include "base/kxstring.h"

// How a data file's references to other files resolve: a name relative to the referring
// file's folder, ".." allowed while the result stays inside the data directory the file came
// from. Paths here are system-encoded ("/"-separated) texts. No state; any thread.

KxString KxNormalizePath(const char *path);                   // lexical form of an absolute path: ".", "" dropped, ".." takes off a part
KxString KxAbsolutePath(const char *path);                    // absolute lexical form, relative names taken from the working directory
KxString KxRealDir(const char *dir);                          // real path of a directory when it exists, else its absolute lexical form
bool KxInsideDir(const KxString &path, const KxString &dir);  // path is dir or lies below it (both absolute and normal)

#endif
