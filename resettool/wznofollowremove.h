#ifndef WZ_RESETTOOL_WZNOFOLLOWREMOVE_H
#define WZ_RESETTOOL_WZNOFOLLOWREMOVE_H

#include "base/kxarray.h"
#include "base/kxstring.h"

// Removal of one of the simulator's own files without following a symbolic link. A file is
// removed only when, looked at without following links, it is a regular file in a directory
// reached from one of the start directories through no symbolic link. The start directory
// whose name is the longest leading part of the file's name is opened with O_NOFOLLOW (its
// own last level may not be a link; the levels above it are the user's choice of home),
// every directory below it is opened with O_NOFOLLOW relative to the one above (openat), and
// the file is looked at and removed relative to its own directory (fstatat, unlinkat): a
// link swapped in meanwhile is never followed, at worst the link itself goes. A link, a
// directory, a device or a pipe under the file's name stays. Main thread only.

enum WZREMOVEOUTCOME {
    WZREMOVE_REMOVED,  // the file was there and is gone
    WZREMOVE_ABSENT,   // there is no such file (or no directory of it): nothing to do
    WZREMOVE_LEFT      // something is there under the name and stays; the reason says why
};

struct WzRemoveResult {
    WZREMOVEOUTCOME outcome;
    KxString reason;  // for WZREMOVE_LEFT: why, in English ("a symbolic link", "Permission denied", ...)
};

// Removes the regular file path found below one of startDirs, as above.
WzRemoveResult WzRemoveRegularFileNoFollow(const wchar_t *path, const KxArray<KxWString> &startDirs);

#endif
