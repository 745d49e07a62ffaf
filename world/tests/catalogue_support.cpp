#include "world/tests/catalogue_support.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/shared/wzfilename.h"

namespace {

int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return remove(path);
}

}  // namespace

CatalogueDirs::CatalogueDirs()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp") + "/kx_catalogue_XXXXXX";
    if (mkdtemp(&pattern[0]) != nullptr) {
        root = pattern;
    }
    char *cwd = getcwd(nullptr, 0);
    previousCwd = cwd != nullptr ? cwd : "/";
    free(cwd);
    mkdir(Path("prog").c_str(), 0755);
    mkdir(Path("user").c_str(), 0755);
    if (chdir(Path("prog").c_str()) != 0) {
        perror("chdir");
    }
    UseUserDir(UserDir());
}

CatalogueDirs::~CatalogueDirs()
{
    if (chdir(previousCwd.c_str()) != 0) {
        perror("chdir");
    }
    if (!root.empty()) {
        nftw(root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

void CatalogueDirs::Write(const std::string &name, const std::string &text) const
{
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        mkdir(Path(name.substr(0, slash)).c_str(), 0755);
    }
    FILE *fp = fopen(Path(name).c_str(), "wb");
    if (fp != nullptr) {
        fwrite(text.data(), 1, text.size(), fp);
        fclose(fp);
    }
}

void CatalogueDirs::Remove(const std::string &name) const
{
    remove(Path(name).c_str());
}

std::string CatalogueDirs::Path(const std::string &name) const
{
    return root + "/" + name;
}

std::wstring CatalogueDirs::UserDir(void) const
{
    const std::string user = Path("user");
    return std::wstring(user.begin(), user.end());
}

void CatalogueDirs::UseUserDir(const std::wstring &dir) const
{
    WzOverrideUserDir(dir.c_str());
}

std::string CatalogueDirs::Errors(void)
{
    return capture.Take();
}

std::string AirplaneDefinition(const std::string &identify, const std::string &category)
{
    std::string text = "REM made up for the tests\n";
    if (!identify.empty()) {
        text += "IDENTIFY " + identify + "\n";
    }
    text += "SUBSTNAM ANOTHER\n";
    if (!category.empty()) {
        text += "CATEGORY " + category + "\n";
    }
    return text;
}
