#include "os/kxpathrule.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "base/kxarray.h"

// The lexical form of an absolute path: "." and empty parts dropped, ".." taking off the
// part before it (never above the root). No trailing "/" except for the root itself.
KxString KxNormalizePath(const char *path)
{
    KxArray<KxString> parts;
    const char *p = path;
    while (*p != 0) {
        while ('/' == *p) {
            ++p;
        }
        const char *e = p;
        while (*e != 0 && *e != '/') {
            ++e;
        }
        KxString part;
        part.Set((long)(e - p), p);
        if (0 == strcmp(part, "..")) {
            if (parts.GetN() > 0) {
                parts.Delete(parts.GetN() - 1);
            }
        } else if (part.Strlen() > 0 && 0 != strcmp(part, ".")) {
            parts.AppendItem(part);
        }
        p = e;
    }
    KxString out;
    for (const KxString &part : parts) {
        out.Append("/");
        out.Append(part);
    }
    if (out.Strlen() == 0) {
        out.Set("/");
    }
    return out;
}

// An absolute, lexically normal form of a path given relative to the current directory.
KxString KxAbsolutePath(const char *path)
{
    if ('/' == path[0]) {
        return KxNormalizePath(path);
    }
    KxString full;
    char *cwd = getcwd(nullptr, 0);
    full.Set(cwd != nullptr ? cwd : "/");
    free(cwd);
    full.Append("/");
    full.Append(path);
    return KxNormalizePath(full);
}

// A directory's real path when it exists (symbolic links resolved, as the current directory
// is), else its absolute lexical form.
KxString KxRealDir(const char *dir)
{
    char *real = realpath(dir, nullptr);
    KxString out = (real != nullptr) ? KxString(real) : KxAbsolutePath(dir);
    free(real);
    return out;
}

bool KxInsideDir(const KxString &path, const KxString &dir)
{
    const long n = dir.Strlen();
    if (0 == strcmp(dir, "/")) {
        return true;
    }
    return 0 == strncmp(path, dir, (size_t)n) && (path[n] == 0 || path[n] == '/');
}
