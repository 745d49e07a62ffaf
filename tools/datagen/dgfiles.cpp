/*
 * Keeps the made files in a map from path to bytes, then writes them to a directory or compares
 * them with one. Add() is the one way in, and it admits a path only if it is well formed and new.
 * Refusals set a flag that nothing clears, so a caller can add everything and ask Failed() once at
 * the end. WriteInto() and CountDifferences() walk the map, while CountStrays() walks the disk and
 * looks each file up in the map; the last two are both needed to show that a directory matches.
 */
#include "tools/datagen/dgfiles.h"

#include <algorithm>
#include <cstring>

#include "base/kxarray.h"
#include "base/kxprintf.h"
#include "os/kxfileinfo.h"
#include "os/kxfileio.h"

KXRESULT KxDatagenFiles::Add(const std::string &path, std::vector<unsigned char> bytes)
{
    if (IsGoodPath(path) != KXTRUE) {
        KxErrOut("kx_datagen: bad output path \"%s\"\n", path.c_str());
        failed = true;
        return KXERR;
    }
    // Without this check the assignment below would silently replace the first file. On a clash
    // the bytes added first stay.
    if (files.count(path) != 0) {
        KxErrOut("kx_datagen: %s is made twice\n", path.c_str());
        failed = true;
        return KXERR;
    }
    files[path] = std::move(bytes);
    return KXOK;
}

KXRESULT KxDatagenFiles::AddText(const std::string &path, const std::string &text)
{
    // The bytes are taken as they are, with no newline conversion or end mark.
    return Add(path, std::vector<unsigned char>(text.begin(), text.end()));
}

void KxDatagenFiles::Fail(void)
{
    failed = true;
}

KXBOOL KxDatagenFiles::Failed(void) const
{
    return failed ? KXTRUE : KXFALSE;
}

const std::map<std::string, std::vector<unsigned char>> &KxDatagenFiles::All(void) const
{
    return files;
}

const std::vector<unsigned char> *KxDatagenFiles::Find(const std::string &path) const
{
    const auto found = files.find(path);
    // Points into the map. Entries are never removed or replaced here, and a map does not move
    // them when others are added, so the pointer lasts as long as the set.
    return found == files.end() ? nullptr : &found->second;
}

std::string KxDatagenFiles::Text(const std::string &path) const
{
    const std::vector<unsigned char> *bytes = Find(path);
    // A missing path and an empty file both give an empty string; Find() tells them apart.
    return bytes == nullptr ? std::string() : std::string(bytes->begin(), bytes->end());
}

KXBOOL KxDatagenFiles::IsGoodPath(const std::string &path)
{
    // A zero byte would cut the name short where c_str() is handed to the file functions, so the
    // file on disk would differ from the key.
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
        return KXFALSE;
    }
    size_t start = 0;
    // Takes one part per turn. "ground/a.dat" gives "ground" and "a.dat" and passes; "/a", "a/"
    // and "a//b" each give an empty part and fail.
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return KXFALSE;
        }
        if (slash == std::string::npos) {
            return KXTRUE;
        }
        start = slash + 1;
    }
}

// Makes each directory on the way to a file below dir; an existing one is fine.
static KXRESULT MakeParentDirectories(const std::string &dir, const std::string &path)
{
    // Goes from the outermost directory inwards, as each needs its parent: "a/b/c.txt" makes dir/a
    // and then dir/a/b. The last part is the file's name and is left alone, and a path without a
    // slash makes nothing.
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string sub = dir + "/" + path.substr(0, slash);
        if (KxFileIO::MkDir(sub.c_str()) != KXOK) {
            KxFileIO::File probe(sub.c_str(), "r");  // a directory opens for reading on Linux
            if (probe.Fp() == nullptr) {
                KxErrOut("kx_datagen: cannot make the directory %s\n", sub.c_str());
                return KXERR;
            }
        }
    }
    return KXOK;
}

// A failure does not end the loop: the other files are still written, each failure is reported,
// and the result stays KXERR.
KXRESULT KxDatagenFiles::WriteInto(const std::string &dir) const
{
    KXRESULT result = KXOK;
    for (const auto &file : files) {
        const std::string fn = dir + "/" + file.first;
        if (MakeParentDirectories(dir, file.first) != KXOK) {
            result = KXERR;
            continue;
        }
        KxFileIO::File out(fn.c_str(), "wb");
        KxArray<unsigned char> bytes;
        bytes.Set((long long)file.second.size(), file.second.data());
        // The close is checked too, because buffered data may reach the disk only then and a full
        // disk can show up that late.
        if (out.Fp() == nullptr || out.Fwrite(bytes) != KXOK || out.Fclose() != KXOK) {
            KxErrOut("kx_datagen: cannot write %s\n", fn.c_str());
            result = KXERR;
        }
    }
    return result;
}

int KxDatagenFiles::CountDifferences(const std::string &dir) const
{
    int nDiffer = 0;
    for (const auto &file : files) {
        const std::string fn = dir + "/" + file.first;
        KxFileIO::File in(fn.c_str(), "rb");
        if (in.Fp() == nullptr) {
            KxErrOut("kx_datagen: %s is missing\n", fn.c_str());
            ++nDiffer;
            continue;
        }
        const KxArray<unsigned char> bytes = in.Fread();
        // Sizes are compared first, so memcmp never reads past the shorter buffer. Two empty files
        // count as equal without calling it, as their data pointers may be null.
        if ((size_t)bytes.GetN() != file.second.size() || (bytes.GetN() > 0 && memcmp(bytes.GetArray(), file.second.data(), file.second.size()) != 0)) {
            KxErrOut("kx_datagen: %s is not the file that kx_datagen makes\n", fn.c_str());
            ++nDiffer;
        }
    }
    return nDiffer;
}

// Every file below dir/sub (sub relative to dir, "" for dir itself), as paths relative to dir.
static void ListFiles(std::vector<std::string> &out, const std::string &dir, const std::string &sub)
{
    KxFileList list;
    // A folder that cannot be listed adds nothing and is not an error, so a folder not yet there
    // has no strays.
    if (list.FindFileList((dir + "/" + sub).c_str(), "", "") != KXOK) {
        return;
    }
    for (long i = 0; i < list.GetN(); ++i) {
        const std::string name = list.GetSystemEncodingName(i);
        // Following these two entries would make the recursion run without end.
        if (name == "." || name == "..") {
            continue;
        }
        // Built in the same form as the map's keys, relative to dir with '/' between the parts, so
        // CountStrays() can look it up directly. Directories are entered but not listed, so an
        // empty one goes unnoticed.
        const std::string path = sub.empty() ? name : sub + "/" + name;
        if (list.IsDirectory(i) == KXTRUE) {
            ListFiles(out, dir, path);
        } else {
            out.push_back(path);
        }
    }
}

int KxDatagenFiles::CountStrays(const std::string &dir, const std::vector<std::string> &folders) const
{
    int nStray = 0;
    for (const std::string &folder : folders) {
        std::vector<std::string> found;
        ListFiles(found, dir, folder);
        // The order of a directory listing depends on the file system; sorting keeps the messages
        // the same on every run.
        std::sort(found.begin(), found.end());
        for (const std::string &path : found) {
            if (files.count(path) == 0) {
                KxErrOut("kx_datagen: %s/%s is not made by kx_datagen; remove it\n", dir.c_str(), path.c_str());
                ++nStray;
            }
        }
    }
    return nStray;
}

std::vector<std::string> KxDatagenFiles::Folders(void) const
{
    std::vector<std::string> folders;
    for (const auto &file : files) {
        const size_t slash = file.first.find('/');
        // Comparing with the last folder is enough because the map is sorted, which puts all paths
        // with the same first part next to each other: "a/x", "a/y", "b/z" gives a and b. Files
        // directly in the program directory have no slash and add no folder.
        if (slash != std::string::npos && (folders.empty() || folders.back() != file.first.substr(0, slash))) {
            folders.push_back(file.first.substr(0, slash));
        }
    }
    return folders;
}
