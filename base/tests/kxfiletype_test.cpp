#include "base/kxfiletype.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileTypeTest, ExtensionFromType)
{
    struct Case {
        int type;
        const char *expect;
    } cases[] = {
        {KXFTYPE_SRF, ".srf"},
        {KXFTYPE_SRM, ".srf"},
        {KXFTYPE_INP2, ".inp"},
        {KXFTYPE_TSHL, ".tshl"},
        {KXFTYPE_OBJ, ".obj"},
        {KXFTYPE_PNG, ".png"},
        {KXFTYPE_UNKNOWN, ""},
        {KXFTYPE_OFF, ""},
        {-1, ""},
        {23, ""},
        {1000, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_STREQ(KxGetExtensionFromFileType(c.type), c.expect);
        const std::string narrow = c.expect;
        EXPECT_EQ(std::wstring(KxGetWExtensionFromFileType(c.type)), std::wstring(narrow.begin(), narrow.end()));
    }
}

TEST(FileTypeTest, IdentifyFromName)
{
    const std::string longPath = "/" + std::string(300, 'p') + "/" + std::string(260, 'm');
    struct Case {
        std::string name;
        KXFTYPE expect;
    } cases[] = {
        {"model.SRF", KXFTYPE_SRF},       {"model.srf", KXFTYPE_SRF},       {"x.tar.stl", KXFTYPE_STL},   {"dir.fld/file", KXFTYPE_UNKNOWN},
        {"name", KXFTYPE_UNKNOWN},        {"a.off", KXFTYPE_OFF},           {"a.inp", KXFTYPE_UNKNOWN},   {"a.srm", KXFTYPE_SRM},
        {"a.TShl", KXFTYPE_TSHL},         {"a.shl", KXFTYPE_SHL},           {"a.", KXFTYPE_UNKNOWN},      {"C:x", KXFTYPE_UNKNOWN},
        {"a.b\\c", KXFTYPE_UNKNOWN},      {"a.srfx", KXFTYPE_UNKNOWN},      {"a.\x82s", KXFTYPE_UNKNOWN}, {"", KXFTYPE_UNKNOWN},
        {longPath + ".Dnm", KXFTYPE_DNM}, {longPath + ".ms3", KXFTYPE_MS3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KxIdentifyFileType(c.name.c_str()), c.expect);
        const std::wstring wide(c.name.begin(), c.name.end());
        if (c.name.find('\x82') == std::string::npos) {
            EXPECT_EQ(KxIdentifyFileType(wide.c_str()), c.expect);
        }
    }
    EXPECT_EQ(KxIdentifyFileType((const char *)nullptr), KXFTYPE_UNKNOWN);
    EXPECT_EQ(KxIdentifyFileType((const wchar_t *)nullptr), KXFTYPE_UNKNOWN);
    EXPECT_EQ(KxIdentifyFileType(L"mod\u00e8le/\u3042.png"), KXFTYPE_PNG);
}

TEST(FileTypeTest, TypeFromExtension)
{
    struct Case {
        const char *ext;
        KXFTYPE expect;
    } cases[] = {
        {".PNG", KXFTYPE_PNG},    {"png", KXFTYPE_PNG},     {"..png", KXFTYPE_UNKNOWN}, {"inp", KXFTYPE_INP},
        {"off", KXFTYPE_UNKNOWN}, {"srm", KXFTYPE_UNKNOWN}, {"a.srf", KXFTYPE_UNKNOWN}, {"TSHL", KXFTYPE_TSHL},
        {"", KXFTYPE_UNKNOWN},    {".", KXFTYPE_UNKNOWN},   {"Obj", KXFTYPE_OBJ},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ext);
        EXPECT_EQ(KxGetFileTypeFromExtension(c.ext), c.expect);
        const std::string narrow = c.ext;
        const std::wstring wide(narrow.begin(), narrow.end());
        EXPECT_EQ(KxGetFileTypeFromExtension(wide.c_str()), c.expect);
    }
    EXPECT_EQ(KxGetFileTypeFromExtension((const char *)nullptr), KXFTYPE_UNKNOWN);
    EXPECT_EQ(KxGetFileTypeFromExtension((const wchar_t *)nullptr), KXFTYPE_UNKNOWN);
}

}  // namespace
