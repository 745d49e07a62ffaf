#ifndef KX_GUI_WZGUIRECENTFILES_H
#define KX_GUI_WZGUIRECENTFILES_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "gui/wzguipopupmenu.h"

// The paths of recently used files, most recent first, kept in a user file of one UTF-8
// path a line (no header, no count). Paths are compared whole, character by character. The
// file is outside input: a line that is not clean UTF-8 text is skipped with a message, and
// a path holding a line feed, which the format cannot carry, is refused. Opening and
// closing the file is the caller's work. Main thread only.
class WzGuiRecentFiles {
public:
    void CleanUp(void) { fileList.CleanUp(); }
    long GetN(void) const { return fileList.GetN(); }
    const KxWString &GetFile(long i) const { return fileList[i]; }  // 0 is the most recent

    // Puts the path first (moving it there when it is listed already); the list grows only
    // by a new path and is never cut here. KXERR (nothing changes) for a path with a line feed.
    KXRESULT AddFile(const KxWString &path);

    // Writes the first maxCount paths (every path for 0 or less), each with a line feed;
    // KXERR when the stream did not take a line.
    KXRESULT Save(KxTextOutputStream &out, long maxCount) const;

    // Empties the list, then appends every line of the stream in order; an empty line is an
    // empty entry. A line that is not UTF-8 (or holds a zero byte) is skipped with a message
    // naming the source and the line; the result is then KXERR with the other lines kept.
    KXRESULT Open(KxTextInputStream &in, const char *sourceName = nullptr);

    // Empties the menu, then adds one item a path (the path as its label, the callback and
    // context given) with the keys 1 to 9, 9 again from the tenth on, up to maxCount items
    // but at least one when the list is not empty (gui/wzguirecentfilesmenu.cpp).
    void PopulateMenu(WzGuiPopUpMenu &menu, long maxCount, WzGuiPopUpMenuItem::CallBack callBack, void *context) const;

private:
    KxArray<KxWString, 1> fileList;
};

#endif
