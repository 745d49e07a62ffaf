/*
 * Removes one file by walking down to it through open directory descriptors, one level at a time.
 * The name is first judged purely as text: it must lie below a start directory, hold no ".." level
 * and name something there. Only then is the disk touched, and each failure becomes either
 * "absent" or "left" with a reason.
 */
#include "resettool/wznofollowremove.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "os/kxfileio.h"

namespace {

// O_NOFOLLOW guards just the last level of the name it is given, which is why the walk opens a
// single level per call. O_CLOEXEC keeps the descriptors out of programs started meanwhile.
const int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string SystemName(const wchar_t *name)
{
    KxString bytes;
    KxUnicodeToSystemEncoding(bytes, name);
    return bytes.Txt();
}

// The name without its trailing separators, "/" itself kept.
std::string WithoutTrailingSeparator(std::string name)
{
    while (name.size() > 1 && name.back() == '/') {
        name.pop_back();
    }
    return name;
}

bool IsBelow(const std::string &path, const std::string &dir)
{
    if (dir == "/") {
        return path.size() > 1 && path[0] == '/';
    }
    // The separator test stops a mere common beginning from counting: "/home/ab/f" starts with
    // "/home/a", but its character at index 7 is 'b', so it is not below. "/home/a/" alone is not
    // below either.
    return path.size() > dir.size() + 1 && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

// The longest start directory that path lies below; "" when there is none.
std::string StartDirectoryOf(const std::string &path, const KxArray<KxWString> &startDirs)
{
    std::string best;
    for (long i = 0; i < startDirs.GetN(); ++i) {
        const std::string dir = WithoutTrailingSeparator(SystemName(startDirs[i].Txt()));
        if (!dir.empty() && IsBelow(path, dir) && dir.size() > best.size()) {
            best = dir;
        }
    }
    return best;
}

// The levels of the name below the start directory; "." levels and empty ones dropped.
std::vector<std::string> LevelsBelow(const std::string &path, const std::string &dir)
{
    std::vector<std::string> levels;
    // With dir "/home/a", the path "/home/a/x/./f" leaves "x/./f" and gives the levels x and f. A
    // ".." is kept, for the caller to refuse.
    const std::string rest = path.substr(dir == "/" ? 1 : dir.size() + 1);
    size_t begin = 0;
    while (begin <= rest.size()) {
        size_t end = rest.find('/', begin);
        if (end == std::string::npos) {
            end = rest.size();
        }
        const std::string level = rest.substr(begin, end - begin);
        if (!level.empty() && level != ".") {
            levels.push_back(level);
        }
        begin = end + 1;
    }
    return levels;
}

WzRemoveResult Left(const std::string &reason)
{
    return {WZREMOVE_LEFT, KxString(reason.c_str())};
}

// Why the directory dirName (a level of parent, or a path when parent is AT_FDCWD) did not
// open with the error number error; a missing one means the file is absent.
WzRemoveResult DirectoryFailure(int parent, const std::string &dirName, const std::string &shownName, int error)
{
    if (error == ENOENT) {
        return {WZREMOVE_ABSENT, KxString()};
    }
    struct stat st;
    // This second look only picks the wording, since the open has already failed. The error number
    // alone may not tell a link from a plain file.
    if (fstatat(parent, dirName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) {
            return Left("the directory " + shownName + " is a symbolic link");
        }
        if (!S_ISDIR(st.st_mode)) {
            return Left(shownName + " is not a directory");
        }
    }
    // The number passed in is used because fstatat may have changed errno.
    return Left("the directory " + shownName + " does not open: " + strerror(error));
}

// Removes the regular file name of the open directory dir.
WzRemoveResult RemoveRegularFileIn(int dir, const std::string &name)
{
    struct stat st;
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? WzRemoveResult{WZREMOVE_ABSENT, KxString()} : Left(strerror(errno));
    }
    if (S_ISLNK(st.st_mode)) {
        return Left("a symbolic link");
    }
    if (S_ISDIR(st.st_mode)) {
        return Left("a directory");
    }
    if (!S_ISREG(st.st_mode)) {
        return Left("not a regular file");
    }
    // With flags 0 unlinkat does not remove directories, so one put under the name after the check
    // stays. A file that vanished in between counts as absent.
    if (unlinkat(dir, name.c_str(), 0) != 0) {
        return errno == ENOENT ? WzRemoveResult{WZREMOVE_ABSENT, KxString()} : Left(strerror(errno));
    }
    return {WZREMOVE_REMOVED, KxString()};
}

}  // namespace

WzRemoveResult WzRemoveRegularFileNoFollow(const wchar_t *path, const KxArray<KxWString> &startDirs)
{
    const std::string name = SystemName(path);
    const std::string start = StartDirectoryOf(name, startDirs);
    if (start.empty()) {
        return Left("not in the user, configuration or common directory");
    }
    const std::vector<std::string> levels = LevelsBelow(name, start);
    for (const std::string &level : levels) {
        // Opening ".." would climb out of the start directory without any link, so the whole name
        // is refused before the first open.
        if (level == "..") {
            return Left("the name leads out of its directory");
        }
    }
    // A path such as "/home/a/." passes the text test but leaves no level; levels.back() below
    // needs at least one.
    if (levels.empty()) {
        return Left("not a file name");
    }
    int dir = open(start.c_str(), directoryFlags);
    if (dir < 0) {
        return DirectoryFailure(AT_FDCWD, start, start, errno);
    }
    std::string shown = start;
    // The last level is the file and is not opened. With a single level the loop does not run, and
    // the file is looked up in the start directory itself.
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        shown += (shown == "/" ? "" : "/") + levels[i];
        const int below = openat(dir, levels[i].c_str(), directoryFlags);
        if (below < 0) {
            // The reason is made before close, which could overwrite errno and needs to come after
            // the last use of dir.
            const WzRemoveResult failure = DirectoryFailure(dir, levels[i], shown, errno);
            close(dir);
            return failure;
        }
        // The parent is closed once its child is open, so one descriptor remains after each turn,
        // and the close after the removal releases the last.
        close(dir);
        dir = below;
    }
    const WzRemoveResult result = RemoveRegularFileIn(dir, levels.back());
    close(dir);
    return result;
}
