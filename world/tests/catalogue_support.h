#ifndef WZ_WORLD_TESTS_CATALOGUE_SUPPORT_H
#define WZ_WORLD_TESTS_CATALOGUE_SUPPORT_H

#include <string>

#include "app/tests/stderrcapture_support.h"

// A program directory and a user directory made for one test under a fresh temporary
// directory below TMPDIR (or /tmp): the working directory becomes the program directory and the user directory
// override points at the user directory while the fixture lives; both are removed with it.
// What wzStderr prints is captured (Errors()). One at a time; main thread only.
class CatalogueDirs {
public:
    CatalogueDirs();
    ~CatalogueDirs();
    CatalogueDirs(const CatalogueDirs &) = delete;
    CatalogueDirs &operator=(const CatalogueDirs &) = delete;

    // Writes a file below the temporary directory ("prog/aircraft/air.lst", "user/..."),
    // making its folders.
    void Write(const std::string &name, const std::string &text) const;
    void Remove(const std::string &name) const;       // deletes one file below the temporary directory
    std::string Path(const std::string &name) const;  // the absolute name below the temporary directory
    std::wstring UserDir(void) const;                 // the user directory's absolute name
    void UseUserDir(const std::wstring &dir) const;   // points the user directory override elsewhere
    std::string Errors(void);                         // what wzStderr printed since the last call

private:
    WzStderrCapture capture;
    std::string root;         // the temporary directory
    std::string previousCwd;  // put back on destruction
};

// A minimal airplane definition with these IDENTIFY and CATEGORY words (empty: no such line).
std::string AirplaneDefinition(const std::string &identify, const std::string &category);

#endif
