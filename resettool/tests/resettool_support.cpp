/*
 * Moves a test program into a temporary directory tree, runs it there, and gives the tests ways to
 * record that tree and to run code in forked children. The environment variable ties the parts
 * together: it is unset in the process the user starts, which builds the tree and executes a copy
 * with the variable set, and the copy, finding it set, runs the tests. TestRoot reads the same
 * variable, and the privilege drop uses it to find the tree to hand over. The starting process
 * outlives the copy to delete the tree.
 */
#include "resettool/tests/resettool_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char *const rootVariable = "KARVELON_RESET_TEST_ROOT";

// Returns 0 even when remove fails, as any other value would end the walk and leave the rest of
// the tree behind.
int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    remove(path);
    return 0;
}

void RemoveTree(const std::string &dir)
{
    // Deleting an entry needs write permission on its directory, so one walk restores the owner's
    // rights before a second walk deletes.
    chmod(dir.c_str(), 0755);
    // Directories a test left read-only are opened again first.
    nftw(
        dir.c_str(),
        [](const char *path, const struct stat *st, int type, struct FTW *) {
            if (type == FTW_D) {
                chmod(path, st->st_mode | 0700);
            }
            return 0;
        },
        16, FTW_PHYS);
    // FTW_DEPTH brings a directory after its contents, since remove fails on a directory that is
    // not empty. FTW_PHYS deletes a link itself and leaves its target alone.
    nftw(dir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool CopyFile(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    // Inserting no characters sets failbit on out, so an empty source counts as a failure, as does
    // one that cannot be opened.
    return in.good() && out.good();
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void SnapshotInto(std::map<std::string, std::string> &entries, const std::string &dir, const std::string &relative)
{
    DIR *listing = opendir(dir.c_str());
    if (listing == nullptr) {
        return;
    }
    // The names are gathered first so that the recursion below does not hold a directory stream
    // open at every level.
    std::vector<std::string> names;
    for (dirent *entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
            names.push_back(entry->d_name);
        }
    }
    closedir(listing);
    for (const std::string &name : names) {
        const std::string path = dir + "/" + name, key = relative + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) {
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            // readlink does not terminate the text, so its return value gives the length.
            const ssize_t n = readlink(path.c_str(), target, sizeof(target));
            entries[key] = "link -> " + std::string(target, n > 0 ? (size_t)n : 0);
        } else if (S_ISDIR(st.st_mode)) {
            // The mode of a directory is not recorded, so a chmod on one does not show up as a
            // difference.
            entries[key] = "dir";
            SnapshotInto(entries, path, key + "/");
        } else if (S_ISREG(st.st_mode)) {
            // A large file (the test program) by its size: a failure prints the snapshots.
            const std::string content = st.st_size <= 65536 ? ReadFile(path) : std::to_string(st.st_size) + " bytes";
            // The permission bits are printed in decimal: mode 0644 appears as "file 420 ".
            entries[key] = "file " + std::to_string(st.st_mode & 07777) + " " + content;
        } else {
            entries[key] = "other";
        }
    }
}

const uid_t nobody = 65534;

// A file with other links (the test program's copy, a hard link of the build's) keeps its
// owner: the build's file is not the test's to give away.
int GiveToNobody(const char *path, const struct stat *st, int type, struct FTW *)
{
    if (type == FTW_F && st->st_nlink > 1) {
        return 0;
    }
    // A nonzero result stops nftw and becomes its return value, which makes BecomeNobody fail.
    return lchown(path, nobody, nobody) == 0 ? 0 : 1;
}

// The test's tree becomes nobody's, and so does this process.
bool BecomeNobody(void)
{
    // The order matters: changing owners, groups and the group id needs the superuser's rights,
    // and setuid gives them up for good.
    return nftw(TestRoot().c_str(), GiveToNobody, 16, FTW_PHYS) == 0 && setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
}

}  // namespace

int RunInTemporaryProgramDirectory(int argc, char **argv)
{
    if (getenv(rootVariable) != nullptr) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp") + "/kx-resettool-XXXXXX";
    // mkdtemp writes the final name over the X's, so pattern holds the real path afterwards.
    if (mkdtemp(&pattern[0]) == nullptr) {
        perror("mkdtemp");
        return 1;
    }
    const char *slash = strrchr(argv[0], '/');
    const std::string root = pattern, name = slash != nullptr ? slash + 1 : argv[0];
    std::string program = root + "/program/" + name;
    chmod(root.c_str(), 0755);  // an unprivileged child must reach the tree too
    mkdir((root + "/program").c_str(), 0755);
    mkdir((root + "/home").c_str(), 0755);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    // A hard link is tried first; it cannot cross file systems, and then the contents are copied.
    if (n <= 0 || (link(std::string(self, (size_t)n).c_str(), program.c_str()) != 0 && !CopyFile(std::string(self, (size_t)n), program))) {
        fprintf(stderr, "cannot put a copy of the test program into %s\n", root.c_str());
        RemoveTree(root);
        return 1;
    }
    // A file created by CopyFile has no execute permission, which execv needs.
    chmod(program.c_str(), 0755);
    const pid_t child = fork();
    if (child == 0) {
        setenv(rootVariable, root.c_str(), 1);
        setenv("HOME", (root + "/home").c_str(), 1);
        if (chdir(root.c_str()) != 0) {
            _exit(1);
        }
        argv[0] = &program[0];
        execv(program.c_str(), argv);
        perror("execv");
        _exit(1);
    }
    // If waitpid fails, status stays 1, which does not decode as a normal exit, so the function
    // returns 1 and not a false success.
    int status = 1;
    waitpid(child, &status, 0);
    RemoveTree(root);
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    fprintf(stderr, "the test program ended by signal %d\n", WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return 1;
}

std::string TestRoot(void)
{
    const char *root = getenv(rootVariable);
    return root != nullptr ? root : "";
}

std::map<std::string, std::string> SnapshotTree(const std::string &dir)
{
    std::map<std::string, std::string> entries;
    SnapshotInto(entries, dir, "");
    return entries;
}

namespace {

// The child's status 3: it could not drop its privileges.
std::string RunChild(const std::function<std::string()> &function, bool dropPrivileges, bool &skipped)
{
    // The answer travels through a pipe, as the child's memory is its own. A gtest failure
    // recorded inside the function is lost with the child, so whatever is to be checked must be in
    // the returned string.
    skipped = false;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return "";
    }
    // Output still buffered would be duplicated by fork and could be printed twice.
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (dropPrivileges && geteuid() == 0 && !BecomeNobody()) {
            _exit(3);
        }
        const std::string answer = function();
        const char *at = answer.data();
        size_t left = answer.size();
        while (left > 0) {
            // write may take less than it was offered, so the loop goes on from where it stopped.
            const ssize_t written = write(pipeEnds[1], at, left);
            if (written <= 0) {
                _exit(1);
            }
            at += written;
            left -= (size_t)written;
        }
        // _exit keeps the child from running the exit handlers and flushing the buffers inherited
        // from the parent.
        _exit(0);
    }
    // While the parent held a write end, its read loop would never see the end of the pipe.
    close(pipeEnds[1]);
    std::string answer;
    char buffer[4096];
    // Reading comes before waitpid: an answer larger than the pipe's buffer would otherwise block
    // the child in write while the parent waits for it.
    for (ssize_t n = read(pipeEnds[0], buffer, sizeof(buffer)); n > 0; n = read(pipeEnds[0], buffer, sizeof(buffer))) {
        answer.append(buffer, (size_t)n);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        skipped = true;
        return "";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
    return answer;
}

}  // namespace

std::string RunInChild(const std::function<std::string()> &function)
{
    bool skipped = false;
    return RunChild(function, false, skipped);
}

std::string RunWithoutPrivileges(const std::function<std::string()> &function, bool &skipped)
{
    return RunChild(function, true, skipped);
}
