#include "vehicle/wzdefinitionfile.h"

#include <cmath>
#include <sys/stat.h>

#include "base/kxtextinputstream.h"
#include "os/kxfileio.h"
#include "scenery/wzunit.h"

// A directory opens for reading on Linux and reads as an empty file, and opening a named
// pipe waits for a writer, so only a regular file is opened.
KXRESULT WzReadDefinitionFile(const wchar_t *path, const std::function<KXRESULT(KxTextInputStream &, const char *)> &read)
{
    KxString sysPath;
    KxUnicodeToSystemEncoding(sysPath, path);
    struct stat status;
    if (stat(sysPath.Txt(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return KXERR;
    }
    FILE *fp = KxFileIO::Fopen(sysPath.Txt(), "r");
    if (fp == nullptr) {
        return KXERR;
    }
    KxString name;
    name.EncodeUTF8(path);
    KXRESULT res;
    {
        KxTextFileInputStream in(fp);  // gone before the file closes: it gives back what it read ahead
        res = read(in, name.Txt());
    }
    fclose(fp);
    return res;
}

KXRESULT WzReadFiniteValue(double &value, const char *word, KXRESULT (*reader)(double &, const char *))
{
    double v = 0.0;
    if (word == nullptr || reader(v, word) != KXOK || !std::isfinite(v)) {
        return KXERR;
    }
    value = v;
    return KXOK;
}

KXRESULT WzReadFinitePoint(KxVec3 &value, int ac, const KxString av[])
{
    KxVec3 v;
    if (WzGetVec3(v, ac, av) != KXOK || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        return KXERR;
    }
    value = v;
    return KXOK;
}

KXRESULT WzReadFiniteAttitude(KxAtt3 &value, int ac, const KxString av[])
{
    KxAtt3 a;
    if (WzGetAtt3(a, ac, av) != KXOK || !std::isfinite(a.h()) || !std::isfinite(a.p()) || !std::isfinite(a.b())) {
        return KXERR;
    }
    value = a;
    return KXOK;
}
