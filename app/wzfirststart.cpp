/*
 * Does the start-up work that depends on earlier launches: the first-launch set-up, the one-time
 * vote prompt and the clean-up before a release. The state between launches lives in files, whose
 * presence means that a step was already done. WzHandleFirstStart runs the clean-up itself when
 * the command line asks for it, and WzHandleVotePrompt then stays silent.
 */
#include "app/wzfirststart.h"

#include "app/wzcontrolassignment.h"
#include "app/shared/wzfilename.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "os/kxfileio.h"
#include "platform/wzfilelist.h"

namespace {

// The name is converted only for the message; the removal uses the wide name. The result of the
// removal is not looked at, so the line is printed for a file that does not exist as well.
void RemoveAnnounced(const wchar_t *fn)
{
    KxString name;
    KxUnicodeToSystemEncoding(name, fn);
    KxPrintf("Removing %s\n", name.Txt());
    KxFileIO::Remove(fn);
}

// The three lines of the vote-prompt file, which also records that the prompt was shown.
const char *const votePromptLines[] = {
    "Karvelon takes part in a download site's popularity vote.",
    "If you like the program, please vote for it on the vote page",
    "that the prompt at the start of the program opens.",
};

}  // namespace

void WzRemoveReleaseFiles(void)
{
    RemoveAnnounced(WzGetVoteKarvelonFile());
    KxWString record;
    // Index 0, 1, 2 and so on each yield one record name until nullptr ends the list.
    for (int index = 0; WzGetFirstStartFile(record, index) != nullptr; ++index) {
        RemoveAnnounced(record.Txt());
    }
    RemoveAnnounced(WzGetPrevFlightFile());
    RemoveAnnounced(WzGetFontConfigFile());
    RemoveAnnounced(WzGetWindowSizeFile());
    RemoveAnnounced(WzGetErrFile());
    RemoveAnnounced(WzGetNetServerAddressHistoryFile());
    RemoveAnnounced(WzGetIpBlockFile());
    const KxWString chatLogDir(WzGetNetChatLogDir());
    KxArray<KxWString> logs;
    // Only the .txt files go; the directory stays. A failed listing skips the logs and the
    // clean-up carries on.
    if (WzFindFileList(logs, chatLogDir.Txt(), L"", L".txt") == KXOK) {
        for (long i = 0; i < logs.GetN(); ++i) {
            KxWString path;
            path.MakeFullPathName(chatLogDir.Txt(), logs[i].Txt());
            RemoveAnnounced(path.Txt());
        }
    }
    RemoveAnnounced(WzGetDebugInfoFile());
}

WzFirstStart WzHandleFirstStart(const WzCommandParameter &commandParameter)
{
    WzFirstStart result;
    // Tested before prepareRelease, so with both options only the first-launch records are
    // removed.
    if (commandParameter.deleteFirstStart == KXTRUE) {
        WzDeleteFirstStartFiles();
        result.firstStart = KXFALSE;
        return result;
    }
    if (commandParameter.prepareRelease == KXTRUE) {
        WzRemoveReleaseFiles();
        result.firstStart = KXFALSE;
        return result;
    }
    // Has to be asked before WzRecordFirstStart below, which writes the very records that mark an
    // earlier launch.
    result.firstStart = WzIsFirstStart();
    if (result.firstStart == KXTRUE) {
        if (WzControlAssignment::MergeDefaultControl(WzGetControlAssignFile()) == KXTRUE) {
            KxPrintf("Default Key/Joystick Assignments have been added.\n");
        }
        KxFileIO::MkDir(WzGetNetChatLogDir());
        if (WzRecordFirstStart() == 0) {
            result.recordFailed = KXTRUE;
        }
    }
    return result;
}

KXBOOL WzHandleVotePrompt(const WzCommandParameter &commandParameter, int today)
{
    // Dates written as YYYYMMDD compare in calendar order as plain integers: 20100315 still
    // passes, 20100316 does not.
    if (commandParameter.deleteFirstStart == KXTRUE || commandParameter.prepareRelease == KXTRUE || today > wzVotePromptLastDate) {
        return KXFALSE;
    }
    const wchar_t *const fn = WzGetVoteKarvelonFile();
    FILE *fp = KxFileIO::Fopen(fn, "r");
    if (fp != nullptr) {
        fclose(fp);
        return KXFALSE;
    }
    // If the file cannot be written the prompt is still shown, and with no file left behind the
    // next launch shows it again.
    fp = KxFileIO::Fopen(fn, "w");
    if (fp != nullptr) {
        for (const char *line : votePromptLines) {
            fprintf(fp, "%s\n", line);
        }
        fclose(fp);
    }
    return KXTRUE;
}
