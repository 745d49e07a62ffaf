/*
 * Gives a test a temporary directory tree with a "prog" folder as working directory and a "user"
 * folder set as the user directory. The constructor builds it and the destructor goes back to the
 * old directory and deletes it; an exit handler does the deleting when the destructor never runs.
 * Write() and Remove() take names relative to the root.
 */
#include "world/tests/catalogue_support.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/shared/wzfilename.h"
#include "os/tests/ostest_support.h"

namespace {

// The living fixture's directory, removed at exit as well by the process that made it: a death
// test's child ends with exit() and never runs the fixture's destructor (a forked child that
// did not make it leaves it to its parent).
char livingRoot[PATH_MAX];
pid_t livingRootMaker = 0;

void RemoveLivingRoot(void)
{
    if (livingRoot[0] != 0 && livingRootMaker == getpid()) {
        KxTestRemoveTree(livingRoot);
    }
}

}  // namespace

CatalogueDirs::CatalogueDirs()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp") + "/kx_catalogue_XXXXXX";
    // mkdtemp() replaces the X's in place, so it needs the string's own writable buffer.
    if (mkdtemp(&pattern[0]) != nullptr) {
        root = pattern;
        static bool removalAtExit = false;
        // The handler is registered once per process, however many fixtures are made; it looks up
        // the current path when it runs.
        if (!removalAtExit) {
            removalAtExit = (atexit(RemoveLivingRoot) == 0);
        }
        snprintf(livingRoot, sizeof(livingRoot), "%s", root.c_str());
        livingRootMaker = getpid();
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
    // Leave the tree before deleting it, or the process would be left in a removed directory.
    if (chdir(previousCwd.c_str()) != 0) {
        perror("chdir");
    }
    if (!root.empty()) {
        KxTestRemoveTree(root);
        // Tells the exit handler that nothing is left to delete.
        livingRoot[0] = 0;
    }
}

void CatalogueDirs::Write(const std::string &name, const std::string &text) const
{
    // Makes each parent in turn: "a/b/c.dat" creates "a", then "a/b". For one that exists mkdir()
    // just fails, which does no harm.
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
    // An empty argument leaves its line out, so tests can build definitions that lack it.
    if (!identify.empty()) {
        text += "IDENTIFY " + identify + "\n";
    }
    text += "SUBSTNAM ANOTHER\n";
    if (!category.empty()) {
        text += "CATEGORY " + category + "\n";
    }
    return text;
}
