#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/tests/filetext_support.h"
#include "app/wzfilename.h"
#include "app/wzmessagebox.h"
#include "app/wzstdio.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

std::string ReadErrFile(void)
{
    return ReadFileText(KxWString(WzGetErrFile()).GetUTF8String().Txt());
}

std::string lastDialog;
void RecordDialog(const char *title, const char *text)
{
    lastDialog = std::string(title) + "|" + text;
}

// One process: the error file is emptied by the first error of the run only.
TEST(WzStdio, ErrorFileAndMessageBoxes)
{
    char pattern[] = "/tmp/kx_stdio_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string dir = pattern;
    const std::wstring wide(dir.begin(), dir.end());
    WzOverrideUserDir(wide.c_str());
    FILE *old = fopen((dir + "/wzerr.txt").c_str(), "w");
    ASSERT_NE(nullptr, old);
    fputs("last run's error\n", old);
    fclose(old);
    ASSERT_EQ(0, unsetenv(WzAutoAnswerVariable()));

    KxRecordingOutput output;
    // No dialog registered (no window yet): the text is printed and answered.
    wzStderr.Printf("first %d", 1);
    EXPECT_EQ("first 1", ReadErrFile());
    EXPECT_EQ("ERROR: first 1\n", output.Take());
    wzStderr.Printf(" continued\n");
    EXPECT_EQ("first 1 continued\n", ReadErrFile());
    output.Take();

    WzSetMessageBoxDialog(RecordDialog);
    wzStderr.Printf("shown\n");
    EXPECT_EQ("ERROR|shown\n", lastDialog);
    EXPECT_EQ("", output.Take());

    // Unattended: the box is answered by itself and says so.
    ASSERT_EQ(0, setenv(WzAutoAnswerVariable(), "1", 1));
    lastDialog.clear();
    wzStderr.Printf("unattended\n");
    EXPECT_EQ("", lastDialog);
    EXPECT_EQ("AUTO-ANSWERED: ERROR: unattended\n\n", output.Take());
    ASSERT_EQ(0, unsetenv(WzAutoAnswerVariable()));
    WzSetAutoAnswerMessageBox(KXTRUE);
    wzStdout.Printf("note\n");
    EXPECT_EQ("note\nAUTO-ANSWERED: MESSAGE: note\n\n", output.Take());
    WzSetAutoAnswerMessageBox(KXFALSE);
    EXPECT_EQ("first 1 continued\nshown\nunattended\n", ReadErrFile());

    wzStderr.noMessageBox = KXTRUE;
    wzStderr.Printf("%s", "");
    EXPECT_EQ("", output.Take());
    wzStderr.noMessageBox = KXFALSE;
    WzSetMessageBoxDialog(nullptr);

    WzSetConsoleCursorLocation(3, 7);
    WzClearConsoleWindow();
    EXPECT_EQ("\033[3;7H\n\033[2J\033[0;0H", output.Take());
    EXPECT_STREQ("WzStderr", wzStderr.WhatItIs());

    const std::string command = "rm -rf '" + dir + "'";
    EXPECT_EQ(0, system(command.c_str()));
}

}  // namespace
