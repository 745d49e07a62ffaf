/*
 * Runs the simulator's readers over a program directory and turns what they print, or fail on,
 * into a list of distinct findings. Run enters a LintScope, which redirects output into one
 * process-wide recorder, then calls the reader methods in turn. Each of them passes its work
 * through Read, which collects the recorder's text and the new tail of the error file and charges
 * both to one data file. Name gathers the files that something refers to, and CheckStraysAndSize
 * compares that set with the disk, so it has to run after every reader.
 */
#include "tools/datalint/dllint.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "app/shared/wzfilename.h"
#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "sim/wzworld.h"

namespace {

namespace fs = std::filesystem;

// The data folders whose files nothing needs to name: the manual's pages.
const char *const unnamedFolders[] = {"document"};

// The lines that readers print on success, by their beginning and end: the catalogue's
// progress and the list files it opens, a field's map groups, the configuration directory a
// new flight reads its settings from, the collision grid a placed field gets, and a
// mission's start picture.
const struct ProgressLine {
    const char *begin, *end;
} progressLines[] = {
    {"Loading ", " Templates (aircraft/air*.lst)"},
    {"Loading ", " Templates (ground/gro*.lst)"},
    {"Loading ", " Templates (scenery/sce*.lst)"},
    {"./", ".lst"},
    {"", " same-plane map groups."},
    {"KARVELON Config Dir=", ""},
    {"WzLattice ", ""},
    {" NX=", ""},
    {"STARTPNG=", ""},
};

// An empty begin or end matches anything on its side, so " NX=" is tested as a prefix and "
// same-plane map groups." as a suffix.
bool IsProgressLine(const std::string &line)
{
    for (const ProgressLine &progress : progressLines) {
        const size_t nBegin = strlen(progress.begin), nEnd = strlen(progress.end);
        // The length test comes first because line.size() - nEnd would wrap around on a short
        // line. It also keeps the two parts from overlapping: "./" with ".lst" needs six
        // characters, so "./lst" is no progress line.
        if (line.size() >= nBegin + nEnd && line.compare(0, nBegin, progress.begin) == 0 && line.compare(line.size() - nEnd, nEnd, progress.end) == 0) {
            return true;
        }
    }
    return false;
}

// Everything printed through the output functions, kept while a reader runs.
class OutputRecorder : public KxStreamSink {
public:
    // The stream is ignored, so normal and error output join in order of arrival. The text is
    // taken by its length.
    void Receive(KXSTREAM, const char *text, int length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        recorded.append(text, (size_t)length);
    }
    std::string Take(void)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::string text;
        // The swap leaves the recorder empty, so no text is charged to two readers.
        text.swap(recorded);
        return text;
    }

private:
    std::mutex mutex;
    std::string recorded;
};

// Static, so the pointer given to KxStreamSink::Install stays valid for every scope; Read and Run
// drain it.
OutputRecorder recorder;

std::string ReadWhole(const std::string &path)
{
    // A file that cannot be opened yields "", which counts as zero bytes. Binary mode keeps the
    // size usable as the offset errTaken.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scratch user directory of the process, made on first use and removed at its end:
// the error file's name is fixed by its first use in a process, so every run of the checks
// in one process shares it.
std::string scratchDir;

void RemoveScratchDir(void)
{
    std::error_code error;
    // The error_code overload reports failure without throwing a filesystem error, which in an
    // exit handler would end in std::terminate.
    fs::remove_all(scratchDir, error);
}

const std::string &ScratchDir(void)
{
    if (scratchDir.empty()) {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/kx_datalint_XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            scratchDir = pattern;
            atexit(RemoveScratchDir);
        }
    }
    return scratchDir;
}

// The working directory moved to the program directory while the checks run, and the user
// directory to the scratch directory, with the output recorded and diagnostics off.
class LintScope {
public:
    LintScope(const std::string &programDir, std::string &errFile)
    {
        // With a null buffer getcwd allocates the result, which has to be freed here.
        char *cwd = getcwd(nullptr, 0);
        previousCwd = cwd != nullptr ? cwd : "/";
        free(cwd);
        KxWString wide;
        wide.SetUTF8String(ScratchDir().c_str());
        WzOverrideUserDir(wide.Txt());
        // Asked for after the override, so that a first use fixes the name inside the scratch
        // directory.
        errFile = KxWString(WzGetErrFile()).GetUTF8String().Txt();
        wzStderr.noMessageBox = KXTRUE;
        wzStdout.noMessageBox = KXTRUE;
        KxTurnOffDiagnosticOutput();
        previousSink = KxStreamSink::Install(&recorder);
        // A failed change is kept for Entered instead of thrown, so the destructor still runs and
        // restores the sink and the user directory.
        entered = chdir(programDir.c_str()) == 0;
    }
    ~LintScope()
    {
        if (chdir(previousCwd.c_str()) != 0) {
            KxErrOut("kx_datalint: cannot go back to %s\n", previousCwd.c_str());
        }
        KxStreamSink::Install(previousSink);
        WzOverrideUserDir(nullptr);
    }
    bool Entered(void) const { return entered; }

private:
    std::string previousCwd;
    KxStreamSink *previousSink = nullptr;
    bool entered = false;
};

}  // namespace

KxDataLint::KxDataLint(const std::string &programDir, const std::vector<std::string> &extraFlights) : extraFlights(extraFlights)
{
    std::error_code error;
    // On failure dir stays empty, which Run reports as a finding.
    dir = fs::canonical(programDir, error).string();
    for (std::string &flight : this->extraFlights) {
        // Made absolute now, against the caller's working directory, because Run moves to another
        // one. The parameter hides the member, hence this->.
        flight = fs::absolute(flight, error).string();
    }
}

int KxDataLint::Run(void)
{
    // Everything gathered is cleared, so Run can be called again on the same object.
    findings.clear();
    named.clear();
    modelsRead.clear();
    shellsRead.clear();
    groundDefinitions.clear();
    fieldStartFiles.clear();
    if (dir.empty() || !fs::is_directory(dir)) {
        Find(".", "the program directory cannot be read");
        return (int)findings.size();
    }
    LintScope scope(dir, errFile);
    if (!scope.Entered()) {
        Find(".", "the program directory cannot be entered");
        return (int)findings.size();
    }
    // Text already in the error file, such as that of an earlier run in this process, is skipped.
    errTaken = ReadWhole(errFile).size();
    recorder.Take();
    // Declared after the scope, so the world is destroyed while the redirection still holds.
    WzWorld catalogue;
    world = &catalogue;
    // Comes first: it loads the templates and fills the lists that ReadGround and ReadFields work
    // from.
    ReadCatalogue();
    ReadAircraft();
    ReadGround();
    ReadFixedNames();
    ReadFields();
    ReadFlights();
    ReadLanguages();
    catalogue.TerminateSimulation();
    world = nullptr;
    recorder.Take();
    CheckStraysAndSize();
    return (int)findings.size();
}

void KxDataLint::Read(const std::string &file, const std::function<bool(void)> &reader)
{
    const bool ok = reader();
    std::string text = recorder.Take();
    const std::string err = ReadWhole(errFile);
    if (err.size() < errTaken) {  // the run's first error emptied the file
        // With 300 bytes taken and 40 now in the file, substr(300) would throw, so reading starts
        // again at 0.
        errTaken = 0;
    }
    text += err.substr(errTaken);
    errTaken = err.size();

    bool said = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            // A leftover carriage return would defeat the end match of a progress line and make a
            // blank line a finding.
            line.pop_back();
        }
        if (!line.empty() && !IsProgressLine(line)) {
            Find(file, line);
            said = true;
        }
    }
    // Progress lines do not count as a message, so a reader that prints only those and fails still
    // gets a finding.
    if (!ok && !said) {
        Find(file, "its reader fails without a message");
    }
}

void KxDataLint::Find(const std::string &file, const std::string &message)
{
    const std::string finding = file + ": " + message;
    for (const std::string &f : findings) {
        if (f == finding) {
            return;
        }
    }
    findings.push_back(finding);
}

std::string KxDataLint::Relative(const std::string &path) const
{
    if (path.empty()) {
        return "";
    }
    std::error_code error;
    // Links and ".." are resolved for the part of the path that exists, so a missing file still
    // gets a relative name. "ground/../aircraft/a.dat" becomes "aircraft/a.dat", and the program
    // directory itself becomes ".".
    const fs::path full = fs::weakly_canonical(fs::path(dir) / path, error);
    if (error) {
        return "";
    }
    const fs::path relative = full.lexically_relative(dir);
    if (relative.empty() || *relative.begin() == "..") {
        return "";
    }
    return relative.generic_string();
}

bool KxDataLint::Name(const std::string &namer, const std::string &name)
{
    // An empty name means that no file was given; it is refused without a finding.
    if (name.empty()) {
        return false;
    }
    const std::string relative = Relative(name);
    if (relative.empty()) {
        Find(namer, "names " + name + ", which is outside the program directory");
        return false;
    }
    if (!fs::is_regular_file(fs::path(dir) / relative)) {
        Find(namer, "names " + name + ", which is not there");
        return false;
    }
    // Stored in the normalised spelling, so different spellings of one path share an entry. True
    // tells the caller that the file exists and can be read.
    named.insert(relative);
    return true;
}

// The build's list, "a,b,c" (KX_DATA_FOLDERS), split at its commas.
std::vector<std::string> KxDataLint::DataFolders(void)
{
    std::vector<std::string> folders;
    std::istringstream list(KX_DATA_FOLDERS);
    for (std::string folder; std::getline(list, folder, ',');) {
        folders.push_back(folder);
    }
    return folders;
}

void KxDataLint::CheckStraysAndSize(void)
{
    unsigned long long total = 0;
    for (const std::string &folder : DataFolders()) {
        std::error_code error;
        const fs::path top = fs::path(dir) / folder;
        if (!fs::is_directory(top)) {
            Find(folder, "the data folder is missing");
            continue;
        }
        const bool mustBeNamed = std::find(std::begin(unnamedFolders), std::end(unnamedFolders), folder) == std::end(unnamedFolders);
        for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error)) {
            if (!it->is_regular_file()) {
                continue;
            }
            // Counted before the naming test, so the folders that need no naming add to the total
            // too.
            total += it->file_size();
            const std::string relative = it->path().lexically_relative(dir).generic_string();
            if (mustBeNamed && named.count(relative) == 0) {
                Find(relative, "nothing names this file");
            }
        }
    }
    // The limit is 5 * 1024 * 1024 = 5242880 bytes; a total of exactly that much passes.
    if (total > dataLimit) {
        Find(".", "the data directories hold " + std::to_string(total) + " bytes, more than " + std::to_string(dataLimit));
    }
}
