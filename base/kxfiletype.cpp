#include "base/kxfiletype.h"

#include <cstring>

#include "base/kxstring.h"
#include "base/kxstringutil.h"

namespace {

// Extensions of the values 1 to 21, in both character types (P is empty or L).
#define KX_FILE_EXTENSIONS(P)                                                                                                                             \
    P##"", P##".srf", P##".srf", P##".dnm", P##".fld", P##".stp", P##".krv", P##".msh", P##".ms3", P##".stl", P##".bmp", P##".png", P##".s2d", P##".par", \
        P##".nas", P##".inp", P##".inp", P##".hgc", P##".hbs", P##".shl", P##".tshl", P##".obj"
const char *const extensions[] = {KX_FILE_EXTENSIONS()};
const wchar_t *const wideExtensions[] = {KX_FILE_EXTENSIONS(L)};
#undef KX_FILE_EXTENSIONS
const int extensionCount = (int)(sizeof(extensions) / sizeof(extensions[0]));

struct NamedType {
    const char *text;
    KXFTYPE type;
};

// Upper-case extensions that a file name is recognised by.
const NamedType nameExtensions[] = {
    {"SRF", KXFTYPE_SRF}, {"SRM", KXFTYPE_SRM}, {"DNM", KXFTYPE_DNM},   {"FLD", KXFTYPE_FLD}, {"STP", KXFTYPE_STP}, {"KRV", KXFTYPE_KRV}, {"MSH", KXFTYPE_MSH},
    {"MS3", KXFTYPE_MS3}, {"STL", KXFTYPE_STL}, {"BMP", KXFTYPE_BMP},   {"PNG", KXFTYPE_PNG}, {"S2D", KXFTYPE_S2D}, {"PAR", KXFTYPE_PAR}, {"NAS", KXFTYPE_NAS},
    {"HGC", KXFTYPE_HGC}, {"HBS", KXFTYPE_HBS}, {"TSHL", KXFTYPE_TSHL}, {"SHL", KXFTYPE_SHL}, {"OBJ", KXFTYPE_OBJ}, {"OFF", KXFTYPE_OFF},
};

// Lower-case extensions that a bare extension is recognised by.
const NamedType bareExtensions[] = {
    {"srf", KXFTYPE_SRF}, {"dnm", KXFTYPE_DNM}, {"fld", KXFTYPE_FLD}, {"stp", KXFTYPE_STP},   {"krv", KXFTYPE_KRV}, {"msh", KXFTYPE_MSH}, {"ms3", KXFTYPE_MS3},
    {"stl", KXFTYPE_STL}, {"bmp", KXFTYPE_BMP}, {"png", KXFTYPE_PNG}, {"s2d", KXFTYPE_S2D},   {"par", KXFTYPE_PAR}, {"nas", KXFTYPE_NAS}, {"inp", KXFTYPE_INP},
    {"hgc", KXFTYPE_HGC}, {"hbs", KXFTYPE_HBS}, {"shl", KXFTYPE_SHL}, {"tshl", KXFTYPE_TSHL}, {"obj", KXFTYPE_OBJ},
};

template <size_t N>
KXFTYPE Find(const NamedType (&table)[N], const char *text)
{
    for (const NamedType &entry : table) {
        if (strcmp(entry.text, text) == 0) {
            return entry.type;
        }
    }
    return KXFTYPE_UNKNOWN;
}

}  // namespace

const char *KxGetExtensionFromFileType(int type)
{
    return 0 < type && type < extensionCount ? extensions[type] : "";
}

const wchar_t *KxGetWExtensionFromFileType(int type)
{
    return 0 < type && type < extensionCount ? wideExtensions[type] : L"";
}

// The extension is the text after the last '.' of the file part; a separator after the
// last dot, or no dot, means no extension.
KXFTYPE KxIdentifyFileType(const char *name)
{
    if (name == nullptr) {
        return KXFTYPE_UNKNOWN;
    }
    for (long i = (long)strlen(name) - 1; i >= 0; --i) {
        const char c = name[i];
        if (c == '/') {  // '\\' and ':' are characters of a Linux file name
            return KXFTYPE_UNKNOWN;
        }
        if (c == '.') {
            KxString ext(name + i + 1);
            KxCapitalize(ext.GetArray());
            return Find(nameExtensions, ext.Txt());
        }
    }
    return KXFTYPE_UNKNOWN;
}

KXFTYPE KxIdentifyFileType(const wchar_t *name)
{
    KxString utf8;
    utf8.EncodeUTF8(name);
    return KxIdentifyFileType(utf8.Txt());
}

// One leading dot is dropped; a whole file name is not split.
KXFTYPE KxGetFileTypeFromExtension(const char *ext)
{
    if (ext == nullptr) {
        return KXFTYPE_UNKNOWN;
    }
    KxString folded(ext[0] == '.' ? ext + 1 : ext);
    KxUncapitalize(folded.GetArray());
    return Find(bareExtensions, folded.Txt());
}

KXFTYPE KxGetFileTypeFromExtension(const wchar_t *ext)
{
    KxString utf8;
    utf8.EncodeUTF8(ext);
    return KxGetFileTypeFromExtension(utf8.Txt());
}
