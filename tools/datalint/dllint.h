#ifndef KX_TOOLS_DATALINT_DLLINT_H
#define KX_TOOLS_DATALINT_DLLINT_H

// kx_datalint's checks of a program directory: every data file read through the reader the
// simulator reads it with, one reader at a time, and everything those readers print while
// they run (diagnostic output off) is a finding against the file read, but for the progress
// lines that readers print on success (one table in dllint.cpp). Also a finding: a name that
// points at no file or out of the program directory, a file of the data directories that
// nothing names, a data folder of the build's list that is missing, and data directories
// above 5 MB. Each finding is one line, "file: message", the file relative to the program
// directory.
//
// The checks change the working directory to the program directory while they run and
// point the user directory at a scratch directory of their own (the error file is read back
// from there). One at a time; main thread only.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class WzWorld;

class KxDataLint {
public:
    // The program directory, and flight files outside it read through the world's reader
    // too (the flight fixtures of the end-to-end runs).
    explicit KxDataLint(const std::string &programDir, const std::vector<std::string> &extraFlights = {});

    int Run(void);  // every check; the number of findings
    const std::vector<std::string> &Findings(void) const { return findings; }

    static std::vector<std::string> DataFolders(void);  // the program directory's data folders, as the build links them beside the program

    static constexpr unsigned long long dataLimit = 5ull * 1024ull * 1024ull;  // bytes of all data directories

private:
    // Frame (dllint.cpp)
    void Read(const std::string &file, const std::function<bool(void)> &reader);  // runs one reader; false or any text it prints is a finding
    void Find(const std::string &file, const std::string &message);               // a finding, each once
    bool Name(const std::string &namer, const std::string &name);                 // marks a file named; a finding when it is missing or outside
    std::string Relative(const std::string &path) const;                          // the path relative to the program directory; "" when empty or outside
    void CheckStraysAndSize(void);

    // Readers (dlreaders.cpp)
    void ReadCatalogue(void);
    void ReadAircraft(void);
    void ReadGround(void);
    void ReadFixedNames(void);
    void ReadFields(void);
    void ReadFlights(void);
    void ReadLanguages(void);
    void ReadModel(const std::string &namer, const std::string &file);  // a dynamic model or mesh named by namer

    std::string dir;  // the program directory, absolute and real
    std::vector<std::string> extraFlights;
    std::vector<std::string> findings;
    std::set<std::string> named;                         // files named so far, relative
    std::set<std::string> modelsRead;                    // models read already, relative
    std::set<std::string> shellsRead;                    // collision shells read already, relative
    std::vector<std::string> groundDefinitions;          // as the ground lists name them
    std::map<std::string, std::string> fieldStartFiles;  // start-position file by field, as the lists name them
    std::string errFile;                                 // the scratch error file
    size_t errTaken = 0;                                 // bytes of it already read
    WzWorld *world = nullptr;                            // the catalogue while Run runs
};

#endif
