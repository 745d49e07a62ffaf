#include "base/kxfilename.h"

#include <cstdio>
#include <cstring>
#include <sys/types.h>

namespace {

// On Linux only '/' separates: '\\' and ':' are ordinary characters of a file name.
bool IsDirectorySeparator(char c)
{
    return c == '/';
}

}  // namespace

// A '.' anywhere in the name, in a directory part too, leaves it unchanged. Otherwise one
// leading '*' and then one leading '.' of ext are dropped.
void KxPutExt(KxString &name, const char *ext)
{
    if (strchr(name.Txt(), '.') != nullptr) {
        return;
    }
    if (ext == nullptr) {
        ext = "";
    }
    if (*ext == '*') {
        ++ext;
    }
    if (*ext == '.') {
        ++ext;
    }
    KxString suffix(ext);  // ext may be part of name
    name.Append(".");
    name.Append(suffix.Txt());
}

void KxDeleteExtension(KxString &name)
{
    const char *text = name.Txt();
    for (long i = name.Strlen() - 1; i >= 0 && !IsDirectorySeparator(text[i]); --i) {
        if (text[i] == '.') {
            name.Set(i, '\0');
            return;
        }
    }
}

void KxReplaceExtension(KxString &name, const char *ext)
{
    if (ext == nullptr) {
        ext = "";
    }
    while (*ext == '*' || *ext == '.') {
        ++ext;
    }
    KxString suffix(ext);  // ext may be part of name
    KxDeleteExtension(name);
    if (name.Strlen() == 0) {
        return;
    }
    name.Append(".");
    name.Append(suffix.Txt());
}

// The file part begins after the last '/'. The name is copied first, so it may be the text
// of dir or file.
KXRESULT KxSeparatePathFile(KxString &dir, KxString &file, const char *name)
{
    const KxString copy(name);
    const char *text = copy.Txt();
    const long length = copy.Strlen();
    long fileTop = 0;
    for (long i = 0; i < length; ++i) {
        if (IsDirectorySeparator(text[i])) {
            fileTop = i + 1;
        }
    }
    dir.Set(fileTop, text);
    file.Set(text + fileTop);
    return KXOK;
}

KXBOOL KxFileExist(const char *name)
{
    FILE *fp = name != nullptr ? fopen(name, "rb") : nullptr;
    if (fp == nullptr) {
        return KXFALSE;
    }
    fclose(fp);
    return KXTRUE;
}

int64_t KxFileSize(const char *name)
{
    FILE *fp = name != nullptr ? fopen(name, "rb") : nullptr;
    if (fp == nullptr) {
        return 0;
    }
    int64_t size = 0;
    if (fseeko(fp, 0, SEEK_END) == 0) {
        const off_t end = ftello(fp);
        size = end > 0 ? (int64_t)end : 0;
    }
    fclose(fp);
    return size;
}
