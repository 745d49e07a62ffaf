#include "base/kxfilename.h"
#include "base/tests/kxstringtext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string longDir = "/" + std::string(300, 'd') + ".v2/";
const std::string longName = std::string(280, 'n');

TEST(FileNameTest, PutExt)
{
    struct Case {
        std::string name;
        const char *ext;
        std::string expect;
    } cases[] = {
        {"data/model", "*.srf", "data/model.srf"},
        {"data/model", ".srf", "data/model.srf"},
        {"data/model", "srf", "data/model.srf"},
        {"ver1.2/model", "srf", "ver1.2/model"},
        {"model.dnm", "srf", "model.dnm"},
        {"model", "*", "model."},
        {"", "srf", ".srf"},
        {"model", "**.x", "model.*.x"},  // one '*' and then one '.' only
        {longName, "srf", longName + ".srf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + " + " + c.ext);
        KxString name(c.name.c_str());
        KxPutExt(name, c.ext);
        EXPECT_EQ(Str(name), c.expect);
    }
}

TEST(FileNameTest, DeleteExtension)
{
    struct Case {
        std::string name;
        std::string expect;
    } cases[] = {
        {"a/b.c.d", "a/b.c"}, {"a.b/c", "a.b/c"}, {".hidden", ""},  {"", ""},
        {"a.b\\c", "a"},      {"C:x.y", "C:x"},   {"dir/", "dir/"}, {longDir + longName + ".srf", longDir + longName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxString name(c.name.c_str());
        KxDeleteExtension(name);
        EXPECT_EQ(Str(name), c.expect);
    }
}

TEST(FileNameTest, ReplaceExtension)
{
    struct Case {
        std::string name;
        const char *ext;
        std::string expect;
    } cases[] = {
        {"a/b.dnm", "*.srf", "a/b.srf"},
        {"a/b", "*.srf", "a/b.srf"},
        {"a.d/b", "*.srf", "a.d/b.srf"},
        {".x", "*.srf", ""},
        {"dir/", "*.srf", "dir/.srf"},
        {"a.b", "..**png", "a.png"},
        {"a.b\\c", "srf", "a.srf"},
        {"d/x.y:z", "srf", "d/x.srf"},
        {longDir + longName + ".dnm", "srf", longDir + longName + ".srf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + " + " + c.ext);
        KxString name(c.name.c_str());
        KxReplaceExtension(name, c.ext);
        EXPECT_EQ(Str(name), c.expect);
    }
    KxString own("x.abc");
    KxReplaceExtension(own, own.Txt() + 2);  // the extension is part of the name itself
    EXPECT_EQ(Str(own), "x.abc");
}

TEST(FileNameTest, SeparatePathFile)
{
    struct Case {
        std::string name;
        std::string dir;
        std::string file;
    } cases[] = {
        {"/a/b/c.srf", "/a/b/", "c.srf"},
        {"c.srf", "", "c.srf"},
        {"C:c.srf", "", "C:c.srf"},  // on Linux only '/' separates
        {"/a/b/", "/a/b/", ""},
        {"a\\b\\c", "", "a\\b\\c"},
        {"C:\\x\\y.z", "", "C:\\x\\y.z"},
        {"/d/a:b\\c.srf", "/d/", "a:b\\c.srf"},
        {"", "", ""},
        {longDir + longName, longDir, longName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxString dir("old"), file("old");
        EXPECT_EQ(KxSeparatePathFile(dir, file, c.name.c_str()), KXOK);
        EXPECT_EQ(Str(dir), c.dir);
        EXPECT_EQ(Str(file), c.file);

        KxString shared(c.name.c_str());  // the name may be the text of either output
        KxString other;
        KxSeparatePathFile(shared, other, shared.Txt());
        EXPECT_EQ(Str(shared), c.dir);
        EXPECT_EQ(Str(other), c.file);
        KxString path(c.name.c_str());
        KxSeparatePathFile(other, path, path.Txt());
        EXPECT_EQ(Str(other), c.dir);
        EXPECT_EQ(Str(path), c.file);
    }
}

TEST(FileNameTest, ExistAndSize)
{
    char dir[] = "/tmp/kxfilenameXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string full = std::string(dir) + "/" + std::string(200, 'f') + "." + std::string(40, 'e');  // a path longer than 255 bytes
    FILE *fp = fopen(full.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    fwrite("0123456789", 1, 10, fp);
    fclose(fp);
    const std::string empty = std::string(dir) + "/empty";
    fclose(fopen(empty.c_str(), "wb"));

    struct Case {
        std::string name;
        KXBOOL exists;
        int64_t size;
    } cases[] = {
        {full, KXTRUE, 10},
        {empty, KXTRUE, 0},
        {std::string(dir) + "/missing", KXFALSE, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KxFileExist(c.name.c_str()), c.exists);
        EXPECT_EQ(KxFileSize(c.name.c_str()), c.size);
    }
    EXPECT_EQ(KxFileExist(nullptr), KXFALSE);
    EXPECT_EQ(KxFileSize(nullptr), 0);
    unlink(full.c_str());
    unlink(empty.c_str());
    rmdir(dir);
}

}  // namespace
