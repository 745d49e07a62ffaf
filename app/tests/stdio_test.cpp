/*
 * Checks where printed text ends up: in the error file, in the recorded output or in a message
 * box, with RecordDialog taking the place of a real dialog. The first test follows one error file
 * through a series of prints, so its steps build on each other and need a process that has printed
 * no error before. The second checks the buttons and answers of the boxes. Both share lastDialog
 * and dialogAnswer, and unregister the dialog at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/shared/wzfilename.h"
#include "app/wzmessagebox.h"
#include "app/wzstdio.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"

namespace {

std::string ReadErrFile(void)
{
    return KxTestReadFile(KxWString(WzGetErrFile()).GetUTF8String().Txt());
}

std::string lastDialog;
int dialogAnswer = 1;
// Flattens a box into one string, as in "Title|Text|OK|(null)" for a single button. Only title and
// secondLabel may be null.
int RecordDialog(const char *title, const char *text, const char *firstLabel, const char *secondLabel)
{
    lastDialog = std::string(title != nullptr ? title : "(null)") + "|" + text + "|" + firstLabel + "|" + (secondLabel != nullptr ? secondLabel : "(null)");
    return dialogAnswer;
}

// One process: the error file is emptied by the first error of the run only.
TEST(WzStdio, ErrorFileAndMessageBoxes)
{
    const KxTestDir tmp;
    const std::string dir = tmp.Path();
    const std::wstring wide(dir.begin(), dir.end());
    // Must come before anything asks for the error file's name, which is fixed by its first use.
    WzOverrideUserDir(wide.c_str());
    // Leaves stale text that the first Printf has to clear away.
    FILE *old = fopen((dir + "/wzerr.txt").c_str(), "w");
    ASSERT_NE(nullptr, old);
    fputs("last run's error\n", old);
    fclose(old);
    ASSERT_EQ(0, unsetenv(WzAutoAnswerVariable()));

    KxRecordingOutput output;
    // No dialog registered (no window yet): the text is printed and answered.
    wzStderr.Printf("first %d", 1);
    // The file gets the bare text; the "ERROR: " title belongs to the box.
    EXPECT_EQ("first 1", ReadErrFile());
    EXPECT_EQ("ERROR: first 1\n", output.Take());
    wzStderr.Printf(" continued\n");
    EXPECT_EQ("first 1 continued\n", ReadErrFile());
    // Discards the second box's text so that the next check starts from nothing.
    output.Take();

    WzSetMessageBoxDialog(RecordDialog);
    wzStderr.Printf("shown\n");
    EXPECT_EQ("ERROR|shown\n|OK|(null)", lastDialog);
    EXPECT_EQ("", output.Take());

    // Unattended: the box is answered by itself and says so.
    ASSERT_EQ(0, setenv(WzAutoAnswerVariable(), "1", 1));
    lastDialog.clear();
    wzStderr.Printf("unattended\n");
    EXPECT_EQ("", lastDialog);
    // One newline comes from the message, the other ends the box's line.
    EXPECT_EQ("AUTO-ANSWERED: ERROR: unattended\n\n", output.Take());
    ASSERT_EQ(0, unsetenv(WzAutoAnswerVariable()));
    WzSetAutoAnswerMessageBox(KXTRUE);
    wzStdout.Printf("note\n");
    // Here the text appears twice, once as ordinary output and once as a box.
    EXPECT_EQ("note\nAUTO-ANSWERED: MESSAGE: note\n\n", output.Take());
    WzSetAutoAnswerMessageBox(KXFALSE);
    // The note is absent because wzStdout does not write to the error file.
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
}

// What each box hands the registered dialog and what it answers, attended and not.
TEST(WzStdio, MessageBoxesReachTheDialogWithTheirButtons)
{
    ASSERT_EQ(0, unsetenv(WzAutoAnswerVariable()));
    WzSetMessageBoxDialog(RecordDialog);
    const struct {
        bool yesNo;
        int dialogSays;
        const char *handed;
        int result;
    } cases[] = {
        {false, 1, "Title|Text|OK|(null)", 1},
        {true, 1, "Title|Text|(Y)es|(N)o", 1},
        {true, 0, "Title|Text|(Y)es|(N)o", 0},
    };
    KxRecordingOutput output;
    for (const auto &c : cases) {
        lastDialog.clear();
        dialogAnswer = c.dialogSays;
        const int result = (c.yesNo ? WzYesNoDialog("Text", "Title") : WzMessageBox("Text", "Title"));
        EXPECT_EQ(c.result, result) << c.handed;
        EXPECT_EQ(c.handed, lastDialog);
    }
    EXPECT_EQ("", output.Take());

    // Unattended, or from another thread: printed, the dialog untouched, the first button.
    dialogAnswer = 0;
    lastDialog.clear();
    WzSetAutoAnswerMessageBox(KXTRUE);
    EXPECT_EQ(1, WzYesNoDialog("Overwrite?", "Question"));
    WzSetAutoAnswerMessageBox(KXFALSE);
    EXPECT_EQ("AUTO-ANSWERED: Question: Overwrite?\n", output.Take());
    // Neither button gives -1, so a 1 later proves the thread stored its answer.
    int fromThread = -1;
    std::thread other([&fromThread]() { fromThread = WzYesNoDialog("Other", "Thread"); });
    other.join();
    EXPECT_EQ(1, fromThread);
    // No AUTO-ANSWERED prefix, since that switch is off again and the thread alone decides.
    EXPECT_EQ("Thread: Other\n", output.Take());
    EXPECT_EQ("", lastDialog);
    WzSetMessageBoxDialog(nullptr);
    dialogAnswer = 1;
}

}  // namespace
