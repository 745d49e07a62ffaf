/*
 * Fakes xdg-open with a shell script that logs its argument to a file, which Opened reads back.
 */
#include "menu/tests/urlopener_support.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

FakeUrlOpener::FakeUrlOpener() : path("PATH", dir.Path().c_str())
{
    KxTestWriteFile(dir.Join("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir.Join("opened") + "'\n");
    EXPECT_EQ(0, chmod(dir.Join("xdg-open").c_str(), 0755));
}

std::string FakeUrlOpener::Opened(void) const
{
    // Before the first call there is no log, hence the empty string.
    return KxTestExists(dir.Join("opened")) ? KxTestReadFile(dir.Join("opened")) : std::string();
}
