#ifndef KX_TOOLS_DATAGEN_DGFILES_H
#define KX_TOOLS_DATAGEN_DGFILES_H

// The files that kx_datagen makes, kept in memory until they are written or compared: each
// a path relative to the program directory ('/' between the parts, no "." or ".." part, no
// leading '/') and its bytes. The set is ordered by path, so writing and comparing visit the
// files in the same order on every run. Adding a path twice or a bad path is refused with a
// message and remembered as a failure, so a run with such a clash fails as a whole.
//
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "base/kxdefs.h"

class KxDatagenFiles {
public:
    // Adding files
    KXRESULT Add(const std::string &path, std::vector<unsigned char> bytes);  // a new file; KXERR for a bad path or one added before
    KXRESULT AddText(const std::string &path, const std::string &text);       // the same with the bytes of a text
    void Fail(void);                                                          // remembers a failure that a module reported itself

    // What was made
    KXBOOL Failed(void) const;                                                 // KXTRUE after a refused Add or a Fail
    const std::map<std::string, std::vector<unsigned char>> &All(void) const;  // every file by path
    const std::vector<unsigned char> *Find(const std::string &path) const;     // the bytes of a path, or null
    std::string Text(const std::string &path) const;                           // the bytes of a path as text; "" when missing

    // The program directory
    KXRESULT WriteInto(const std::string &dir) const;    // writes every file under dir, making missing directories; KXERR on any failure
    int CountDifferences(const std::string &dir) const;  // files under dir missing or other than made, each named in a message
    int CountStrays(const std::string &dir, const std::vector<std::string> &folders) const;  // files below dir/folder that none was made as, each named
    std::vector<std::string> Folders(void) const;                                            // the first part of every path made, each once, in order

    static KXBOOL IsGoodPath(const std::string &path);  // relative, '/' separated, no empty, "." or ".." part

private:
    std::map<std::string, std::vector<unsigned char>> files;
    bool failed = false;
};

#endif
