#ifndef KX_BASE_KXFILETYPE_H
#define KX_BASE_KXFILETYPE_H

// The file types that the library knows by extension.
enum KXFTYPE {
    KXFTYPE_UNKNOWN = 0,
    KXFTYPE_SRF = 1,
    KXFTYPE_SRM = 2,  // shares ".srf" with KXFTYPE_SRF
    KXFTYPE_DNM = 3,
    KXFTYPE_FLD = 4,
    KXFTYPE_STP = 5,
    KXFTYPE_KRV = 6,
    KXFTYPE_MSH = 7,
    KXFTYPE_MS3 = 8,
    KXFTYPE_STL = 9,
    KXFTYPE_BMP = 10,
    KXFTYPE_PNG = 11,
    KXFTYPE_S2D = 12,
    KXFTYPE_PAR = 13,
    KXFTYPE_NAS = 14,
    KXFTYPE_INP = 15,
    KXFTYPE_INP2 = 16,  // shares ".inp" with KXFTYPE_INP
    KXFTYPE_HGC = 17,
    KXFTYPE_HBS = 18,
    KXFTYPE_SHL = 19,
    KXFTYPE_TSHL = 20,
    KXFTYPE_OBJ = 21,
    KXFTYPE_OFF = 22  // recognised in names only; no extension of its own
};

const char *KxGetExtensionFromFileType(int type);        // ".srf" and the like; the empty text outside 1 to 21
const wchar_t *KxGetWExtensionFromFileType(int type);    // the same as wide text
KXFTYPE KxIdentifyFileType(const char *name);            // the type of a file name by its extension
KXFTYPE KxIdentifyFileType(const wchar_t *name);         // the same for a wide name
KXFTYPE KxGetFileTypeFromExtension(const char *ext);     // the type of an extension, with or without its dot
KXFTYPE KxGetFileTypeFromExtension(const wchar_t *ext);  // the same for a wide extension

#endif
