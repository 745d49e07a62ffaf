#ifndef KX_OS_KXFILEINFO_H
#define KX_OS_KXFILEINFO_H

// The listing of one directory: every subdirectory, and every other entry whose name
// passes a prefix filter and a postfix (suffix) filter, in the order the operating system
// returns them. The filters ignore the case of A to Z and compare every other character
// exactly; an empty filter, "*" or "?" passes every name. Entries are kept with their
// names as stored, in wide text and in the system encoding, their size and whether they
// are directories. An invalid index gives a neutral answer (null, "", 0, KXFALSE).

#include <stdint.h>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

class KxFileList {
public:
    // One listed entry; copying copies all five fields.
    class FileInfo {
    public:
        KXBOOL isDir = KXFALSE;  // KXTRUE for a directory (also through a symbolic link)
        KxWString fName;         // own name without the directory, letter case as stored
        KxString fNameSys;       // the name's bytes as stored on disk (fName is their decoded form)
        uint64_t sizeHigh = 0;   // bits 32 to 62 of the size in bytes; 0 for a directory
        uint64_t sizeLow = 0;    // bits 0 to 31 of the size in bytes; 0 for a directory
    };

    KxFileList();   // empty directory and filters, no entries
    ~KxFileList();  // releases the entries

    KXRESULT FindFileList(const char *dir, const char *prefix,
                          const char *postfix);  // lists dir (null texts are ""); KXERR and no change when it does not open or an entry cannot be kept
    KXRESULT FindFileList(const wchar_t *dir, const wchar_t *prefix, const wchar_t *postfix);  // the same on wide texts

    long GetN(void) const;                                                    // number of entries
    KXBOOL IsDirectory(long idx) const;                                       // the entry's directory flag
    const wchar_t *GetFileName(long idx) const;                               // own name of the entry; null for an invalid index
    const char *GetSystemEncodingName(long idx) const;                        // own name in the system encoding; null for an invalid index
    KxWString GetBaseNameW(long idx) const;                                   // own name as a new string
    KxWString GetFileNameW(long idx) const;                                   // listed directory joined with the entry's name
    const wchar_t *GetFileName(KxWString &fn, long idx) const;                // fn = full path; returns its text (null for an invalid index)
    const char *GetSystemEncodingNameWithPath(KxString &fn, long idx) const;  // the same in the system encoding
    uint64_t GetSizeLow(long idx) const;                                      // bits 0 to 31 of the size
    uint64_t GetSizeHigh(long idx) const;                                     // bits 32 to 62 of the size
    uint64_t GetSize(long idx) const;                                         // size in bytes; 0 for a directory

    void Initialize(void);  // empties the entries (directory and filters stay)
    void CleanUp(void);     // the same

    static KXBOOL MatchPrefix(const KxWString &fn, const KxWString &prefix);    // KXTRUE when fn passes the prefix filter
    static KXBOOL MatchPostfix(const KxWString &fn, const KxWString &postfix);  // KXTRUE when fn passes the postfix filter
    KXRESULT TestAndAddFileInfo(const wchar_t *fn, KXBOOL isDir, uint64_t sizeHigh,
                                uint64_t sizeLow);  // adds a directory, or a file passing both filters; KXERR (nothing added) without memory

private:
    KXBOOL IsValidIndex(long idx) const;
    void BeginListing(const char *dir, const char *prefix, const char *postfix);  // sets directory and lowered filters, empties the entries
    KXRESULT AddEntry(const wchar_t *fn, const char *sysName, KXBOOL isDir, uint64_t sizeHigh,
                      uint64_t sizeLow);    // TestAndAddFileInfo with the name in the system encoding as stored
    void TakeListing(KxFileList &listing);  // directory, filters and entries become those of listing

    KxWString dir;      // directory of the last successful listing, as the caller passed it
    KxString sysDir;    // the same directory in the bytes the caller passed
    KxWString prefix;   // prefix filter of the last successful listing, A to Z lowered
    KxWString postfix;  // postfix filter of the last successful listing, A to Z lowered
    KxArray<FileInfo, 1> fileList;
};

#endif
